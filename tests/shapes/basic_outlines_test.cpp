/*
 * Checks the exact integer points recorded for the basic shape types: rounded rectangle, star,
 * ellipse, simple polygons, arch and faces. Shape builds a shape from its type number and flips,
 * Outline or Details turns it and a frame into recorded figures, and ExpectFigure compares one of
 * them by kind and points. The comparison covers the starting point and direction as well as the
 * coordinates. Several expectations differ by one unit depending on whether a step truncates or
 * rounds, so a change to that arithmetic shows up here.
 */
#include "outline_test_support.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<POINT>;

// Checks just the figure at the given index; figures beyond it go unnoticed unless the caller
// asserts the count first.
void ExpectFigure(const std::vector<RecordedFigure>& figures, std::size_t index, FigureKind kind,
                  const Points& points)
{
    // A failed assertion returns from this helper alone, which prevents the out-of-range access
    // below but lets the calling test go on.
    ASSERT_LT(index, figures.size());
    EXPECT_EQ(static_cast<int>(kind), static_cast<int>(figures[index].kind)) << "figure " << index;
    EXPECT_EQ(points, figures[index].points) << "figure " << index;
}

// The flips in the order Shape takes them, v for upside down and h for left-right, with the points
// expected in the 100x50 frame.
struct FlipCase {
    BOOL v, h;
    Points points;
};

}  // namespace

TEST(BasicOutlines, RoundedRectangleOn100x50)
{
    // The 25 points are a start and eight Bezier segments of three points, corners alternating
    // with straight sides. A side repeats its ends as control points. Three eighths of 100 and 50
    // round to 38 and 19, and the far ends are measured back from the other corner, giving 62 and
    // 31.
    const auto shape = Shape(4);
    const auto figures = Outline(*shape, k100x50);
    ASSERT_EQ(1u, figures.size());
    ExpectFigure(figures, 0, FigureKind::Bezier,
                 {{0, 19}, {0, 4}, {8, 0}, {38, 0}, {38, 0}, {62, 0}, {62, 0}, {92, 0}, {100, 4},
                  {100, 19}, {100, 19}, {100, 31}, {100, 31}, {100, 46}, {92, 50}, {62, 50},
                  {62, 50}, {38, 50}, {38, 50}, {8, 50}, {0, 46}, {0, 31}, {0, 31}, {0, 19}, {0, 19}});
}

TEST(BasicOutlines, RoundedRectangleAdjustOneTruncatesOntoTheCorners)
{
    // adjX/200 of 100 is 0.5: MulDiv would put the control points 1 unit off the corners, the
    // truncating step for a numerator of 1 leaves them on the corners, as with 0.
    const Points sharpest = {{0, 19}, {0, 0}, {0, 0}, {38, 0}, {38, 0}, {62, 0}, {62, 0},
                             {100, 0}, {100, 0}, {100, 19}, {100, 19}, {100, 31}, {100, 31},
                             {100, 50}, {100, 50}, {62, 50}, {62, 50}, {38, 50}, {38, 50},
                             {0, 50}, {0, 50}, {0, 31}, {0, 31}, {0, 19}, {0, 19}};
    // The adjustment moves the control points only; the ends at 38, 62, 19 and 31 stay as they are
    // with the default. Down the frame 1/200 of 50 is 0.25, zero by either method, so the x
    // coordinates are what tells truncation from rounding.
    for (int adjust : {0, 1}) {
        const auto shape = Shape(4);
        shape->adjustX = shape->adjustY = adjust;
        ExpectFigure(Outline(*shape, k100x50), 0, FigureKind::Bezier, sharpest);
    }
}

TEST(BasicOutlines, RoundedRectangleStoredUpsideDownAndRotated)
{
    // A stored flag on a symmetric type is drawn as stored.
    const auto flipped = Shape(4, 1, 0);
    // Each y is 50 minus the y of the unflipped chain, in the same order, so (0, 4) becomes (0,
    // 46).
    ExpectFigure(Outline(*flipped, k100x50), 0, FigureKind::Bezier,
                 {{0, 31}, {0, 46}, {8, 50}, {38, 50}, {38, 50}, {62, 50}, {62, 50}, {92, 50},
                  {100, 46}, {100, 31}, {100, 31}, {100, 19}, {100, 19}, {100, 4}, {92, 0},
                  {62, 0}, {62, 0}, {38, 0}, {38, 0}, {8, 0}, {0, 4}, {0, 19}, {0, 19}, {0, 31}, {0, 31}});
    // In a slanted frame a step along one edge changes both x and y, so the rounding of both
    // coordinates is tested at once.
    const auto shape = Shape(4);
    ExpectFigure(Outline(*shape, kRotatedFrame), 0, FigureKind::Bezier,
                 {{80, 161}, {96, 72}, {122, 54}, {211, 70}, {211, 70}, {284, 82}, {284, 82},
                  {373, 98}, {391, 124}, {375, 213}, {375, 213}, {363, 286}, {363, 286},
                  {347, 375}, {321, 393}, {232, 377}, {232, 377}, {159, 365}, {159, 365},
                  {70, 349}, {52, 323}, {68, 234}, {68, 234}, {80, 161}, {80, 161}});
}

TEST(BasicOutlines, RoundedRectangleStoredMirrored)
{
    // Mirrored, the chain starts on the right edge and runs the other way round.
    const FlipCase cases[] = {
        {0, 1, {{100, 19}, {100, 4}, {92, 0}, {62, 0}, {62, 0}, {38, 0}, {38, 0}, {8, 0}, {0, 4},
                {0, 19}, {0, 19}, {0, 31}, {0, 31}, {0, 46}, {8, 50}, {38, 50}, {38, 50}, {62, 50},
                {62, 50}, {92, 50}, {100, 46}, {100, 31}, {100, 31}, {100, 19}, {100, 19}}},
        {1, 1, {{100, 31}, {100, 46}, {92, 50}, {62, 50}, {62, 50}, {38, 50}, {38, 50}, {8, 50},
                {0, 46}, {0, 31}, {0, 31}, {0, 19}, {0, 19}, {0, 4}, {8, 0}, {38, 0}, {38, 0},
                {62, 0}, {62, 0}, {92, 0}, {100, 4}, {100, 19}, {100, 19}, {100, 31}, {100, 31}}},
    };
    // Here the mirror is exact, with x replaced by 100 - x and, in the second case, y by 50 - y:
    // (8, 0) becomes (92, 0), then (92, 50).
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flips " << c.v << c.h);
        const auto shape = Shape(4, c.v, c.h);
        ExpectFigure(Outline(*shape, k100x50), 0, FigureKind::Bezier, c.points);
    }
}

TEST(BasicOutlines, StarWithEachFlip)
{
    // DC(1/6) truncates (16, not 17) while DC(5/6) rounds (83); flipped left-right the two
    // become 84 and 17, each measured from its own end.
    const FlipCase cases[] = {
        {0, 0, {{50, 0}, {63, 18}, {100, 18}, {73, 30}, {83, 50}, {50, 38}, {16, 50}, {27, 30}, {0, 18}, {37, 18}}},
        {1, 0, {{50, 50}, {63, 32}, {100, 32}, {73, 20}, {83, 0}, {50, 12}, {16, 0}, {27, 20}, {0, 32}, {37, 32}}},
        {0, 1, {{50, 0}, {37, 18}, {0, 18}, {27, 30}, {17, 50}, {50, 38}, {84, 50}, {73, 30}, {100, 18}, {63, 18}}},
        {1, 1, {{50, 50}, {37, 32}, {0, 32}, {27, 20}, {17, 0}, {50, 12}, {84, 0}, {73, 20}, {100, 32}, {63, 32}}},
    };
    // The ten points alternate tips and notches, starting at the middle tip. A flip keeps that
    // order but moves the points, so a single flip reverses the direction in which the star is
    // traced.
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flips " << c.v << c.h);
        const auto shape = Shape(7, c.v, c.h);
        const auto figures = Outline(*shape, k100x50);
        ASSERT_EQ(1u, figures.size());
        ExpectFigure(figures, 0, FigureKind::Polygon, c.points);
    }
}

TEST(BasicOutlines, StarInARotatedFrame)
{
    // DC(1/6) truncates both coordinates: (97, 353) where MulDiv would give (97, 354).
    const auto shape = Shape(7);
    // The first tip, (247, 76), is the middle of the frame's top edge, the same point the ellipse
    // passes through in this frame.
    ExpectFigure(Outline(*shape, kRotatedFrame), 0, FigureKind::Polygon,
                 {{247, 76}, {268, 191}, {376, 210}, {285, 265}, {294, 388}, {207, 302}, {97, 353},
                  {148, 241}, {81, 158}, {189, 177}});
}

TEST(BasicOutlines, EllipseWithEachFlip)
{
    // The control points truncate 77.5 and 38.75: the chain is not the exact mirror of itself.
    const FlipCase cases[] = {
        {0, 0, {{0, 25}, {0, 11}, {22, 0}, {50, 0}, {77, 0}, {100, 11}, {100, 25}, {100, 38}, {77, 50}, {50, 50}, {22, 50}, {0, 38}, {0, 25}}},
        {1, 0, {{0, 25}, {0, 38}, {22, 50}, {50, 50}, {77, 50}, {100, 38}, {100, 25}, {100, 11}, {77, 0}, {50, 0}, {22, 0}, {0, 11}, {0, 25}}},
        {0, 1, {{100, 25}, {100, 11}, {77, 0}, {50, 0}, {22, 0}, {0, 11}, {0, 25}, {0, 38}, {22, 50}, {50, 50}, {77, 50}, {100, 38}, {100, 25}}},
        {1, 1, {{100, 25}, {100, 38}, {77, 50}, {50, 50}, {22, 50}, {0, 38}, {0, 25}, {0, 11}, {22, 0}, {50, 0}, {77, 0}, {100, 11}, {100, 25}}},
    };
    // The same coordinates return in each case and only their order changes. Mirroring 22 would
    // give 78, but the expected value remains 77, because the points are computed again from the
    // swapped corners instead of being reflected.
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flips " << c.v << c.h);
        const auto shape = Shape(6, c.v, c.h);
        const auto figures = Outline(*shape, k100x50);
        ASSERT_EQ(1u, figures.size());
        ExpectFigure(figures, 0, FigureKind::Bezier, c.points);
    }
}

TEST(BasicOutlines, EllipseInARotatedFrame)
{
    const Points expected = {{74, 197}, {88, 116}, {166, 61}, {247, 76}, {328, 90}, {383, 168},
                             {369, 249}, {354, 330}, {276, 385}, {195, 371}, {114, 356},
                             {59, 278}, {74, 197}};
    const auto shape = Shape(6);
    ExpectFigure(Outline(*shape, kRotatedFrame), 0, FigureKind::Bezier, expected);
    // Drawing straight from the four corners, without a shape object, must give the same chain as
    // type 6.
    FigureRecorder direct;
    CForme::DrawEllipse(direct, kRotatedFrame.corners);
    ExpectFigure(direct.figures, 0, FigureKind::Bezier, expected);
}

TEST(BasicOutlines, NarrowEllipseStaysInsideItsFrameAndCloses)
{
    // In a frame 4 wide and 9 high the rounding is large against the size, so the test checks
    // properties instead of fixed points.
    const TestFrame narrow{{{10, 0}, {14, 0}, {14, 9}, {10, 9}}};
    const auto shape = Shape(6);
    const auto figures = Outline(*shape, narrow);
    ASSERT_EQ(1u, figures.size());
    const Points& p = figures[0].points;
    // Four quarter curves of three points each, plus the start; the last point must repeat the
    // first for the curve to close.
    ASSERT_EQ(13u, p.size());
    EXPECT_EQ(p.front(), p.back());
    for (const POINT& q : p) {
        // The limits are inclusive, since points on the frame's edges belong to the ellipse.
        EXPECT_TRUE(q.x >= 10 && q.x <= 14 && q.y >= 0 && q.y <= 9) << q;
    }
}

TEST(BasicOutlines, SimplePolygons)
{
    // The adjustments of types 18 and 19 act as 200ths: 40 shifts the parallelogram's corners by
    // 20 of 100 in one and by 10 of 50 in the other.
    struct Case { int type; int adjX, adjY; Points points; };
    const Case cases[] = {
        {3, 20, 20, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
        {16, 20, 20, {{0, 25}, {50, 0}, {100, 25}, {50, 50}}},
        {17, 20, 20, {{0, 50}, {0, 0}, {100, 50}}},
        {18, 40, 0, {{20, 0}, {100, 0}, {80, 50}, {0, 50}}},
        {19, 0, 40, {{0, 0}, {100, 10}, {100, 50}, {0, 40}}},
        // 2/3 of 100 rounds to 67; the 1/3 and 1/6 steps truncate (16.67 to 16, 33.3 to 33).
        {20, 20, 20, {{0, 0}, {67, 0}, {83, 16}, {67, 16}, {92, 31}, {75, 31}, {100, 50}, {42, 31},
                      {58, 31}, {16, 16}, {33, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        const auto shape = Shape(c.type);
        shape->adjustX = c.adjX;
        shape->adjustY = c.adjY;
        const auto figures = Outline(*shape, k100x50);
        ASSERT_EQ(1u, figures.size());
        ExpectFigure(figures, 0, FigureKind::Polygon, c.points);
    }
}

TEST(BasicOutlines, ParallelogramAdjustOneTruncates)
{
    // The width is chosen so that 1/200 of it is 1.995: truncation gives 1, where rounding would
    // give 2. The opposite corner moves by the same step, from 399 to 398.
    const TestFrame wide{{{0, 0}, {399, 0}, {399, 10}, {0, 10}}};
    const auto shape = Shape(18);
    shape->adjustX = 1;
    ExpectFigure(Outline(*shape, wide), 0, FigureKind::Polygon, {{1, 0}, {399, 0}, {398, 10}, {0, 10}});
}

TEST(BasicOutlines, FlatArch)
{
    // With hundredths, 20 gives control points 20 in from the sides and 10 down from the top. Two
    // curves meet at (50, 0), and a third segment with its control points on its ends closes the
    // base.
    const auto shape = Shape(5);  // 20, 20 over 100
    ExpectFigure(Outline(*shape, k100x50), 0, FigureKind::Bezier,
                 {{0, 50}, {0, 10}, {20, 0}, {50, 0}, {80, 0}, {100, 10}, {100, 50}, {100, 50},
                  {0, 50}, {0, 50}});
}

TEST(BasicOutlines, FacesShareTheEllipseAndDifferInTheirDetails)
{
    const auto ellipse = Shape(6);
    const auto smiling = Shape(21);
    const auto sad = Shape(22);
    const auto outline = Outline(*ellipse, k100x50);
    EXPECT_EQ(outline[0].points, Outline(*smiling, k100x50)[0].points);
    EXPECT_EQ(outline[0].points, Outline(*sad, k100x50)[0].points);
    // A plain ellipse has no inner lines, so the details below belong to the faces alone.
    EXPECT_TRUE(Details(*ellipse, k100x50).empty());

    const auto smile = Details(*smiling, k100x50);
    // Two eyes, then the mouth; the indexes used below rely on this order.
    ASSERT_EQ(3u, smile.size());
    // The left eye's frame is (25, 12), (38, 12), (38, 19), (25, 19): a quarter down truncates
    // 12.5, three eighths down rounds 18.75 and across 37.5.
    ExpectFigure(smile, 0, FigureKind::Bezier,
                 {{25, 15}, {25, 13}, {27, 12}, {31, 12}, {34, 12}, {38, 13}, {38, 15}, {38, 17},
                  {34, 19}, {31, 19}, {27, 19}, {25, 17}, {25, 15}});
    // The mouth runs from (25, 33) to (75, 33) and back through the same control points, a closed
    // figure that encloses no area. The control points at 42 lie below the ends, as y grows
    // downwards, which bends it into a smile.
    ExpectFigure(smile, 2, FigureKind::Bezier,
                 {{25, 33}, {38, 42}, {62, 42}, {75, 33}, {62, 42}, {38, 42}, {25, 33}});
    const auto frown = Details(*sad, k100x50);
    ASSERT_EQ(3u, frown.size());
    // The eyes must be identical in both faces; the second eye is checked only by this comparison,
    // not against fixed points.
    EXPECT_EQ(smile[0].points, frown[0].points);
    EXPECT_EQ(smile[1].points, frown[1].points);
    // The frown swaps the two heights of the smile: ends at 42, control points at 33.
    ExpectFigure(frown, 2, FigureKind::Bezier,
                 {{25, 42}, {38, 33}, {62, 33}, {75, 42}, {62, 33}, {38, 33}, {25, 42}});
}
