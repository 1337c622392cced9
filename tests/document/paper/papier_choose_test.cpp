/*
 * Drives CPapier::ChooseFormat through a fake chooser host. The paper offers its current state as
 * a PaperChoice, and a confirmed answer selects the format to load, whether duplex is kept and the
 * host's orientation.
 */
#include "paper_fixtures.h"

#include "document/paper/paper_chooser_host.h"
#include "paper_folder.h"

#include <gtest/gtest.h>

namespace {

// Installs itself on construction and puts the previous host back on destruction, so no test
// leaves a dangling host behind. It keeps the choice offered and counts orientation changes.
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
    // A card default that is set wins over the paper's own id, 1010; at 0 the own id is
    // preselected.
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
    // Duplex is asked for on purpose, to show that the format can overrule it.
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

TEST(PapierChoose, DuplexStaysOnlyOnARectoVersoFormat)
{
    PaperFolder folder;
    PaperFolder::Write(g_strPaperFile,
                       "[papier1002]\nRV=1\npli=2\nnbZones=1\nelementx0=1\nelementy0=1\n"
                       "[papier1000]\nnbZones=1\nelementx0=1\nelementy0=1\n");
    FakeHost host;
    CPapier p;
    host.answer = {1002, TRUE, 1};
    ASSERT_TRUE(p.ChooseFormat());
    EXPECT_EQ(1002, p.id);
    EXPECT_EQ(1, p.duplex);
    // Two outside pages plus the inside as one page.
    EXPECT_EQ(3, p.GetPageCount());
    EXPECT_TRUE(host.landscape);
    host.answer = {1000, TRUE, 0};
    ASSERT_TRUE(p.ChooseFormat());
    EXPECT_EQ(0, p.duplex);
}
