/*
 * Checks how a shape's flips, adjust values and type number decide what is drawn, and how the
 * outline tables are compiled. Most tests draw on an upright 100 x 50 frame and compare whole
 * pixels. The two helpers for the adjust handle are inverses: one turns the stored offset into a
 * position on the frame, the other turns a pointer position into the doubled distance that a drag
 * passes in. The last two tests look at the compiler's error list, first for the real tables and
 * then for a small table with deliberate faults.
 */
#include "shapes/shape_outlines.h"

#include "outline_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Points = std::vector<POINT>;

// Where the object places the adjust handle on an unrotated frame: half the doubled offset from
// the handle's corner, inward along both sides.
POINT HandlePosition(const CForme& shape, const TestFrame& frame)
{
    // Width and height are read from single coordinates of the corners, which holds only while the
    // sides run along the axes.
    const SIZE size{frame.corners[1].x - frame.corners[0].x, frame.corners[3].y - frame.corners[0].y};
    POINT offset{0, 0};
    shape.GetAdjustPoint(&offset, &size);
    const int k = shape.GetAdjustCorner();
    const POINT corner = frame.corners[k];
    // Corners count TL, TR, BR, BL from 0, so inward means rightward from 0 and 3, and downward
    // from 0 and 1.
    const int sx = (k == 0 || k == 3) ? 1 : -1;
    const int sy = (k == 0 || k == 1) ? 1 : -1;
    // With corner 3 at (0, 50) and a doubled offset of (60, 0) the handle lands on (30, 50).
    return {corner.x + sx * offset.x / 2, corner.y + sy * offset.y / 2};
}

// The drag: the pointer's distance from the handle's corner, inward and doubled.
POINT DoubledDistance(const CForme& shape, const TestFrame& frame, POINT pointer)
{
    const int k = shape.GetAdjustCorner();
    const POINT corner = frame.corners[k];
    const int sx = (k == 0 || k == 3) ? 1 : -1;
    const int sy = (k == 0 || k == 1) ? 1 : -1;
    // Undoes HandlePosition: a pointer at (30, 50) measured from corner 3 at (0, 50) gives (60,
    // 0).
    return {2 * sx * (pointer.x - corner.x), 2 * sy * (pointer.y - corner.y)};
}

bool Contains(const Points& points, POINT p)
{
    return std::find(points.begin(), points.end(), p) != points.end();
}

}  // namespace

TEST(OutlineDispatch, FlipsPermuteTheWorkingCorners)
{
    // The right triangle D, A, C.
    struct Case { BOOL v, h; Points points; };
    // The vertex order stays D, A, C and only the corners behind the letters change: the vertical
    // flip exchanges A with D and B with C, the horizontal one A with B and C with D.
    const Case cases[] = {
        {0, 0, {{0, 50}, {0, 0}, {100, 50}}},
        {1, 0, {{0, 0}, {0, 50}, {100, 0}}},
        {0, 1, {{100, 50}, {100, 0}, {0, 50}}},
        {1, 1, {{100, 0}, {100, 50}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const auto shape = Shape(17, c.v, c.h);
        const auto figures = Outline(*shape, k100x50);
        ASSERT_EQ(1u, figures.size());
        EXPECT_EQ(c.points, figures[0].points) << "flips " << c.v << c.h;
    }
}

TEST(OutlineDispatch, LineRunsFromTheFirstToTheThirdWorkingCorner)
{
    const auto plain = Shape(2);
    const auto figures = Outline(*plain, k100x50);
    ASSERT_EQ(1u, figures.size());
    EXPECT_EQ(static_cast<int>(FigureKind::Line), static_cast<int>(figures[0].kind));
    EXPECT_EQ((Points{{0, 0}, {100, 50}}), figures[0].points);
    // Both flips together put A at the bottom right and C at the top left, so the line runs
    // backwards.
    const auto turned = Shape(2, 1, 1);
    EXPECT_EQ((Points{{100, 50}, {0, 0}}), Outline(*turned, k100x50)[0].points);
}

TEST(OutlineDispatch, KindsThatAreNotShapesDrawNothing)
{
    // Takes numbers on both sides of the shape range as well as gaps within it, such as 8 and 46.
    for (int type : {-5, 0, 1, 8, 9, 12, 15, 46, 87, 300}) {
        const auto shape = Shape(type);
        FigureRecorder recorder;
        EXPECT_EQ(FALSE, shape->DrawOutline(recorder, k100x50.corners)) << type;
        // Draws into the same recorder as the outline, so the one check for emptiness covers both
        // calls.
        shape->DrawDetails(recorder, k100x50.corners);
        EXPECT_TRUE(recorder.figures.empty()) << type;
    }
}

TEST(OutlineDispatch, DegenerateFrameDrawsDegenerateFigures)
{
    const TestFrame point{{{7, 9}, {7, 9}, {7, 9}, {7, 9}}};
    for (int type : {2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22}) {
        const auto shape = Shape(type);
        auto figures = Outline(*shape, point);
        const auto details = Details(*shape, point);
        figures.insert(figures.end(), details.begin(), details.end());
        // Without this, a type that drew nothing would pass, as the loop below would have no
        // points to compare.
        ASSERT_FALSE(figures.empty()) << type;
        for (const RecordedFigure& f : figures)
            for (const POINT& p : f.points)
                EXPECT_EQ((POINT{7, 9}), p) << "type " << type;
    }
}

TEST(OutlineDispatch, AdjustHandleSitsOnTheVertexItMovesUnderEveryFlip)
{
    // Type 18 moves its bottom vertex CD(adjX/200) from the base corner BR, type 19 its left
    // vertex DA(adjY/200) from BL; the flips carry the handle's corner along with the vertex.
    for (int type : {18, 19}) {
        for (BOOL v : {0, 1}) {
            for (BOOL h : {0, 1}) {
                const auto shape = Shape(type, v, h);
                const POINT handle = HandlePosition(*shape, k100x50);
                // The match is exact, so the handle and the outline must round to the same pixel.
                EXPECT_TRUE(Contains(Outline(*shape, k100x50)[0].points, handle))
                    << "type " << type << " flips " << v << h << " handle " << handle;
            }
        }
    }
}

TEST(OutlineDispatch, DraggingTheHandleMovesTheVertexToThePointer)
{
    // Mirrored, type 18 measures from the bottom-left corner: a pointer 30 in from it puts the
    // slanted bottom vertex under the pointer.
    const auto shape = Shape(18, 0, 1);
    ASSERT_EQ(3, shape->GetAdjustCorner());
    const POINT pointer{30, 50};
    // The pointer is 30 in from the corner, so the doubled distance is 60. On a width of 100 that
    // is stored as 60, and 60/200 of the side brings the vertex back to 30.
    shape->DragAdjustTo(DoubledDistance(*shape, k100x50, pointer), SIZE{100, 50});
    EXPECT_EQ(60, shape->adjustX);
    EXPECT_EQ(0, shape->adjustY);
    EXPECT_TRUE(Contains(Outline(*shape, k100x50)[0].points, pointer));
    EXPECT_EQ(pointer, HandlePosition(*shape, k100x50));

    // Upside down, type 19 measures from the top-left corner.
    const auto tall = Shape(19, 1, 0);
    ASSERT_EQ(0, tall->GetAdjustCorner());
    const POINT low{0, 20};
    tall->DragAdjustTo(DoubledDistance(*tall, k100x50, low), SIZE{100, 50});
    EXPECT_EQ(0, tall->adjustX);
    // 20 down from the top doubles to 40, which is 80 percent of the height of 50; 80/200 of 50 is
    // 20 again.
    EXPECT_EQ(80, tall->adjustY);
    EXPECT_TRUE(Contains(Outline(*tall, k100x50)[0].points, low));
}

TEST(OutlineTables, EveryRowCompiles)
{
    const ShapeOutlines& outlines = ShapeOutlines::Instance();
    // Reports each error as its own failure, so one run lists all the faulty rows.
    for (const std::string& e : outlines.Errors())
        ADD_FAILURE() << e;
}

TEST(OutlineTables, FaultyRowsAreReportedAndDrawNothing)
{
    // Two rows are good, the first for 17 and the one for 18. The others each break one rule, and
    // the row for 18 stands between faulty ones to show that compiling goes on after an error.
    constexpr FigureRow kRows[] = {
        {4, StrokeLayer::Outline, FigureKind::Bezier, 3, "A, B, C"},          // not 3k+1
        {5, StrokeLayer::Outline, FigureKind::Polygon, 4, "A, B, C"},         // count differs
        {7, StrokeLayer::Outline, FigureKind::Polygon, 1, "A(1/2)"},          // syntax
        {8, StrokeLayer::Outline, FigureKind::Polygon, 1, "A"},               // not a shape
        {16, StrokeLayer::Detail, FigureKind::Polygon, 1, "A"},               // no detail strokes
        {17, StrokeLayer::Outline, FigureKind::Polygon, 3, "D, A, C"},
        {18, StrokeLayer::Outline, FigureKind::Polygon, 1, "A"},
        {17, StrokeLayer::Outline, FigureKind::Polygon, 1, "A"},              // given twice
    };
    const OutlineTable table{"test", VertexNotation::Corners, kRows};
    const OutlineTable* tables[] = {&table};
    // Builds a separate program from this table alone, leaving the shared instance as it is.
    const ShapeOutlines outlines(tables, EllipseChainRow());
    // One error each for 4, 5, 7, 8 and 16, and one for the second row of 17.
    EXPECT_EQ(6u, outlines.Errors().size());
    for (int type : {4, 5, 7})
        EXPECT_EQ(0u, outlines.OutlineFigures(type).count) << type;
    // Still one figure: the repeated row is reported and not added to the first.
    EXPECT_EQ(1u, outlines.OutlineFigures(17).count);
    EXPECT_EQ(1u, outlines.OutlineFigures(18).count);
}
