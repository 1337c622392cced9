/*
 * Checks the point chains of ellipse-based figures, types 67 and 58, against exact integer
 * coordinates. An ellipse is a Bezier chain of 13 points: a start point followed by four curves of
 * three points, ending where it began. The ring is tried at its default and at both extremes of
 * its adjust values, the footprint in a rotated frame with and without the left-right flip. Since
 * the comparisons are exact, a change in how a coordinate is rounded fails these tests even when
 * the drawing looks the same.
 */
#include "figure_expectations.h"

namespace {

// Starts at the middle of the left side and goes over the top. Control points lie at 0.45 of a
// half side from the corner and are truncated: 0.45 * 25 = 11.25 gives 11, 0.45 * 50 = 22.5 gives
// 22.
const Points kFrameEllipse = {{0, 25}, {0, 11}, {22, 0}, {50, 0}, {77, 0}, {100, 11}, {100, 25},
                              {100, 38}, {77, 50}, {50, 50}, {22, 50}, {0, 38}, {0, 25}};

}  // namespace

TEST(EllipseFigureOutlines, RingInsetByItsAdjustValues)
{
    // 15/200 of 100 x 50 insets the inner frame by 8 and 4 (7.5 and 3.75 rounded).
    ExpectFigures(Outline(*Shape(67), k100x50),
                  {{FigureKind::Bezier, kFrameEllipse},
                   {FigureKind::Bezier, {{8, 25}, {8, 13}, {26, 4}, {50, 4}, {73, 4}, {92, 13}, {92, 25},
                                         {92, 36}, {73, 46}, {50, 46}, {26, 46}, {8, 36}, {8, 25}}}});
    // At 0 the two ellipses coincide and the even-odd fill leaves nothing; at 100 the hole
    // shrinks to the centre.
    ExpectFigures(Outline(*Adjusted(67, 0, 0), k100x50),
                  {{FigureKind::Bezier, kFrameEllipse}, {FigureKind::Bezier, kFrameEllipse}});
    // 100/200 of the frame is 50 and 25, so the inner frame has no size left and its 13 points
    // fall together on the centre.
    ExpectFigures(Outline(*Adjusted(67, 100, 100), k100x50),
                  {{FigureKind::Bezier, kFrameEllipse}, {FigureKind::Bezier, Points(13, POINT{50, 25})}});
}

TEST(EllipseFigureOutlines, FootprintInARotatedFrameAndMirrored)
{
    // The sole and the first toe, an ellipse embedded in A, AB(9/33), and two grid points.
    for (BOOL h : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "flipH " << h);
        const auto figures = Outline(*Shape(58, 0, h), kRotatedFrame);
        // The sole plus five toes. The toes are checked for kind and length, and the first one
        // also for its exact points.
        ASSERT_EQ(6u, figures.size());
        for (std::size_t i = 1; i < figures.size(); ++i) {
            EXPECT_EQ(static_cast<int>(FigureKind::Bezier), static_cast<int>(figures[i].kind));
            EXPECT_EQ(13u, figures[i].points.size());
        }
        // The frame is rotated, so the mirrored points can't be had by subtracting x from a width;
        // the flip runs along the frame's own sides and changes y as well. Both lists hold 22
        // points, a start and seven curves, and return to their first point.
        const Points sole = h ? Points{{262, 125}, {199, 114}, {112, 133}, {110, 145}, {106, 167}, {105, 285},
                                       {105, 285}, {98, 325}, {128, 359}, {182, 369}, {236, 378}, {257, 364},
                                       {263, 330}, {268, 302}, {234, 284}, {240, 250}, {244, 227}, {342, 192},
                                       {346, 170}, {348, 158}, {324, 136}, {262, 125}}
                              : Points{{217, 117}, {280, 128}, {355, 177}, {353, 189}, {349, 211}, {310, 321},
                                       {310, 321}, {303, 361}, {263, 383}, {209, 373}, {155, 364}, {140, 344},
                                       {146, 310}, {151, 282}, {189, 276}, {195, 242}, {199, 219}, {119, 152},
                                       {123, 130}, {125, 118}, {155, 106}, {217, 117}};
        const Points toe = h ? Points{{390, 130}, {392, 114}, {377, 98}, {355, 95}, {333, 91}, {312, 100},
                                      {310, 116}, {307, 131}, {323, 148}, {345, 152}, {367, 155}, {387, 145},
                                      {390, 130}}
                             : Points{{95, 78}, {97, 62}, {118, 53}, {140, 57}, {162, 60}, {177, 76}, {175, 92},
                                      {172, 107}, {152, 117}, {130, 114}, {108, 110}, {92, 93}, {95, 78}};
        EXPECT_EQ(sole, figures[0].points);
        EXPECT_EQ(toe, figures[1].points);
    }
}
