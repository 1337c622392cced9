/*
 * Checks shape types 62, 64 and 65 against literal vertex lists. Outline and Details are asked for
 * separately, so a shape's body and its inner lines are asserted apart. Types 62 and 65 are drawn
 * plain and mirrored on one frame, type 64 in a rotated one.
 */
#include "figure_expectations.h"

TEST(SpadeToCarOutlines, ApplePlainAndMirrored)
{
    ExpectFigures(Outline(*Shape(62), k360),
                  {{FigureKind::Bezier, {{96, 58}, {150, 58}, {144, 84}, {174, 84}, {186, 84}, {186, 58},
                                         {234, 58}, {300, 58}, {360, 90}, {360, 174}, {360, 309}, {240, 360},
                                         {174, 360}, {108, 360}, {0, 328}, {0, 193}, {0, 90}, {54, 58},
                                         {96, 58}}},
                   {FigureKind::Polygon, {{162, 0}, {174, 84}, {138, 6}}}});
    // Mirroring replaces x by 360 - x and keeps y and the vertex order: (96, 58) becomes (264,
    // 58), and the polygon's (162, 0) becomes (198, 0).
    ExpectFigures(Outline(*Shape(62, 0, 1), k360),
                  {{FigureKind::Bezier, {{264, 58}, {210, 58}, {216, 84}, {186, 84}, {174, 84}, {174, 58},
                                         {126, 58}, {60, 58}, {0, 90}, {0, 174}, {0, 309}, {120, 360},
                                         {186, 360}, {252, 360}, {360, 328}, {360, 193}, {360, 90}, {306, 58},
                                         {264, 58}}},
                   {FigureKind::Polygon, {{198, 0}, {186, 84}, {222, 6}}}});
}

TEST(SpadeToCarOutlines, BirdWingPlainAndMirrored)
{
    ExpectOnly(Details(*Shape(65), k360), FigureKind::Bezier,
               {{248, 126}, {261, 126}, {298, 162}, {298, 180}, {298, 252}, {261, 306}, {174, 306},
                {112, 306}, {99, 252}, {99, 252}});
    ExpectOnly(Details(*Shape(65, 0, 1), k360), FigureKind::Bezier,
               {{112, 126}, {99, 126}, {62, 162}, {62, 180}, {62, 252}, {99, 306}, {186, 306},
                {248, 306}, {261, 252}, {261, 252}});
}

TEST(SpadeToCarOutlines, PumpkinFaceIsSeparateFiguresInARotatedFrame)
{
    const auto figures = Outline(*Shape(64), kRotatedFrame);
    ASSERT_EQ(5u, figures.size());
    // A run of n joined Bezier curves takes 3n + 1 points, so 25 and 13 fit eight and four curves.
    // Of this first figure only the length is checked.
    EXPECT_EQ(25u, figures[0].points.size());
    EXPECT_EQ(13u, figures[1].points.size());
    ExpectFigures({figures[2], figures[3], figures[4]},
                  {{FigureKind::Polygon, {{302, 183}, {258, 175}, {259, 236}}},
                   {FigureKind::Polygon, {{237, 232}, {204, 226}, {207, 276}}},
                   {FigureKind::Polygon, {{159, 157}, {203, 165}, {182, 222}}}});
    EXPECT_EQ((Points{{129, 274}, {129, 274}, {145, 301}, {222, 315}, {266, 323}, {300, 316}, {300, 316},
                      {277, 325}, {273, 349}, {207, 337}, {141, 325}, {124, 298}, {129, 274}}),
              figures[1].points);
}
