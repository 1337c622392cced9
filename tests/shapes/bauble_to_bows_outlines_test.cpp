/*
 * Pins down, vertex by vertex, the outlines and details that types 84, 74, 80 and 75 produce in a
 * 360 x 360 frame. A record is built, its figures are collected as plain point lists, and those
 * lists are compared with literal coordinates. In this square frame a mirrored vertex can be
 * checked by hand: a left-right flip turns x into 360 - x, a top-bottom flip turns y into 360 - y,
 * and the order of the vertices stays the same.
 */
#include "figure_expectations.h"

TEST(BaubleToBowsOutlines, ShootingStarPlainAndMirrored)
{
    ExpectFigures(Outline(*Shape(84), k360),
                  {{FigureKind::Polygon, {{180, 0}, {240, 60}, {360, 60}, {270, 105}, {315, 168}, {180, 135},
                                          {45, 168}, {90, 105}, {0, 60}, {120, 60}}},
                   {FigureKind::Bezier, {{180, 135}, {180, 225}, {342, 360}, {342, 360}, {342, 360}, {180, 360},
                                         {180, 360}, {90, 270}, {144, 135}, {180, 135}}}});
    // The first polygon step (240, 60) becomes (120, 60), and the curve's corner (342, 360)
    // becomes (18, 360). That corner stands three times in a row as control point, end point and
    // next control point, so the stretch to (180, 360) is a straight line.
    ExpectFigures(Outline(*Shape(84, 0, 1), k360),
                  {{FigureKind::Polygon, {{180, 0}, {120, 60}, {0, 60}, {90, 105}, {45, 168}, {180, 135},
                                          {315, 168}, {270, 105}, {360, 60}, {240, 60}}},
                   {FigureKind::Bezier, {{180, 135}, {180, 225}, {18, 360}, {18, 360}, {18, 360}, {180, 360},
                                         {180, 360}, {270, 270}, {216, 135}, {180, 135}}}});
}

TEST(BaubleToBowsOutlines, BaubleBallStepsBetweenAnEdgePointAndACorner)
{
    const auto plain = Outline(*Shape(74), k360);
    ASSERT_EQ(3u, plain.size());
    EXPECT_EQ((Points{{125, 70}, {69, 70}, {0, 142}, {0, 215}, {0, 288}, {90, 360}, {180, 360}, {270, 360},
                      {360, 288}, {360, 215}, {360, 142}, {291, 70}, {235, 70}, {235, 70}, {125, 70}, {125, 70}}),
              plain[0].points);
    // The vertical flip maps y = 70 to 290 and 215 to 145. The repeated points at the end make the
    // last curve the straight edge between x = 235 and 125.
    const auto flipped = Outline(*Shape(74, 1, 0), k360);
    ASSERT_EQ(3u, flipped.size());
    EXPECT_EQ((Points{{125, 290}, {69, 290}, {0, 218}, {0, 145}, {0, 72}, {90, 0}, {180, 0}, {270, 0},
                      {360, 72}, {360, 145}, {360, 218}, {291, 290}, {235, 290}, {235, 290}, {125, 290},
                      {125, 290}}),
              flipped[0].points);
}

TEST(BaubleToBowsOutlines, CapStrokePlainAndMirrored)
{
    ExpectOnly(Details(*Shape(80), k360), FigureKind::Bezier, {{160, 116}, {160, 116}, {184, 46}, {192, 46}});
    ExpectOnly(Details(*Shape(80, 0, 1), k360), FigureKind::Bezier, {{200, 116}, {200, 116}, {176, 46}, {168, 46}});
}

TEST(BaubleToBowsOutlines, BearEarIsAnEllipseInATiltedFrame)
{
    // The ear's frame (288, 12), (350, 60), (329, 96), (278, 48) is no rectangle: the chain runs
    // through the midpoints of its sides with the 0.45 control points on them.
    const auto details = Details(*Shape(75), k360);
    // The midpoint of (350, 60) and (329, 96) is (339.5, 78) and appears as (339, 78), so
    // fractions are cut off here, not rounded.
    ASSERT_EQ(10u, details.size());
    EXPECT_EQ(static_cast<int>(FigureKind::Bezier), static_cast<int>(details[0].kind));
    EXPECT_EQ((Points{{283, 30}, {285, 20}, {301, 22}, {319, 36}, {336, 49}, {345, 68}, {339, 78}, {333, 87},
                      {317, 85}, {303, 72}, {289, 58}, {280, 39}, {283, 30}}),
              details[0].points);
}
