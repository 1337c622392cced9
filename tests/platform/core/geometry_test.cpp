/*
 * Pins down integer scaling, colour packing and rectangle arithmetic with literal expected values.
 */
#include "platform/core/geometry.h"

#include <gtest/gtest.h>

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case { int a, b, c, expected; };
    // 3*1/2 is 1.5 and gives 2; a zero divisor gives -1. 100000*100000 exceeds 32 bits but its
    // quotient fits, so the product needs a wider type.
    const Case cases[] = {
        {3, 1, 2, 2}, {-3, 1, 2, -2}, {3, -1, 2, -2}, {-3, -1, -2, -2},
        {1, 1, 0, -1}, {5, 1, 3, 2}, {4, 1, 3, 1}, {100000, 100000, 1000, 10000000},
        {0x40000000, 4, 1, -1},  // does not fit 32 bits
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.expected, MulDiv(k.a, k.b, k.c)) << k.a << "*" << k.b << "/" << k.c;
}

TEST(Colour, ChannelsOfColorref)
{
    const COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(0x00563412u, c);
    EXPECT_EQ(0x12, GetRValue(c));
    EXPECT_EQ(0x34, GetGValue(c));
    EXPECT_EQ(0x56, GetBValue(c));
}

TEST(CRect, PointInsideExcludesRightAndBottom)
{
    const CRect r(0, 0, 10, 5);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(9, 4)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 4)));
    EXPECT_FALSE(r.PtInRect(CPoint(9, 5)));
}

TEST(CRect, NormaliseInflateAndCombine)
{
    // Left 10 exceeds right 0, so this counts as empty until NormalizeRect swaps the sides.
    CRect r(10, 20, 0, 5);
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    EXPECT_EQ(CRect(0, 5, 10, 20), r);
    r.InflateRect(2, 3);
    EXPECT_EQ(CRect(-2, 2, 12, 23), r);

    CRect i;
    // The two share only the edge x = 5, which the first excludes, so the result is zeroed.
    EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 5, 5), CRect(5, 0, 10, 5)));
    EXPECT_TRUE(i.IsRectNull());
    EXPECT_TRUE(i.IntersectRect(CRect(0, 0, 5, 5), CRect(3, 2, 10, 9)));
    EXPECT_EQ(CRect(3, 2, 5, 5), i);

    CRect u;
    // An empty rectangle adds nothing; otherwise the union would start at 0, 0.
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 0, 0), CRect(1, 1, 4, 4)));
    EXPECT_EQ(CRect(1, 1, 4, 4), u);
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 2, 2), CRect(1, 1, 4, 4)));
    EXPECT_EQ(CRect(0, 0, 4, 4), u);
}
