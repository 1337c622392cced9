/*
 * Checks how a CPapier zone turns a slot index or the running print counter into a position, a
 * sheet number and a sheet total. Positions come from a grid or from explicit lists, and a rotated
 * request exchanges the axes and counts along the other side of the grid. GetSlotPos answers in
 * paper units, while GetCurrentSlotPos takes the slot from the counter and converts the result as
 * PaperToDoc does.
 */
#include "paper_fixtures.h"

#include <gtest/gtest.h>

namespace {

POINT Slot(const CPapier& p, int k, BOOL rotated)
{
    POINT pos;
    p.GetSlotPos(0, k, rotated, &pos);
    return pos;
}

} // namespace

TEST(PapierSlots, GridSlotsPlainAndRotated)
{
    const CPapier p = LabelSheet3x2();
    EXPECT_EQ(6, p.GetSlotCount(0));
    // Slot 4: column 1 of row 1; turned, q = 2 and r = 0 over the two rows.
    EXPECT_EQ(100 + 650, Slot(p, 4, FALSE).x);
    EXPECT_EQ(200 + 980, Slot(p, 4, FALSE).y);
    EXPECT_EQ(200, Slot(p, 4, TRUE).x);
    EXPECT_EQ(100 + 2 * 650, Slot(p, 4, TRUE).y);
    // Slot 1 turned gives 1 / 2 = 0 and 1 % 2 = 1, so x moves by one step of 980 and y stays at
    // 100.
    EXPECT_EQ(200 + 980, Slot(p, 1, TRUE).x);
    EXPECT_EQ(100, Slot(p, 1, TRUE).y);
}

TEST(PapierSlots, ExplicitPositionsWinOverTheGrid)
{
    CPapier p = LabelSheet3x2();
    PaperZone& z = p.zones[0];
    // A count of listed positions replaces the 6 grid slots; turning a listed position just swaps
    // its x and y.
    z.nbPosElement = 2;
    z.PosElementX[0] = 10, z.PosElementY[0] = 20;
    z.PosElementX[1] = 30, z.PosElementY[1] = 40;
    EXPECT_EQ(2, p.GetSlotCount(0));
    EXPECT_EQ(30, Slot(p, 1, FALSE).x);
    EXPECT_EQ(40, Slot(p, 1, FALSE).y);
    EXPECT_EQ(40, Slot(p, 1, TRUE).x);
    EXPECT_EQ(30, Slot(p, 1, TRUE).y);
}

TEST(PapierSlots, OneDiscWithoutPositionsIsOneSlotAtTheOrigin)
{
    CPapier p = LabelSheet3x2();
    PaperZone& z = p.zones[0];
    z.forme = PAPER_ELEMENT_DISC;
    // Without a grid or listed positions a disc zone still counts one slot, so a counter of 5
    // needs 5 sheets.
    z.elementx = z.elementy = 0;
    EXPECT_EQ(1, p.GetSlotCount(0));
    p.SetSlotCounter(5);
    POINT pos;
    p.GetCurrentSlotPos(0, &pos, nullptr, FALSE);
    EXPECT_EQ(PaperToDoc(100), pos.x);
    EXPECT_EQ(PaperToDoc(200), pos.y);
    EXPECT_EQ(5, p.GetSheetCount(0, TRUE));
}

TEST(PapierSlots, SheetsOfThePrintCounter)
{
    CPapier p = LabelSheet3x2();
    struct Case {
        int counter, sheet, count;
    };
    // The current sheet is the counter divided by 6, rounded down, and the total is rounded up: 7
    // gives 1 and 2, while 12 gives 2 and 2.
    for (const Case c : {Case{0, 0, 0}, Case{6, 1, 1}, Case{7, 1, 2}, Case{10, 1, 2}, Case{12, 2, 2}}) {
        p.SetSlotCounter(c.counter);
        EXPECT_EQ(c.sheet, p.GetCurrentSheet(0, FALSE)) << c.counter;
        EXPECT_EQ(c.count, p.GetSheetCount(0, FALSE)) << c.counter;
    }
    p.SetSlotCounter(3);
    p.AddToSlotCounter(4);
    EXPECT_EQ(7, p.slotCounter);
    p.RV = p.duplex = 1; // both sides outside a pass doubles the sheets
    EXPECT_EQ(2, p.GetCurrentSheet(0, FALSE));
    EXPECT_EQ(4, p.GetSheetCount(0, FALSE));
    // TRUE leaves out the doubling for two sides, and so does duplex without RV below.
    EXPECT_EQ(2, p.GetSheetCount(0, TRUE));
    p.RV = 0;
    EXPECT_EQ(2, p.GetSheetCount(0, FALSE));
}

TEST(PapierSlots, CurrentSlotOfTheCounter)
{
    CPapier p = LabelSheet3x2();
    p.SetSlotCounter(10); // slot 4 of the second sheet
    POINT pos;
    // Starting at -1 shows that a paper without a fold gets zeros written, not an untouched SIZE.
    SIZE fold{-1, -1};
    p.GetCurrentSlotPos(0, &pos, &fold, FALSE);
    EXPECT_EQ(PaperToDoc(750), pos.x);
    EXPECT_EQ(PaperToDoc(1180), pos.y);
    EXPECT_EQ(0, fold.cx);
    EXPECT_EQ(0, fold.cy);
    p.GetCurrentSlotPos(0, &pos, &fold, TRUE);
    EXPECT_EQ(PaperToDoc(200), pos.x);
    EXPECT_EQ(PaperToDoc(1400), pos.y);
}

TEST(PapierSlots, FoldOffsetOfPageZero)
{
    struct Case {
        int fold;
        BOOL rotated;
        SIZE offset;
    };
    // Half of 1169 and of 827 units, the element converted first.
    const Case cases[] = {{1, FALSE, {584, 0}}, {2, FALSE, {0, 413}}, {1, TRUE, {0, 584}}, {2, TRUE, {413, 0}}};
    for (const Case& c : cases) {
        const CPapier p = FoldedCard(c.fold);
        POINT pos;
        SIZE fold;
        p.GetCurrentSlotPos(0, &pos, &fold, c.rotated);
        EXPECT_EQ(c.offset.cx, fold.cx) << c.fold << c.rotated;
        EXPECT_EQ(c.offset.cy, fold.cy) << c.fold << c.rotated;
        // Only index 0 is shifted by the fold; index 1 gets a zero offset.
        p.GetCurrentSlotPos(1, &pos, &fold, c.rotated);
        EXPECT_EQ(0, fold.cx);
        EXPECT_EQ(0, fold.cy);
    }
}

TEST(PapierSlots, ZoneWithoutSlotsNeverDividesByZero)
{
    CPapier p = LabelSheet3x2();
    // No rows gives a slot count of 0, which must not become a divisor, either for the counter or
    // for the split by rows of a turned grid.
    p.zones[0].elementy = 0;
    p.SetSlotCounter(7);
    EXPECT_EQ(0, p.GetSlotCount(0));
    EXPECT_EQ(0, p.GetCurrentSheet(0, FALSE));
    EXPECT_EQ(0, p.GetSheetCount(0, FALSE));
    POINT pos;
    p.GetCurrentSlotPos(0, &pos, nullptr, FALSE);
    EXPECT_EQ(PaperToDoc(100), pos.x);
    p.GetSlotPos(0, 3, TRUE, &pos);
    EXPECT_EQ(200, pos.x);
}
