/*
 * Draws into a CRecordingDC and checks the log it keeps instead of looking at pixels. A record
 * holds the operation, its points and the pen, brush and mix mode in force at the call, so each
 * test sets the state first, draws, then reads back. RecordsOf picks out one operation, while
 * Records() gives the whole log in call order.
 */
#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

TEST(RecordingDC, LogsPointsWithThePenAndBrushSelected)
{
    CRecordingDC dc;
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CBrush brush(RGB(10, 20, 30));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    const POINT tri[] = {{0, 0}, {10, 0}, {5, 8}};
    dc.Polygon(tri, 3);
    // Selected after the polygon was drawn: its record must keep the earlier brush, and the
    // rectangle's must show BS_NULL.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(1, 2, 3, 4);
    dc.MoveTo(7, 7);
    dc.LineTo(9, 9);

    const auto polys = dc.RecordsOf(GdiOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].points, (std::vector<CPoint>{{0, 0}, {10, 0}, {5, 8}}));
    EXPECT_EQ(polys[0].pen.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(polys[0].brush.lbColor, RGB(10, 20, 30));
    EXPECT_EQ(polys[0].brushObject, &brush);

    const auto rects = dc.RecordsOf(GdiOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].points, (std::vector<CPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(rects[0].brush.lbStyle, static_cast<UINT>(BS_NULL));

    const auto lines = dc.RecordsOf(GdiOp::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    // The start comes from MoveTo, so a LineTo record describes the whole segment by itself.
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{7, 7}, {9, 9}}));
}

TEST(RecordingDC, MarksCallsMadeInsideAPath)
{
    CRecordingDC dc;
    dc.BeginPath();
    dc.Ellipse(0, 0, 10, 10);
    dc.EndPath();
    dc.SetROP2(R2_NOTXORPEN);
    dc.StrokePath();
    const auto e = dc.RecordsOf(GdiOp::Ellipse);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e[0].inPath);
    const auto s = dc.RecordsOf(GdiOp::StrokePath);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].inPath);
    EXPECT_EQ(s[0].rop2, R2_NOTXORPEN);
    // The ellipse is held as four Bézier curves: one starting point plus 4 * 3 further points
    // makes 13.
    EXPECT_EQ(s[0].points.size(), 13u);
}

TEST(RecordingDC, KeepsClipStateAndDeviceSize)
{
    CRecordingDC dc(300, 200);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 300);
    dc.IntersectClipRect(10, 10, 50, 50);
    RECT box;
    dc.GetClipBox(&box);
    EXPECT_EQ(CRect(box), CRect(10, 10, 50, 50));
    EXPECT_FALSE(dc.PtVisible(5, 5));
}

TEST(RecordingDC, LogsRegionFillsWithTheirRectanglesAndBrush)
{
    CRecordingDC dc;
    CBrush selected(RGB(1, 2, 3));
    CBrush given(RGB(4, 5, 6));
    dc.SelectObject(&selected);
    CRgn region;
    region.CreateRectRgn(1, 2, 5, 6);
    CRgn other;
    other.CreateRectRgn(10, 10, 12, 12);
    // The two rectangles do not touch, so the union keeps both, and each gives two corners to the
    // logged points.
    region.CombineRgn(&region, &other, RGN_OR);

    EXPECT_TRUE(dc.FillRgn(&region, &given));
    EXPECT_TRUE(dc.PaintRgn(&region));
    EXPECT_TRUE(dc.FrameRgn(&region, &given, 2, 3));
    // A region never created, a null brush and a null region are all refused and must leave no
    // record, hence three records below.
    CRgn none;
    EXPECT_FALSE(dc.FillRgn(&none, &given));
    EXPECT_FALSE(dc.FrameRgn(&region, nullptr, 1, 1));
    EXPECT_FALSE(dc.PaintRgn(nullptr));

    ASSERT_EQ(dc.Records().size(), 3u);
    const std::vector<CPoint> corners{{1, 2}, {5, 6}, {10, 10}, {12, 12}};
    const CGdiRecord& fill = dc.Records()[0];
    EXPECT_EQ(fill.op, GdiOp::FillRgn);
    EXPECT_EQ(fill.points, corners);
    EXPECT_EQ(fill.brushObject, &given);
    EXPECT_EQ(fill.brush.lbColor, RGB(4, 5, 6));

    const CGdiRecord& paint = dc.Records()[1];
    EXPECT_EQ(paint.op, GdiOp::PaintRgn);
    EXPECT_EQ(paint.points, corners);
    EXPECT_EQ(paint.brushObject, &selected);

    const CGdiRecord& frame = dc.Records()[2];
    EXPECT_EQ(frame.op, GdiOp::FrameRgn);
    std::vector<CPoint> framed = corners;
    // The frame's width and height follow the corners as one last point.
    framed.push_back({2, 3});
    EXPECT_EQ(frame.points, framed);
    EXPECT_EQ(frame.brushObject, &given);
}
