/*
 * Checks types 47 and 49 against literal pixel coordinates, so a change in rounding shows up as a
 * vertex one pixel off. Each test builds a shape, collects the figures it emits on a frame and
 * compares them with the expected list. A flip exchanges the corners the shape is measured from
 * but leaves the order of its vertices alone, so the mirrored lists can be read against the plain
 * ones entry by entry.
 */
#include "figure_expectations.h"

TEST(HouseToBadgeOutlines, HouseInSquareRotatedAndMirroredFrames)
{
    ExpectOnly(Outline(*Shape(47), k360), FigureKind::Polygon,
               {{0, 156}, {180, 0}, {290, 96}, {290, 48}, {310, 48}, {310, 120}, {360, 156}, {330, 156},
                {330, 360}, {30, 360}, {30, 156}});
    // On the slanted top edge the peak is the midpoint of (100, 50) and (395, 102): 495 / 2
    // truncates to 247 and 152 / 2 is 76.
    ExpectOnly(Outline(*Shape(47), kRotatedFrame), FigureKind::Polygon,
               {{77, 178}, {247, 76}, {324, 171}, {331, 131}, {347, 134}, {337, 193}, {372, 230},
                {348, 226}, {319, 393}, {72, 349}, {101, 182}});
    // Every fraction of 360 lands on a whole pixel, so the mirror is exact.
    ExpectOnly(Outline(*Shape(47, 0, 1), k360), FigureKind::Polygon,
               {{360, 156}, {180, 0}, {70, 96}, {70, 48}, {50, 48}, {50, 120}, {0, 156}, {30, 156},
                {30, 360}, {330, 360}, {330, 156}});
}

TEST(HouseToBadgeOutlines, RoofPeakTruncatesTheSameWayMirrored)
{
    // Half of 361 is 180.5, so the peak has to be rounded. Truncating the sum of the ends gives
    // 180 from either side, while stepping back from 361 by a truncated half would give 181 when
    // mirrored.
    const TestFrame odd{{{0, 0}, {361, 0}, {361, 361}, {0, 361}}};
    for (BOOL h : {0, 1}) {
        const auto figures = Outline(*Shape(47, 0, h), odd);
        ASSERT_EQ(1u, figures.size());
        EXPECT_EQ((POINT{180, 0}), figures[0].points[1]) << "flipH " << h;
    }
}

TEST(HouseToBadgeOutlines, FlameInnerStrokesPlainAndUpsideDown)
{
    ExpectFigures(Details(*Shape(49), k360),
                  {{FigureKind::Bezier, {{220, 220}, {240, 220}, {240, 290}, {240, 300}, {240, 330}, {200, 350},
                                         {180, 350}, {160, 350}, {100, 330}, {100, 300}, {100, 290}, {100, 270},
                                         {120, 270}, {120, 290}, {140, 290}, {160, 290}, {180, 290}, {220, 270},
                                         {220, 220}}},
                   {FigureKind::Bezier, {{180, 310}, {160, 320}, {160, 330}, {180, 340}, {200, 330}, {200, 320},
                                         {180, 310}}}});
    // Every y becomes 360 - y and x stays, so the first point (220, 220) turns into (220, 140).
    ExpectFigures(Details(*Shape(49, 1, 0), k360),
                  {{FigureKind::Bezier, {{220, 140}, {240, 140}, {240, 70}, {240, 60}, {240, 30}, {200, 10},
                                         {180, 10}, {160, 10}, {100, 30}, {100, 60}, {100, 70}, {100, 90},
                                         {120, 90}, {120, 70}, {140, 70}, {160, 70}, {180, 70}, {220, 90},
                                         {220, 140}}},
                   {FigureKind::Bezier, {{180, 50}, {160, 40}, {160, 30}, {180, 20}, {200, 30}, {200, 40},
                                         {180, 50}}}});
}
