#include "outline_test_support.h"

#include "platform/gdi/gdi_objects.h"

#include <gtest/gtest.h>

TEST(CFormeDraw, OutlineGoesIntoAnOpenPathAsSeparateFigures)
{
    const auto face = Shape(21);
    CRecordingDC dc;
    ASSERT_TRUE(dc.BeginPath());
    EXPECT_EQ(TRUE, face->DrawOutline(&dc, k100x50.corners));
    const auto rect = Shape(3);
    EXPECT_EQ(TRUE, rect->DrawOutline(&dc, k100x50.corners));
    ASSERT_TRUE(dc.EndPath());
    for (const CGdiRecord& r : dc.Records())
        if (r.op == GdiOp::PolyBezier || r.op == GdiOp::Polygon) {
            EXPECT_TRUE(r.inPath);
        }

    const int n = dc.GetPath(nullptr, nullptr, 0);
    ASSERT_EQ(13 + 4, n);
    std::vector<POINT> points(n);
    std::vector<BYTE> types(n);
    ASSERT_EQ(n, dc.GetPath(points.data(), types.data(), n));
    // The chain is one figure starting with a move and not closed by the outline; the polygon a
    // second, closed figure.
    EXPECT_EQ(PT_MOVETO, types[0]);
    for (int i = 1; i < 13; ++i)
        EXPECT_EQ(PT_BEZIERTO, types[i]) << i;
    EXPECT_EQ((POINT{0, 25}), points[12]);
    EXPECT_EQ(PT_MOVETO, types[13]);
    EXPECT_EQ(PT_LINETO | PT_CLOSEFIGURE, types[16]);
}

TEST(CFormeDraw, FiguresUseTheSelectedPenAndBrush)
{
    CRecordingDC dc;
    CPen pen(PS_SOLID, 3, RGB(200, 0, 0));
    CBrush brush(RGB(0, 0, 200));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    const auto face = Shape(22);
    face->DrawOutline(&dc, k100x50.corners);
    face->DrawDetails(&dc, k100x50.corners);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    ASSERT_EQ(4u, dc.Records().size());  // outline, two eyes, mouth
    for (const CGdiRecord& r : dc.Records()) {
        EXPECT_EQ(&pen, r.penObject);
        EXPECT_EQ(&brush, r.brushObject);
    }
}

TEST(CFormeDraw, ResultIsThatOfTheLastDrawingCall)
{
    CRecordingDC dc;
    EXPECT_EQ(TRUE, Shape(2)->DrawOutline(&dc, k100x50.corners));
    EXPECT_EQ(TRUE, Shape(20)->DrawOutline(&dc, k100x50.corners));
    EXPECT_EQ(FALSE, Shape(46)->DrawOutline(&dc, k100x50.corners));
    // A type of several figures: the last of its three chains gives the result.
    const std::size_t before = dc.Records().size();
    EXPECT_EQ(TRUE, Shape(86)->DrawOutline(&dc, k100x50.corners));
    EXPECT_EQ(before + 3, dc.Records().size());
}

TEST(CFormeDraw, EllipseOnATemporaryRecord)
{
    // The editing view draws its own ellipses through a default record, with the frame of its
    // rectangle; no flips are applied.
    CRecordingDC dc;
    const POINT frame[4] = {{10, 20}, {110, 20}, {110, 70}, {10, 70}};
    EXPECT_EQ(TRUE, CForme().DrawEllipse(&dc, frame));
    ASSERT_EQ(1u, dc.Records().size());
    const CGdiRecord& r = dc.Records()[0];
    EXPECT_EQ(GdiOp::PolyBezier, r.op);
    ASSERT_EQ(13u, r.points.size());
    EXPECT_EQ(CPoint(10, 45), r.points[0]);
    EXPECT_EQ(CPoint(87, 20), r.points[4]);
    EXPECT_EQ(CPoint(10, 45), r.points[12]);
}
