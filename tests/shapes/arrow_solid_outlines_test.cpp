/*
 * Compares the figures drawn for the arrow, trapezoid, triangle, bevelled frame, cube and cylinder
 * types with exact integer points. A test builds a shape from its type number, with adjustments
 * and flips where needed, fits it to a frame through Outline or Details, and hands the recorded
 * figures to an expectation helper. Outline gives the contour and Details the inner lines, so the
 * three solids are checked through both.
 */
#include "figure_expectations.h"

// The adjustments act here as 200ths: 50 sets the head's base 25 of 100 back from the tip, at 75,
// and 35 sets the shaft's edge 8.75 of 50 down, rounded to 9.
TEST(ArrowAndSolidOutlines, ArrowPointsToTheWorkingRightEdge)
{
    // Mirrored left-right the tip is the middle of the frame's left edge.
    ExpectOnly(Outline(*Adjusted(35, 50, 35), k100x50), FigureKind::Polygon,
               {{0, 9}, {75, 9}, {75, 0}, {100, 25}, {75, 50}, {75, 41}, {0, 41}});
    ExpectOnly(Outline(*Adjusted(35, 50, 35, 0, 1), k100x50), FigureKind::Polygon,
               {{100, 9}, {25, 9}, {25, 0}, {0, 25}, {25, 50}, {25, 41}, {100, 41}});
}

TEST(ArrowAndSolidOutlines, TrapezoidBottomPointsAreRoundedFromTheirOwnEnds)
{
    ExpectOnly(Outline(*Adjusted(37, 100, 0), k100x100), FigureKind::Polygon,
               {{0, 0}, {100, 0}, {50, 100}, {50, 100}});
    // The bottom edge is 101 long, so half of it is 50.5 and rounds to 51: stepping back from 101
    // gives 50, stepping forward from 0 gives 51, and the two points cross by one unit.
    const TestFrame odd{{{0, 0}, {100, 0}, {101, 100}, {0, 100}}};
    ExpectOnly(Outline(*Adjusted(37, 100, 0), odd), FigureKind::Polygon,
               {{0, 0}, {100, 0}, {50, 100}, {51, 100}});
}

TEST(ArrowAndSolidOutlines, ApexTriangleWithItsDefaults)
{
    // A fifth of the width in from the top-right corner, on the top edge.
    ExpectOnly(Outline(*Shape(39), k100x100), FigureKind::Polygon, {{0, 100}, {80, 0}, {100, 100}});
}

TEST(ArrowAndSolidOutlines, BevelledFrameAtFullAdjustHasNoHole)
{
    // At 100 the inner corners have moved half the frame and meet in the centre, yet the inner
    // polygon is still recorded, with four equal points.
    ExpectFigures(Outline(*Adjusted(45, 100, 100), k100x100),
                  {{FigureKind::Polygon, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
                   {FigureKind::Polygon, {{50, 50}, {50, 50}, {50, 50}, {50, 50}}}});
    ExpectFigures(Details(*Adjusted(45, 100, 100), k100x100),
                  {{FigureKind::Polyline, {{0, 0}, {50, 50}}}, {FigureKind::Polyline, {{100, 0}, {50, 50}}},
                   {FigureKind::Polyline, {{100, 100}, {50, 50}}}, {FigureKind::Polyline, {{0, 100}, {50, 50}}}});
}

TEST(ArrowAndSolidOutlines, CubeDrawsItsFrontEdgesInTheOutlineAndAgainAsDetails)
{
    // The three edges meet at (75, 25), the front face's top-right corner; one list serves both
    // checks, so outline and details must agree.
    const std::vector<ExpectedFigure> edges = {{FigureKind::Polyline, {{0, 25}, {75, 25}}},
                                               {FigureKind::Polyline, {{75, 25}, {75, 100}}},
                                               {FigureKind::Polyline, {{75, 25}, {100, 0}}}};
    std::vector<ExpectedFigure> outline = {
        {FigureKind::Polygon, {{0, 25}, {25, 0}, {100, 0}, {100, 75}, {75, 100}, {0, 100}}}};
    outline.insert(outline.end(), edges.begin(), edges.end());
    ExpectFigures(Outline(*Shape(44), k100x100), outline);
    ExpectFigures(Details(*Shape(44), k100x100), edges);
}

TEST(ArrowAndSolidOutlines, CylinderInARotatedFrame)
{
    // The rim points step from an edge point toward a corner (BC(adjY/200) to B by adjY/800).
    const Points rim = {{93, 87}, {88, 119}, {160, 137}, {234, 150}, {309, 163}, {383, 171}, {388, 139}};
    // The first figure is the top ellipse, returning along the front rim; the second is the body,
    // whose straight sides are Bezier segments with their control points on their ends.
    ExpectFigures(Outline(*Shape(43), kRotatedFrame),
                  {{FigureKind::Bezier, {{93, 87}, {97, 68}, {173, 63}, {247, 76}, {322, 89}, {392, 120},
                                         {388, 139}, {383, 171}, {309, 163}, {234, 150}, {160, 137},
                                         {88, 119}, {93, 87}}},
                   {FigureKind::Bezier, {{93, 87}, {88, 119}, {160, 137}, {234, 150}, {309, 163},
                                         {383, 171}, {388, 139}, {388, 139}, {350, 360}, {350, 360},
                                         {346, 379}, {270, 384}, {195, 371}, {121, 358}, {51, 327},
                                         {55, 308}, {55, 308}, {93, 87}, {93, 87}}}});
    ExpectOnly(Details(*Shape(43), kRotatedFrame), FigureKind::Bezier, rim);

    // Upside down the top ellipse sits on the old bottom edge.
    ExpectOnly(Details(*Shape(43, 1, 0), kRotatedFrame), FigureKind::Bezier,
               {{55, 308}, {60, 276}, {134, 284}, {208, 297}, {283, 310}, {355, 328}, {350, 360}});
    const auto flipped = Outline(*Shape(43, 1, 0), kRotatedFrame);
    ASSERT_EQ(2u, flipped.size());
    EXPECT_EQ((Points{{55, 308}, {51, 327}, {121, 358}, {195, 371}, {270, 384}, {346, 379}, {350, 360},
                      {355, 328}, {283, 310}, {208, 297}, {134, 284}, {60, 276}, {55, 308}}),
              flipped[0].points);
}
