#include "shapes/point_at_fraction.h"

#include "figure_recorder.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

POINT Paf(POINT p, POINT q, int n, int d)
{
    POINT out;
    EXPECT_EQ(&out, PointAtFraction(&out, p, q, n, d));
    return out;
}

}  // namespace

TEST(PointAtFraction, RoundsThroughMulDivAndTruncatesForNumeratorOne)
{
    struct Case { POINT p, q; int n, d; POINT expected; };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 3, 8, {38, 0}},     // 37.5 rounded away from zero
        {{0, 0}, {100, 0}, 1, 8, {12, 0}},     // 12.5 truncated
        {{5, 0}, {0, 0}, 1, 2, {3, 0}},        // 5 + (-5)/2 = 5 - 2
        {{0, 0}, {10, -10}, 1, 3, {3, -3}},
        {{0, 0}, {3, -3}, 2, 4, {2, -2}},      // 1.5 rounded away from zero both ways
        {{0, 0}, {101, 0}, 1, 2, {50, 0}},
        {{101, 0}, {0, 0}, 1, 2, {51, 0}},     // the step from its first point truncates
        {{-3, 0}, {0, 0}, 1, 2, {-2, 0}},
        {{0, 0}, {399, 0}, 1, 200, {1, 0}},    // MulDiv would give 2
        {{0, 0}, {399, 0}, 2, 400, {2, 0}},    // the same fraction unreduced rounds
        {{7, 7}, {7, 7}, 5, 9, {7, 7}},        // a degenerate edge stays on its point
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Paf(c.p, c.q, c.n, c.d)) << c.p << " to " << c.q << " " << c.n << "/" << c.d;
}

TEST(PointAtFraction, MidpointTruncatesTheSum)
{
    EXPECT_EQ((POINT{50, 0}), MidPoint({0, 0}, {101, 0}));
    EXPECT_EQ((POINT{50, 0}), MidPoint({101, 0}, {0, 0}));  // the order does not matter
    EXPECT_EQ((POINT{-1, 0}), MidPoint({-3, 0}, {0, 0}));
    EXPECT_EQ((POINT{2, 0}), MidPoint({5, 0}, {0, 0}));
}

// A damaged drawing's corners at the ends of the range: the steps are taken in 64 bits.
TEST(PointAtFraction, CornersAtTheEndsOfTheRangeStayInIt)
{
    const LONG lo = INT_MIN, hi = INT_MAX;
    POINT out;
    EXPECT_EQ(1073741823, PointAtFraction(&out, POINT{lo, lo}, POINT{hi, hi}, 3, 4)->x);
    EXPECT_EQ(-1, PointAtFraction(&out, POINT{lo, lo}, POINT{hi, hi}, 1, 2)->y);
    EXPECT_EQ(hi, PointAtFraction(&out, POINT{hi, 0}, POINT{hi, 0}, 5, 4)->x);
    const POINT m = MidPoint(POINT{lo, hi}, POINT{lo, hi});
    EXPECT_EQ(lo, m.x);
    EXPECT_EQ(hi, m.y);
}
