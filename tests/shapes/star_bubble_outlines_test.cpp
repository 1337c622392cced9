#include "figure_expectations.h"

TEST(StarAndBubbleOutlines, RectangularBubblePlainAndMirrored)
{
    // 5/7 of 50 rounds to 36 and 3/7 of 100 to 43, while 1/7 truncates to 14; mirrored, each
    // is measured from the other end.
    ExpectOnly(Outline(*Adjusted(27, 40, 0), k100x50), FigureKind::Polygon,
               {{0, 0}, {100, 0}, {100, 36}, {43, 36}, {20, 50}, {14, 36}, {0, 36}});
    ExpectOnly(Outline(*Adjusted(27, 40, 0, 0, 1), k100x50), FigureKind::Polygon,
               {{100, 0}, {0, 0}, {0, 36}, {57, 36}, {80, 50}, {86, 36}, {100, 36}});
}

TEST(StarAndBubbleOutlines, BubblePointerTipRunsAlongTheWorkingBottomEdge)
{
    struct Case { int type; BOOL v, h; int adjX; POINT tip; };
    const Case cases[] = {
        {26, 0, 0, 0, {0, 50}}, {26, 0, 0, 200, {100, 50}}, {26, 0, 1, 0, {100, 50}},
        {26, 1, 0, 200, {100, 0}}, {28, 0, 0, 0, {0, 50}}, {28, 0, 0, 200, {100, 50}},
        {28, 0, 1, 200, {0, 50}}, {28, 1, 0, 0, {0, 0}}, {27, 0, 0, 0, {0, 50}},
        {27, 0, 0, 200, {100, 50}}, {27, 1, 1, 0, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " flips " << c.v << c.h << " adjX " << c.adjX);
        const auto figures = Outline(*Adjusted(c.type, c.adjX, 0, c.v, c.h), k100x50);
        ASSERT_EQ(1u, figures.size());
        const Points& p = figures[0].points;
        if (c.type == 27) {
            EXPECT_EQ(c.tip, p[4]);
        } else {
            // The straight segments into and out of the tip: three coinciding points.
            ASSERT_EQ(19u, p.size());
            EXPECT_EQ((Points{c.tip, c.tip, c.tip}), Points(p.begin() + 8, p.begin() + 11));
        }
    }
}

TEST(StarAndBubbleOutlines, FourPointedStarAndHexagon)
{
    ExpectOnly(Outline(*Adjusted(31, 70, 70), k100x100), FigureKind::Polygon,
               {{50, 0}, {65, 35}, {100, 50}, {65, 65}, {50, 100}, {35, 65}, {0, 50}, {35, 35}});
    // At 100, 100 every inner vertex is the centre.
    ExpectOnly(Outline(*Adjusted(31, 100, 100), k100x100), FigureKind::Polygon,
               {{50, 0}, {50, 50}, {100, 50}, {50, 50}, {50, 100}, {50, 50}, {0, 50}, {50, 50}});
    // The hexagon draws the star's outline with its own defaults 45, 0: the inner vertices stay
    // on the top and bottom edges (22.5 rounds away from zero from either end).
    const auto hexagon = Shape(40);
    ASSERT_EQ(45, hexagon->adjustX);
    ASSERT_EQ(0, hexagon->adjustY);
    ExpectOnly(Outline(*hexagon, k100x50), FigureKind::Polygon,
               {{50, 0}, {77, 0}, {100, 25}, {77, 50}, {50, 50}, {23, 50}, {0, 25}, {23, 0}});
}

TEST(StarAndBubbleOutlines, TurnedUpSheetAndItsFlap)
{
    ExpectOnly(Outline(*Adjusted(32, 50, 50), k100x100), FigureKind::Polygon,
               {{0, 0}, {100, 0}, {100, 75}, {72, 100}, {0, 100}});
    const auto flap = Details(*Adjusted(32, 50, 50), k100x100);
    ASSERT_EQ(2u, flap.size());
    EXPECT_EQ(static_cast<int>(FigureKind::Polyline), static_cast<int>(flap[0].kind));
    EXPECT_EQ((Points{{72, 100}, {75, 75}}), flap[0].points);
    EXPECT_EQ((Points{{75, 75}, {75, 85}, {100, 75}, {100, 75}, {100, 75}, {75, 85}, {75, 75}}), flap[1].points);

    // adjX 195 puts the bottom cut on D.
    ExpectOnly(Outline(*Adjusted(32, 195, 50), k100x100), FigureKind::Polygon,
               {{0, 0}, {100, 0}, {100, 75}, {0, 100}, {0, 100}});
    // Below 20, adjY - 20 is negative and the flap's control points lie beyond C.
    const auto low = Details(*Adjusted(32, 50, 10), k100x100);
    ASSERT_EQ(2u, low.size());
    EXPECT_EQ((Points{{75, 95}, {75, 105}, {100, 95}, {100, 95}, {100, 95}, {75, 105}, {75, 95}}), low[1].points);
}

TEST(StarAndBubbleOutlines, HeartInARotatedFrame)
{
    ExpectOnly(Outline(*Shape(25), kRotatedFrame), FigureKind::Bezier,
               {{173, 63}, {211, 70}, {241, 112}, {234, 149}, {241, 112}, {284, 83}, {321, 89},
                {358, 96}, {389, 138}, {382, 175}, {369, 249}, {195, 371}, {195, 371}, {195, 371},
                {74, 197}, {87, 123}, {94, 86}, {136, 56}, {173, 63}});
    // A half turn: the heart hangs from the old bottom edge.
    ExpectOnly(Outline(*Shape(25, 1, 1), kRotatedFrame), FigureKind::Bezier,
               {{270, 384}, {232, 377}, {201, 335}, {208, 298}, {201, 335}, {159, 364}, {122, 358},
                {85, 351}, {54, 309}, {61, 272}, {74, 197}, {247, 76}, {247, 76}, {247, 76},
                {369, 249}, {356, 324}, {349, 361}, {307, 391}, {270, 384}});
}
