#include "paper_fixtures.h"

#include <gtest/gtest.h>

namespace {

SIZE PageSize(const CPapier& p, int page, BOOL rotated = FALSE)
{
    SIZE s;
    int borderless = -1;
    p.GetPageSize(page, &s, &borderless, rotated);
    return s;
}

} // namespace

TEST(PapierPages, NewPaperIsTheBuiltInDefault)
{
    CPapier p;
    EXPECT_EQ(0, p.id);
    EXPECT_EQ(9, p.type);
    EXPECT_EQ(1, p.nbZones);
    EXPECT_EQ(1, p.GetPageCount());
    EXPECT_EQ(1, p.GetSlotCount(0));
    EXPECT_EQ("papier0", p.section);
    SIZE s;
    int borderless = 0;
    p.GetPageSize(0, &s, &borderless, FALSE);
    EXPECT_EQ(827, s.cx); // 2100 tenths of a millimetre, to the nearest hundredth of an inch
    EXPECT_EQ(1169, s.cy);
    EXPECT_EQ(1, borderless);
    EXPECT_FALSE(p.IsDuplexPrinting());
}

TEST(PapierPages, FoldedCardPagesAndSizes)
{
    // 2970 tenths of a millimetre are 1169 units, halved to 584; 2100 are 827.
    struct Case {
        bool rv, duplex;
        int pages;
        std::vector<SIZE> sizes;
    };
    const Case cases[] = {
        {true, false, 2, {{584, 827}, {584, 827}}},
        {true, true, 3, {{584, 827}, {1169, 827}, {584, 827}}},
        {false, true, 2, {{584, 827}, {584, 827}}}, // duplex without recto-verso does nothing
    };
    for (const Case& c : cases) {
        const CPapier p = FoldedCard(1, c.rv, c.duplex);
        ASSERT_EQ(c.pages, p.GetPageCount()) << c.rv << c.duplex;
        for (int page = 0; page < c.pages; ++page) {
            EXPECT_EQ(c.sizes[page].cx, PageSize(p, page).cx) << page;
            EXPECT_EQ(c.sizes[page].cy, PageSize(p, page).cy) << page;
            EXPECT_EQ(0, p.GetPageZone(page));
        }
    }
    // Folded across the height, then turned: the height is halved before the swap.
    const CPapier across = FoldedCard(2);
    EXPECT_EQ(1169, PageSize(across, 0).cx);
    EXPECT_EQ(413, PageSize(across, 0).cy);
    EXPECT_EQ(413, PageSize(across, 0, TRUE).cx);
    EXPECT_EQ(1169, PageSize(across, 0, TRUE).cy);
}

TEST(PapierPages, ZonesAndSheetSidesOfPages)
{
    CPapier p = LabelSheet3x2();
    p.nbZones = 2;
    p.zones[1] = p.zones[0];
    p.zones[1].taillex = 1000;
    p.RV = 1;
    p.duplex = 1;
    EXPECT_EQ(4, p.GetPageCount());
    const int zone[] = {0, 1, 0, 1, 0};
    const int sheet[] = {0, 0, 1, 1, 0};
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(zone[page], p.GetPageZone(page)) << page;
        EXPECT_EQ(sheet[page], p.GetPageSheet(page, FALSE)) << page;
        EXPECT_EQ(0, p.GetPageSheet(page, TRUE)) << page;
    }
    EXPECT_EQ(394, PageSize(p, 3).cx); // page 3 is the back of zone 1
    EXPECT_EQ(0, p.GetPageZone(-1));

    // Folded card: the outside pages on sheet side 0, the inside on side 1.
    EXPECT_EQ(0, FoldedCard(1, true, false).GetPageSheet(1, FALSE));
    const CPapier duplexCard = FoldedCard(1, true, true);
    EXPECT_EQ(0, duplexCard.GetPageSheet(0, FALSE));
    EXPECT_EQ(1, duplexCard.GetPageSheet(1, FALSE));
    EXPECT_EQ(0, duplexCard.GetPageSheet(2, FALSE));
}

TEST(PapierPages, ElementHoleAndOriginSizes)
{
    CPapier p = LabelSheet3x2();
    p.zones[0].forme = PAPER_ELEMENT_DISC;
    p.zones[0].rondx = 410;
    p.zones[0].rondy = 254;
    SIZE s;
    p.GetElementSize(0, &s, FALSE);
    EXPECT_EQ(236, s.cx);
    EXPECT_EQ(354, s.cy);
    p.GetElementSize(0, &s, TRUE);
    EXPECT_EQ(354, s.cx);
    p.GetHoleSize(0, &s); // width from the hole's height, height from its width
    EXPECT_EQ(100, s.cx);
    EXPECT_EQ(161, s.cy);
    p.GetZoneOrigin(&s, 0, TRUE);
    EXPECT_EQ(79, s.cx);
    EXPECT_EQ(39, s.cy);
}

TEST(PapierPages, SetPaperSizeFromDocumentUnits)
{
    CPapier p;
    const SIZE size{400, 600};
    p.SetPaperSize(&size);
    EXPECT_EQ(1016, p.taillex);
    EXPECT_EQ(1524, p.tailley);
    EXPECT_EQ(1016, p.zones[0].taillex);
    EXPECT_EQ(1524, p.zones[0].tailley);
    EXPECT_EQ(400, PageSize(p, 0).cx);
}

TEST(PapierPages, GuideMarksOfFoldedHalves)
{
    // A card of 2970 x 2100 folded across its width: each half 1485 wide. Page 0 is printed on
    // the right half, page 1 on the left one.
    CPapier p = FoldedCard(1);
    PaperZone& z = p.zones[0];
    z.nbReperes = 3;
    z.dirRepere[0] = 1, z.RepereX[0] = 300, z.RepereY[0] = 10;  // left half
    z.dirRepere[1] = 1, z.RepereX[1] = 2000, z.RepereY[1] = 10; // right half
    z.dirRepere[2] = 0, z.RepereX[2] = 20, z.RepereY[2] = 500;  // horizontal, left edge
    POINT pos;
    BOOL horizontal = -1;
    EXPECT_EQ(3, p.GetRepereCount(0));
    EXPECT_FALSE(p.GetRepere(0, FALSE, 0, &pos, &horizontal));
    ASSERT_TRUE(p.GetRepere(0, FALSE, 1, &pos, &horizontal));
    EXPECT_EQ(515, pos.x);
    EXPECT_FALSE(horizontal);
    ASSERT_TRUE(p.GetRepere(1, FALSE, 0, &pos, &horizontal));
    EXPECT_EQ(300, pos.x);
    EXPECT_FALSE(p.GetRepere(1, FALSE, 1, &pos, &horizontal));
    ASSERT_TRUE(p.GetRepere(1, FALSE, 2, &pos, &horizontal));
    EXPECT_TRUE(horizontal);
    EXPECT_FALSE(p.GetRepere(1, FALSE, 3, &pos, &horizontal)); // past the count

    // The whole inside page of a card printed on both sides shows every mark, relative to
    // the zone origin.
    p.duplex = 1;
    ASSERT_TRUE(p.GetRepere(1, FALSE, 1, &pos, &horizontal));
    EXPECT_EQ(2000, pos.x);
    // Turned, the same halves are tested in sheet coordinates.
    p.duplex = 0;
    EXPECT_TRUE(p.GetRepere(0, TRUE, 1, &pos, &horizontal));
    EXPECT_FALSE(p.GetRepere(0, TRUE, 0, &pos, &horizontal));
}

TEST(PapierPages, GuideMarksOfFlatPagesAreRelativeToTheZone)
{
    CPapier p = LabelSheet3x2();
    p.zones[0].nbReperes = 1;
    p.zones[0].RepereX[0] = 50;
    p.zones[0].RepereY[0] = 1000;
    POINT pos;
    BOOL horizontal = FALSE;
    ASSERT_TRUE(p.GetRepere(0, FALSE, 0, &pos, &horizontal));
    EXPECT_EQ(-50, pos.x);
    EXPECT_EQ(800, pos.y);
    EXPECT_TRUE(horizontal);
}
