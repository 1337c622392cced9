#include "paper_fixtures.h"

#include "document/paper/paper_chooser_host.h"

#include <gtest/gtest.h>

namespace {

struct FakeHost : IPaperChooserHost {
    FakeHost() { previous = SetPaperChooserHost(this); }
    ~FakeHost() override { SetPaperChooserHost(previous); }
    bool RunPaperChooser(PaperChoice& choice) override
    {
        shown = choice;
        if (!confirm)
            return false;
        choice = answer;
        return true;
    }
    BOOL IsLandscape() override { return landscape; }
    void SetLandscape(BOOL l) override { landscape = l; ++landscapeSets; }

    IPaperChooserHost* previous = nullptr;
    bool confirm = true;
    PaperChoice shown, answer;
    BOOL landscape = TRUE;
    int landscapeSets = 0;
};

} // namespace

TEST(PapierChoose, ChooserStartsFromTheCardDefaultThenTheFormat)
{
    FakeHost host;
    host.confirm = false;
    CPapier p = FoldedCard(1, true, true);
    p.nocarte = 1002;
    EXPECT_FALSE(p.ChooseFormat());
    EXPECT_EQ(1002, host.shown.selectedId);
    EXPECT_TRUE(host.shown.duplex);
    EXPECT_EQ(1, host.shown.orientation);
    EXPECT_EQ(1010, p.id); // cancelled: unchanged
    EXPECT_EQ(0, host.landscapeSets);

    p.nocarte = 0;
    p.ChooseFormat();
    EXPECT_EQ(1010, host.shown.selectedId);
}

TEST(PapierChoose, ConfirmedChoiceLoadsTheFormatAndSetsTheOrientation)
{
    FakeHost host;
    host.answer = {0, TRUE, 0};
    CPapier p = FoldedCard(1, true, true);
    EXPECT_TRUE(p.ChooseFormat());
    EXPECT_EQ(0, p.id);
    EXPECT_EQ(0, p.duplex); // the default format is not recto-verso
    EXPECT_EQ(1, p.GetPageCount());
    EXPECT_FALSE(host.landscape);
}

TEST(PapierChoose, NoChooserWithoutHost)
{
    CPapier p;
    EXPECT_FALSE(p.ChooseFormat());
}
