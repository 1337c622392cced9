/*
 * Draws papers into a recording device context and checks the recorded shapes, pens and brushes.
 * Sheet coordinates are scaled to the target rectangle, here by a tenth, and then moved by the
 * offset if one is given. Labels become rectangles, discs become pairs of ellipses, and guide
 * marks and folds become lines.
 */
#include "paper_fixtures.h"

#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

namespace {

// The sheet of 2100 x 2970 drawn at a tenth of its size.
const RECT kRect{0, 0, 210, 297};

std::vector<CPoint> Corners(const CGdiRecord& r)
{
    return r.points;
}

} // namespace

TEST(PapierDraw, OutlinesOfAGridWithDottedPens)
{
    const CPapier p = LabelSheet3x2();
    CRecordingDC dc;
    // Added after scaling: slot 4 at (750, 1180) becomes (75, 118) and then (1075, 618).
    const POINT offset{1000, 500};
    p.Draw(&dc, &offset, &kRect, 0, FALSE, FALSE);

    EXPECT_TRUE(dc.RecordsOf(GdiOp::FillSolidRect).empty());
    const auto boxes = dc.RecordsOf(GdiOp::Rectangle);
    ASSERT_EQ(6u, boxes.size());
    // Slot 4 lies at (750, 1180) and is 600 x 900.
    EXPECT_EQ((std::vector<CPoint>{{1075, 618}, {1135, 708}}), Corners(boxes[4]));
    EXPECT_EQ(PS_DOT, boxes[4].pen.lopnStyle & PS_STYLE_MASK);
    EXPECT_EQ(1, boxes[4].pen.lopnWidth.x);
    EXPECT_EQ(RGB(0, 0, 0), boxes[4].pen.lopnColor);
    EXPECT_EQ(static_cast<UINT>(BS_NULL), boxes[4].brush.lbStyle);
}

TEST(PapierDraw, HighlightFillsMarginsAndGapsAndDrawsSolidBlue)
{
    const CPapier p = LabelSheet3x2();
    CRecordingDC dc;
    // The grid runs from (100, 200) to 100 + 3 x 600 + 2 x 50 = 2000 and 200 + 2 x 900 + 80 =
    // 2080, which gives the second fill its corners. It must come after the first fill, which
    // would otherwise cover it.
    p.Draw(&dc, nullptr, &kRect, 0, TRUE, FALSE);
    const auto fills = dc.RecordsOf(GdiOp::FillSolidRect);
    ASSERT_EQ(2u, fills.size());
    // The whole rectangle (the grid starts inside the margins), then the grid with its gaps.
    EXPECT_EQ((std::vector<CPoint>{{0, 0}, {210, 297}}), Corners(fills[0]));
    EXPECT_EQ(RGB(0, 255, 0), fills[0].param);
    EXPECT_EQ((std::vector<CPoint>{{10, 20}, {200, 208}}), Corners(fills[1]));
    EXPECT_EQ(RGB(255, 0, 255), fills[1].param);
    const auto boxes = dc.RecordsOf(GdiOp::Rectangle);
    ASSERT_EQ(6u, boxes.size());
    EXPECT_EQ(PS_SOLID, boxes[0].pen.lopnStyle & PS_STYLE_MASK);
    EXPECT_EQ(2, boxes[0].pen.lopnWidth.x);
    EXPECT_EQ(RGB(0, 0, 255), boxes[0].pen.lopnColor);
    EXPECT_EQ(RGB(255, 255, 255), boxes[0].brush.lbColor);
}

TEST(PapierDraw, DiscsWithTheirHolesMarksAndFold)
{
    CPapier p = LabelSheet3x2();
    PaperZone& z = p.zones[0];
    z.forme = PAPER_ELEMENT_DISC;
    z.taillex = z.tailley = 1170;
    z.rondx = z.rondy = 410;
    // No columns or rows: the discs stand at their own listed positions instead of in a grid.
    z.elementx = z.elementy = 0;
    z.nbPosElement = 2;
    z.PosElementX[0] = 460, z.PosElementY[0] = 200;
    z.PosElementX[1] = 460, z.PosElementY[1] = 1600;
    z.nbReperes = 2;
    z.dirRepere[0] = 0, z.RepereY[0] = 1000; // horizontal, across the whole sheet
    z.dirRepere[1] = 1, z.RepereX[1] = 500;
    p.pli = 2;
    CRecordingDC dc;
    p.Draw(&dc, nullptr, &kRect, -1, FALSE, FALSE);

    const auto ellipses = dc.RecordsOf(GdiOp::Ellipse);
    // Each disc is followed by its hole, so records 0 and 1 belong to the first disc.
    ASSERT_EQ(4u, ellipses.size());
    EXPECT_EQ((std::vector<CPoint>{{46, 20}, {163, 137}}), Corners(ellipses[0]));
    // The hole centred in the disc: centre (1045, 785), half size 205.
    EXPECT_EQ((std::vector<CPoint>{{84, 58}, {125, 99}}), Corners(ellipses[1]));

    const auto lines = dc.RecordsOf(GdiOp::LineTo);
    const auto moves = dc.RecordsOf(GdiOp::MoveTo);
    // Two guide marks, then the fold. Half of 297 is 148.5, which is rounded up to 149.
    ASSERT_EQ(3u, lines.size());
    ASSERT_EQ(3u, moves.size());
    EXPECT_EQ(CPoint(0, 100), moves[0].points[0]);
    EXPECT_EQ(CPoint(210, 100), lines[0].points.back());
    EXPECT_EQ(RGB(224, 224, 224), lines[0].pen.lopnColor);
    EXPECT_EQ(CPoint(50, 0), moves[1].points[0]);
    EXPECT_EQ(CPoint(50, 297), lines[1].points.back());
    // The fold across the height: a horizontal line through the middle.
    EXPECT_EQ(CPoint(0, 149), moves[2].points[0]);
    EXPECT_EQ(CPoint(210, 149), lines[2].points.back());
}

TEST(PapierDraw, LandscapeTransposesTheSheet)
{
    const CPapier p = LabelSheet3x2();
    CRecordingDC dc;
    const RECT rect{0, 0, 210, 297};
    // Both position and size swap axes: (750, 200) becomes (20, 75), and 600 x 900 becomes 90 wide
    // and 60 high.
    p.Draw(&dc, nullptr, &rect, 0, FALSE, TRUE);
    const auto boxes = dc.RecordsOf(GdiOp::Rectangle);
    ASSERT_EQ(6u, boxes.size());
    // Slot 1 at (750, 200): x runs down, y across.
    EXPECT_EQ((std::vector<CPoint>{{20, 75}, {110, 135}}), Corners(boxes[1]));
}

TEST(PapierDraw, RestoresThePenAndBrushOfTheCaller)
{
    const CPapier p = FoldedCard(1);
    CRecordingDC dc;
    CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    // Highlighting makes Draw select its own pen and brush, so the caller's must be selected again
    // before it returns.
    p.Draw(&dc, nullptr, &kRect, 0, TRUE, FALSE);
    EXPECT_EQ(&pen, dc.GetCurrentPen());
    EXPECT_EQ(&brush, dc.GetCurrentBrush());
    EXPECT_EQ(1u, dc.RecordsOf(GdiOp::LineTo).size()); // the fold
    EXPECT_TRUE(dc.RecordsOf(GdiOp::FillSolidRect).empty()); // borderless, no gaps
}
