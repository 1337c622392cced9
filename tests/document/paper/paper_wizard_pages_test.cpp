/*
 * Exercises the data behind the wizard's pages: a test fills a page from a CPapier, changes fields
 * as a user would, then reads Check or applies the page to a paper. Check answers with a message
 * and a control, and converts to false when the entries are usable. Lengths are tenths of a
 * millimetre; the guide mark list turns them into text in centimetres or inches and back.
 */
#include "paper_fixtures.h"

#include "document/paper/guide_mark_list.h"
#include "document/paper/paper_wizard_pages.h"
#include "resources/paper_ids.h"

#include <gtest/gtest.h>

TEST(PaperFreeFormatPage, SizeListFollowsTheLengthsEntered)
{
    PaperFreeFormatPage page;
    // A length one tenth off still selects its standard size (2971 for 2970), while five tenths
    // off (2105 for 2100) falls to the entry after the last standard one.
    const struct {
        int w, h, entry;
    } cases[] = {{2100, 2970, 1}, {2100, 2971, 1}, {2105, 2970, kStandardPaperSizeCount}, {2159, 2794, 15}};
    for (const auto& c : cases) {
        page.width = c.w;
        page.height = c.h;
        EXPECT_EQ(c.entry, page.SizeEntry()) << c.w << " x " << c.h;
    }
    page.ChooseSizeEntry(0);
    EXPECT_EQ(2970, page.width);
    EXPECT_EQ(4200, page.height);
    page.ChooseSizeEntry(kStandardPaperSizeCount); // any other size: nothing changes
    EXPECT_EQ(2970, page.width);

    page.zones = 0;
    EXPECT_EQ(IDS_PAPER_COUNT_RANGE, page.Check().message);
    page.zones = 4;
    EXPECT_EQ(IDC_PAPER_ZONE_COUNT, page.Check().control);
    // One to three zones are allowed, so 3 clears the count problem and leaves the zero height as
    // the one to report.
    page.zones = 3;
    page.height = 0;
    EXPECT_EQ(IDS_PAPER_SHEET_SIZE, page.Check().message);
}

TEST(PaperZonePage, FillsAndAppliesOneZone)
{
    CPapier p = LabelSheet3x2();
    p.type = 9;
    p.pli = 0;
    p.zones[0].nbReperes = 1;
    p.zones[0].RepereX[0] = 300;
    p.zones[0].dirRepere[0] = 1;
    PaperZonePage page;
    page.Fill(p, 0);
    EXPECT_EQ(3, page.columns);
    EXPECT_EQ(100, page.originX);
    EXPECT_EQ(PAPER_FOLD_NONE, page.foldChoice);
    EXPECT_FALSE(page.HidesFoldChoices()); // the free format may fold
    EXPECT_EQ(1, page.markCount);
    EXPECT_FALSE(page.Check());

    // Filled from zone 0 but applied to zone 1 of another paper, so the origin and the mark must
    // land in the zone named in the call, not the one they came from.
    page.foldChoice = PAPER_FOLD_HEIGHT;
    page.rows = 3;
    CPapier out;
    page.Apply(out, 1);
    EXPECT_EQ(2, out.pli);
    EXPECT_EQ(3, out.zones[1].elementy);
    EXPECT_EQ(200, out.zones[1].originey);
    EXPECT_EQ(300, out.zones[1].RepereX[0]);
    EXPECT_EQ(2970, out.tailley);
    EXPECT_EQ(0, out.sansMarge);

    // Borderless: the origin fields keep what they held.
    CPapier borderless = LabelSheet3x2();
    borderless.sansMarge = 1;
    // The stored 999 must not reach the page, which still holds 100 from the first Fill; a fresh
    // page would not show this.
    borderless.zones[0].originex = 999;
    borderless.type = 0;
    page.Fill(borderless, 0);
    EXPECT_FALSE(page.margins);
    EXPECT_EQ(100, page.originX);
    EXPECT_TRUE(page.HidesFoldChoices());
}

TEST(PaperZonePage, CountsAndSizesMustFitTheSheet)
{
    PaperZonePage page;
    page.Fill(LabelSheet3x2(), 0); // 3 x 2 of 600 x 900 from (100, 200), gaps 50, 80
    // Three columns end at 100 + 3 x 600 + 2 x 50 = 2000 of 2100, and a fourth would end at 2650,
    // so the highest count is 3. Three rows would end at 200 + 3 x 900 + 2 x 80 = 3060 of 2970, so
    // there it is 2. A single element that is too wide is reported at its width, although the
    // column count would not fit either.
    const struct {
        int columns, rows, width, gapX, originX;
        UINT message;
        int control, high;
    } cases[] = {
        {3, 2, 600, 50, 100, 0, 0, 0},
        {0, 2, 600, 50, 100, IDS_PAPER_COUNT_RANGE, IDC_PAPER_COLUMNS, 3},
        {4, 2, 600, 50, 100, IDS_PAPER_COUNT_RANGE, IDC_PAPER_COLUMNS, 3},
        {3, 3, 600, 50, 100, IDS_PAPER_COUNT_RANGE, IDC_PAPER_ROWS, 2},
        {3, 2, 0, 50, 100, IDS_PAPER_DOES_NOT_FIT, IDC_PAPER_WIDTH, 0},
        {3, 2, 2101, 50, 0, IDS_PAPER_DOES_NOT_FIT, IDC_PAPER_WIDTH, 0},
        {1, 2, 2100, 0, 1, IDS_PAPER_DOES_NOT_FIT, IDC_PAPER_WIDTH, 0},
        {3, 2, 600, -1, 100, IDS_PAPER_DOES_NOT_FIT, IDC_PAPER_GAP_X, 0},
    };
    for (const auto& c : cases) {
        page.columns = c.columns;
        page.rows = c.rows;
        page.elementWidth = c.width;
        page.gapX = c.gapX;
        page.originX = c.originX;
        const PaperPageProblem problem = page.Check();
        EXPECT_EQ(c.message, problem.message) << c.columns << " " << c.width;
        EXPECT_EQ(c.control, problem.control) << c.columns << " " << c.width;
        if (c.message == IDS_PAPER_COUNT_RANGE) {
            EXPECT_EQ(c.high, problem.high);
        }
    }
}

TEST(PaperDiscPage, CountIsTheNumberOfDiscsAndDefaultsFillAnEmptyFormat)
{
    PaperDiscPage page;
    CPapier p; // the default: one full-sheet element
    page.Fill(p);
    EXPECT_EQ(0, page.countIndex);
    EXPECT_EQ(1160, page.diameter);
    EXPECT_EQ(410, page.hole);
    EXPECT_FALSE(page.DiscEnabled(1));

    // The index is one less than the number of discs, so 1 enables discs 0 and 1.
    page.countIndex = 1;
    page.x[0] = page.x[1] = 465;
    page.y[1] = 1600;
    EXPECT_TRUE(page.DiscEnabled(1));
    EXPECT_FALSE(page.DiscEnabled(2));
    EXPECT_FALSE(page.Check());
    page.Apply(p);
    EXPECT_EQ(2, p.zones[0].nbPosElement);
    EXPECT_EQ(2, p.GetSlotCount(0));
    EXPECT_EQ(PAPER_ELEMENT_DISC, p.zones[0].forme);
    EXPECT_EQ(410, p.zones[0].rondy);

    // Filled back, the count is the same; a stored count above three is held at three.
    page.Fill(p);
    EXPECT_EQ(1, page.countIndex);
    p.zones[0].nbPosElement = 4;
    page.Fill(p);
    EXPECT_EQ(2, page.countIndex);

    page.countIndex = 0;
    // 1811 + 1160 = 2971, one tenth past the sheet's 2970.
    page.y[0] = 2970 - 1159; // the first disc runs off the sheet's foot
    EXPECT_EQ(IDC_PAPER_DISC1_Y, page.Check().control);
    page.y[0] = 0;
    // A hole as wide as the disc leaves no ring to print on and is refused.
    page.hole = 1160;
    EXPECT_EQ(IDC_PAPER_DISC_HOLE, page.Check().control);
}

TEST(GuideMarkList, LinesRoundTripInTheShownUnit)
{
    EXPECT_EQ("3.00\t1.25\tVertical", GuideMarkLine(300, 125, 1, false));
    EXPECT_EQ("1.18\t0.00\tHorizontal", GuideMarkLine(300, 0, 0, true));
    PaperZonePage page;
    GuideMarkList inches(true);
    // Add takes tenths of a millimetre whatever unit is shown, and returns 0 or the id of the
    // message that tells why the mark was refused.
    EXPECT_EQ(0u, inches.Add(1, 300, 0));
    EXPECT_EQ(IDS_PAPER_MARK_POSITION, inches.Add(1, 0, 500)); // vertical at x 0
    EXPECT_EQ(IDS_PAPER_MARK_POSITION, inches.Add(0, 500, 0)); // horizontal at y 0
    inches.Confirm(page);
    ASSERT_EQ(1, page.markCount);
    EXPECT_EQ(300, page.markX[0]); // 1.18 in = 2.9972 cm, rounded to 300 tenths of a millimetre
    EXPECT_EQ(1, page.markDirection[0]);

    GuideMarkList cm(false);
    for (int j = 0; j < 10; ++j)
        ASSERT_EQ(0u, cm.Add(0, 0, 100 + j)) << j;
    EXPECT_EQ(IDS_PAPER_TOO_MANY_MARKS, cm.Add(0, 0, 500));
    // Ten marks less one leaves indexes 0 to 8, so 9 is out of range and the mark at 101 moves up
    // to index 0.
    EXPECT_TRUE(cm.Remove(0));
    EXPECT_FALSE(cm.Remove(9));
    int dir = -1, x = -1, y = -1;
    ASSERT_TRUE(cm.Select(0, dir, x, y));
    EXPECT_EQ(0, dir);
    EXPECT_EQ(101, y);
    EXPECT_FALSE(cm.Select(-1, dir, x, y));
    cm.Confirm(page);
    EXPECT_EQ(9, page.markCount);
    GuideMarkList again(false);
    again.Load(page);
    EXPECT_EQ(cm.Lines(), again.Lines());
}
