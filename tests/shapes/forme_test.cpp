/*
 * Covers the rules a CForme record keeps in memory: type, two flip flags and two adjust values.
 * The typed constructor and the flag setters apply the symmetry of the type, while SetType, direct
 * assignment and copying leave the flags as they are. Adjust values are percentages of the frame
 * measured on a doubled offset, with -1 for an axis that has no value. Handle corner, limits and
 * dragging build on these, so the later tests use the defaults that the earlier ones establish.
 */
#include "shapes/forme.h"

#include <gtest/gtest.h>

TEST(CForme, DefaultRecordHasNoType)
{
    const CForme f;
    EXPECT_EQ(0, f.type);
    EXPECT_EQ(0, f.flipV);
    EXPECT_EQ(0, f.flipH);
    EXPECT_EQ(-1, f.adjustX);
    EXPECT_EQ(-1, f.adjustY);
}

TEST(CForme, ConstructorForcesFlagsOffOnSymmetricAxes)
{
    struct Case { int type; BOOL v, h; BOOL expectV, expectH; };
    // A flip along an axis on which the type is symmetric is stored as 0, and other values go in
    // unchanged, even 7.
    const Case cases[] = {
        {3, 1, 1, 0, 0}, {4, 1, 1, 0, 0}, {5, 1, 1, 1, 0},   // 5 is symmetric left-right only
        {69, 1, 1, 1, 0}, {68, 1, 1, 0, 0}, {34, 1, 1, 0, 1}, // 34 top-bottom only
        {6, 1, 1, 1, 1},                                       // the ellipse keeps both
        {17, 7, 3, 7, 3},                                      // flags are stored as given
    };
    for (const Case& c : cases) {
        const CForme f(c.type, c.v, c.h);
        EXPECT_EQ(c.expectV, f.flipV) << "type " << c.type;
        EXPECT_EQ(c.expectH, f.flipH) << "type " << c.type;
    }
}

TEST(CForme, NewShapesTakeTheTypesDefaultAdjustValues)
{
    struct Case { int type, x, y; };
    const Case cases[] = {
        {4, 15, 15}, {67, 15, 15}, {18, 40, 0}, {26, 40, 0}, {37, 40, 0}, {39, 40, 0},
        {19, 0, 40}, {30, 35, 70}, {31, 70, 70}, {42, 70, 70}, {32, 50, 50}, {43, 50, 50},
        {35, 50, 35}, {36, 50, 35}, {38, 30, 30}, {40, 45, 0},
        {47, 20, 20}, {3, 20, 20}, {86, 20, 20}, {0, 20, 20},  // no handle: 20, 20 all the same
    };
    for (const Case& c : cases) {
        // Both flips are 0 here; the adjust values follow from the type alone.
        const CForme f(c.type, 0, 0);
        EXPECT_EQ(c.x, f.adjustX) << "type " << c.type;
        EXPECT_EQ(c.y, f.adjustY) << "type " << c.type;
    }
}

TEST(CForme, SetTypeResetsAdjustValuesAndKeepsFlags)
{
    // Type 6 is used because it keeps both flags, so there is something to carry over to type 38.
    CForme f(6, 1, 1);
    f.SetType(4);
    EXPECT_EQ(15, f.adjustX);
    f.SetType(38);
    EXPECT_EQ(30, f.adjustX);
    EXPECT_EQ(30, f.adjustY);
    // 38 is symmetric on both axes, yet the flags stay.
    EXPECT_EQ(1, f.flipV);
    EXPECT_EQ(1, f.flipH);
    EXPECT_EQ(38, f.GetShapeType());
}

TEST(CForme, FlagSettersFollowTheSymmetryOfTheCurrentType)
{
    CForme f(5, 0, 0);
    f.SetFlipV(7);
    EXPECT_EQ(7, f.flipV);
    f.SetFlipH(1);
    EXPECT_EQ(0, f.flipH);
    f.SetType(4);
    // The 7 set above survived SetType(4). The setter has to write 0 for a symmetric type, not
    // just ignore the call, or the old 7 would remain.
    f.SetFlipV(1);
    EXPECT_EQ(0, f.flipV);
}

TEST(CForme, ToggleFlipHDoesNotRestoreAFormerValue)
{
    CForme f(6, 0, 0);
    f.ToggleFlipH();
    EXPECT_EQ(1, f.flipH);
    f.ToggleFlipH();
    EXPECT_EQ(0, f.flipH);
    // Any nonzero flag toggles to 0 and 0 toggles to 1, so the 7 is lost after two calls.
    f.flipH = 7;
    f.ToggleFlipH();
    EXPECT_EQ(0, f.flipH);
    f.ToggleFlipH();
    EXPECT_EQ(1, f.flipH);

    CForme symmetric(4, 0, 0);
    for (int i = 0; i < 3; ++i) {
        symmetric.ToggleFlipH();
        EXPECT_EQ(0, symmetric.flipH);
    }
}

TEST(CForme, CloneAndCopyToKeepEveryValueUnchanged)
{
    CForme f(4, 0, 0);
    // Type 4 is symmetric on both axes, so a copy made through the typed constructor would lose
    // these flags and the odd adjust values.
    f.flipV = 7;  // as read from a file: no symmetry rule
    f.flipH = 1;
    f.adjustX = -3;
    f.adjustY = 250;
    const auto clone = f.Clone();
    CForme other(20, 0, 0);
    f.CopyTo(&other);
    for (const CForme* c : std::initializer_list<const CForme*>{clone.get(), &other}) {
        EXPECT_EQ(4, c->type);
        EXPECT_EQ(7, c->flipV);
        EXPECT_EQ(1, c->flipH);
        EXPECT_EQ(-3, c->adjustX);
        EXPECT_EQ(250, c->adjustY);
    }
}

TEST(CForme, TypesWithAnAdjustHandle)
{
    std::vector<int> withHandle;
    // Starts below 0 and runs on to 90 so that types outside the list are shown to have no handle.
    for (int t = -1; t <= 90; ++t)
        if (CForme(t, 0, 0).HasAdjustHandle())
            withHandle.push_back(t);
    const std::vector<int> expected = {4, 5, 18, 19, 26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37,
                                       38, 39, 40, 41, 42, 43, 44, 45, 67};
    EXPECT_EQ(expected, withHandle);
}

TEST(CForme, AdjustCornerFollowsTheFlips)
{
    // Corners count from the top left clockwise, 0 to 3. A vertical flip swaps 1 with 2 and 0 with
    // 3, a horizontal one swaps 0 with 1 and 2 with 3: type 18 with both flips goes from 2 to 0. A
    // corner does not imply a handle, as type 3 answers 2 without having one.
    struct Case { int type; BOOL v, h; int corner; };
    const Case cases[] = {
        {41, 0, 0, 1}, {41, 1, 0, 2}, {41, 0, 1, 0}, {41, 1, 1, 3},  // top-right group
        {18, 0, 0, 2}, {18, 1, 0, 1}, {18, 0, 1, 3}, {18, 1, 1, 0},  // bottom-right group
        {19, 0, 0, 3}, {19, 1, 0, 0}, {19, 0, 1, 2}, {19, 1, 1, 1},  // bottom-left group
        {3, 0, 0, 2}, {6, 0, 0, -1}, {47, 1, 1, -1}, {0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        CForme f(c.type, 0, 0);
        f.flipV = c.v;  // set directly: the symmetry rule would clear some of them
        f.flipH = c.h;
        EXPECT_EQ(c.corner, f.GetAdjustCorner()) << "type " << c.type << " flips " << c.v << c.h;
    }
}

TEST(CForme, AdjustLimits)
{
    struct Case { int type; double fx, fy; };
    const Case cases[] = {{38, 0.5, 0.5}, {33, 0.5, 1}, {86, 0.5, 0.5}, {18, 2, 0}, {19, 0, 2},
                          {4, 0.25, 0.25}, {40, 1, 0}, {43, 0, 1}, {2, 0.5, 0.5}};
    for (const Case& c : cases) {
        // Start values that no row expects, so an output left unwritten is noticed.
        double fx = -9, fy = -9;
        CForme(c.type, 0, 0).GetAdjustLimits(&fx, &fy);
        EXPECT_EQ(c.fx, fx) << "type " << c.type;
        EXPECT_EQ(c.fy, fy) << "type " << c.type;
    }
}

TEST(CForme, AdjustPointAndBack)
{
    CForme f(4, 0, 0);
    const SIZE frame{333, 200};
    POINT offset{-5, -5};
    f.GetAdjustPoint(&offset, &frame);
    // 15% of 333 is 49.95, and 15% of 200 is 30.
    EXPECT_EQ(50, offset.x);  // 49.95 rounded
    EXPECT_EQ(30, offset.y);

    f.adjustY = -1;  // an axis without a value leaves its coordinate alone
    offset = {-5, -5};
    f.GetAdjustPoint(&offset, &frame);
    EXPECT_EQ(50, offset.x);
    EXPECT_EQ(-5, offset.y);

    // The -1 in x leaves adjustX at 15, while 40 of 200 gives 20% for adjustY.
    const POINT doubled{-1, 40};
    f.adjustY = 15;
    f.SetAdjustFromPoint(&doubled, &frame);
    EXPECT_EQ(15, f.adjustX);
    EXPECT_EQ(20, f.adjustY);
}

TEST(CForme, DragKeepsAnAxisAtOneOrAtItsLimit)
{
    const SIZE frame{100, 50};
    struct Case { int type; POINT doubled; int x, y; };
    // An axis changes when its doubled offset is above 1 and below limit * frame size; otherwise
    // it keeps its value. The axes are judged separately: type 43 holds x at 50 while y becomes 20
    // / 50 = 40%. For type 18 the horizontal bound is 2 * 100 = 200, so 199 is taken and 200 is
    // not.
    const Case cases[] = {
        {5, {30, 20}, 30, 40},     // both inside: 30 of 100, 20 of 50
        {5, {1, 1}, 20, 20},       // exactly 1 is too small
        {5, {2, 2}, 2, 4},
        {5, {50, 25}, 20, 20},     // exactly the limit 0.5 of the frame
        {5, {49, 24}, 49, 48},
        {43, {30, 20}, 50, 40},    // limit 0 freezes the horizontal axis
        {40, {60, 20}, 60, 0},     // type 40's second value never changes
        {18, {199, 10}, 199, 0},   // limit 2 reaches across the frame
        {18, {200, 10}, 40, 0},
    };
    for (const Case& c : cases) {
        CForme f(c.type, 0, 0);
        f.DragAdjustTo(c.doubled, frame);
        EXPECT_EQ(c.x, f.adjustX) << "type " << c.type << " " << c.doubled.x;
        EXPECT_EQ(c.y, f.adjustY) << "type " << c.type << " " << c.doubled.y;
    }
}
