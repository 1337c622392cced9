/*
 * Compares the vertices drawn for shape types 68, 69, 71 and 73 with expected lists. Long outlines
 * are sampled: a count pins the length, then a few points at the start or end are compared. For
 * type 68 a symmetry check ties three sides to the first, which is itself held by the separate
 * start and notch checks.
 */
#include "figure_expectations.h"

namespace {

constexpr TestFrame k400{{{0, 0}, {400, 0}, {400, 400}, {0, 400}}};

}  // namespace

TEST(StampToSnowflakeOutlines, StampStartsAndEndsAsDrawn)
{
    const auto figures = Outline(*Shape(68), k400);
    ASSERT_EQ(1u, figures.size());
    const Points& p = figures[0].points;
    // One start point plus four sides of 87 vertices: 1 + 4 * 87 = 349.
    ASSERT_EQ(349u, p.size());
    EXPECT_EQ((Points{{0, 10}, {5, 10}, {10, 5}, {10, 0}, {10, 0}, {30, 0}, {30, 0}, {30, 5}, {35, 10}, {40, 10}}),
              Points(p.begin(), p.begin() + 10));
    EXPECT_EQ((Points{{0, 30}, {0, 10}, {0, 10}}), Points(p.end() - 3, p.end()));
}

TEST(StampToSnowflakeOutlines, EachStampSideIsThePreviousTurnedAQuarter)
{
    // On a 400 square every step lands on a whole pixel, so the sides are exact quarter turns
    // about the centre: (x, y) goes to (400 - y, x).
    const Points p = Outline(*Shape(68), k400)[0].points;
    // The loop reads up to p[3 * 87 + 87] = p[348], so a shorter list has to stop the test here.
    ASSERT_EQ(349u, p.size());
    for (int side = 1; side < 4; ++side) {
        for (int i = 1; i <= 87; ++i) {
            const POINT before = p[(side - 1) * 87 + i];
            // For side 1, vertex 1, p[1] = (5, 10) has to reappear at p[88] as (390, 5). Vertex 0
            // is the start point, outside the four runs of 87, hence i from 1.
            EXPECT_EQ((POINT{400 - before.y, before.x}), p[side * 87 + i]) << "side " << side << " vertex " << i;
        }
    }
    // Top side: nine notches dipping 10 below the edge, centred 40 apart.
    for (int k = 4; k <= 36; k += 4)
        EXPECT_EQ((POINT{k * 10, 10}), p[7 + (k / 4 - 1) * 9 + 2]) << "notch " << k;
}

TEST(StampToSnowflakeOutlines, FirTreePlainAndUpsideDown)
{
    ExpectOnly(Outline(*Shape(69), k360), FigureKind::Polygon,
               {{360, 360}, {0, 360}, {72, 288}, {36, 288}, {96, 216}, {60, 216}, {120, 144}, {90, 144},
                {144, 72}, {126, 72}, {180, 0}, {234, 72}, {216, 72}, {270, 144}, {240, 144}, {300, 216},
                {264, 216}, {324, 288}, {288, 288}});
    // Upside down, y becomes 360 - y and x stays: (72, 288) moves to (72, 72).
    ExpectOnly(Outline(*Shape(69, 1, 0), k360), FigureKind::Polygon,
               {{360, 0}, {0, 0}, {72, 72}, {36, 72}, {96, 144}, {60, 144}, {120, 216}, {90, 216},
                {144, 288}, {126, 288}, {180, 360}, {234, 288}, {216, 288}, {270, 216}, {240, 216}, {300, 144},
                {264, 144}, {324, 72}, {288, 72}});
}

TEST(StampToSnowflakeOutlines, SnowflakeRefusesBothMirrorFlags)
{
    const auto figures = Outline(*Shape(73), k360);
    ASSERT_EQ(1u, figures.size());
    ASSERT_EQ(126u, figures[0].points.size());
    EXPECT_EQ((Points{{168, 124}, {168, 99}, {130, 74}, {130, 50}, {168, 74}, {168, 50}, {130, 25}, {130, 0}}),
              Points(figures[0].points.begin(), figures[0].points.begin() + 8));
    const CForme flake(73, TRUE, TRUE);
    // TRUE was passed for both flags, yet the object holds FALSE: type 73 drops them at
    // construction.
    EXPECT_EQ(FALSE, flake.flipV);
    EXPECT_EQ(FALSE, flake.flipH);
}

TEST(StampToSnowflakeOutlines, BellsInnerLinesInARotatedFrame)
{
    // The Bezier lists of 10, 7, 4 and 4 points are three, two, one and one joined curves.
    ExpectFigures(Details(*Shape(71), kRotatedFrame),
                  {{FigureKind::Bezier, {{213, 269}, {213, 269}, {201, 197}, {205, 174}, {211, 140}, {232, 116},
                                         {257, 120}, {298, 127}, {299, 168}, {299, 168}}},
                   {FigureKind::Bezier, {{168, 143}, {168, 143}, {183, 107}, {216, 113}, {232, 116}, {234, 124},
                                         {234, 124}}},
                   {FigureKind::Polyline, {{225, 107}, {223, 116}}},
                   {FigureKind::Polyline, {{258, 113}, {257, 120}}},
                   {FigureKind::Bezier, {{198, 67}, {180, 75}, {183, 107}, {224, 114}}},
                   {FigureKind::Bezier, {{297, 85}, {311, 99}, {298, 127}, {257, 120}}}});
}
