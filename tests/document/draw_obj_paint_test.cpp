/*
 * Draws an object's tracker and its drag outline and checks what reached the device. The first two
 * tests read back the polygons logged by a recording DC, which is cleared between steps so that
 * each step counts only its own calls. The last one paints into a real bitmap and samples pixels,
 * because there the place and size of the handle images matter.
 */
#include "test_object.h"

#include "document/handle_images.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

namespace {

const SIZE kOne{1, 1};
const POINT kOrigin{0, 0};

} // namespace

TEST(CDrawObjPaint, TrackerFrameIsADottedInvertingPolygonAtDevicePoints)
{
    CRecordingDC dc;
    TestObj obj(CRect(100, 100, 300, 200));
    const SIZE num{2, 2}, den{1, 1};
    const POINT offset{10, 20};
    const int rop = dc.GetROP2();
    obj.DrawTracker(&dc, 1, &num, &den, &offset);
    const auto polygons = dc.RecordsOf(GdiOp::Polygon);
    ASSERT_EQ(1u, polygons.size());
    // Each point is scaled by num / den and then shifted by the offset: x = 100 * 2 / 1 + 10 =
    // 210, y = 200 * 2 / 1 + 20 = 420.
    const std::vector<CPoint> expected = {{210, 220}, {610, 220}, {610, 420}, {210, 420}};
    EXPECT_EQ(expected, polygons[0].points);
    // With this mode a second drawing of the same polygon restores the pixels, so the frame can be
    // removed without a repaint.
    EXPECT_EQ(R2_NOTXORPEN, polygons[0].rop2);
    EXPECT_EQ(UINT(PS_DOT), polygons[0].pen.lopnStyle);
    EXPECT_EQ(1, polygons[0].pen.lopnWidth.x);
    EXPECT_EQ(RGB(0, 0, 0), polygons[0].pen.lopnColor);
    // The caller's drawing mode must come back, or whatever is drawn next on the DC would invert
    // too.
    EXPECT_EQ(rop, dc.GetROP2());

    dc.Clear();
    obj.editing = TRUE;
    obj.DrawTracker(&dc, 2, &kOne, &kOne, &kOrigin);
    const auto editing = dc.RecordsOf(GdiOp::Polygon);
    ASSERT_EQ(1u, editing.size());
    EXPECT_EQ(UINT(PS_SOLID), editing[0].pen.lopnStyle);
    EXPECT_EQ(3, editing[0].pen.lopnWidth.x);
    EXPECT_EQ(RGB(0x80, 0x80, 0x80), editing[0].pen.lopnColor);

    dc.Clear();
    // State 0 draws nothing, even though the object is still marked as editing.
    obj.DrawTracker(&dc, 0, &kOne, &kOne, &kOrigin);
    EXPECT_TRUE(dc.Records().empty());
}

TEST(CDrawObjPaint, DragOutlineErasesTheOneMarkedShown)
{
    CRecordingDC dc;
    TestObj obj(CRect(0, 0, 100, 50));
    const POINT first[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    const POINT second[4] = {{0, 0}, {120, 0}, {120, 60}, {0, 60}};
    obj.SetDragOutline(TRUE);
    EXPECT_TRUE(obj.IsDragOutline());
    obj.DrawDragOutline(&dc, first);
    ASSERT_EQ(1u, dc.RecordsOf(GdiOp::Polygon).size());
    const CGdiRecord drawn = dc.RecordsOf(GdiOp::Polygon)[0];
    EXPECT_EQ(R2_NOTXORPEN, drawn.rop2);
    EXPECT_EQ(UINT(PS_DOT), drawn.pen.lopnStyle);
    EXPECT_EQ(RGB(255, 255, 255), drawn.pen.lopnColor);
    // Polygon fills its inside with the current brush; a null brush keeps the outline from
    // touching the content.
    EXPECT_EQ(UINT(BS_NULL), drawn.brush.lbStyle);

    obj.SetDragOutline(FALSE); // marks the outline shown
    dc.Clear();
    obj.DrawDragOutline(&dc, second);
    const auto both = dc.RecordsOf(GdiOp::Polygon);
    // The object remembers the points it drew last, so one call now yields two polygons: first the
    // old one, then the new one.
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ(CPoint(100, 50), both[0].points[2]); // the old one, erased
    EXPECT_EQ(CPoint(120, 60), both[1].points[2]);
    EXPECT_EQ(R2_COPYPEN, dc.GetROP2());
}

TEST(CDrawObjPaint, HandleImagesAreCentredOnTheHandles)
{
    // Corner images red, edge images green, rotation image blue; the canvas white.
    g_bmpHandleCorner.Create(10, 10, 24);
    g_bmpHandleCorner.Fill(RGB(255, 0, 0), 255);
    g_bmpHandleEdge.Create(10, 10, 24);
    g_bmpHandleEdge.Fill(RGB(0, 255, 0), 255);
    g_bmpHandleRotate.Create(16, 16, 24);
    g_bmpHandleRotate.Fill(RGB(0, 0, 255), 255);
    CDibBitmap canvas(200, 120, 24);
    canvas.Fill(RGB(255, 255, 255), 255);
    CDC* dc = canvas.GetMemoryDC();
    TestObj obj(CRect(20, 20, 120, 80));
    const POINT origin{0, 0};
    obj.DrawTracker(dc, 1, &kOne, &kOne, &origin);
    EXPECT_EQ(RGB(255, 0, 0), dc->GetPixel(16, 16));  // TL, from (15, 15) to (25, 25)
    EXPECT_EQ(RGB(255, 0, 0), dc->GetPixel(123, 83)); // BR
    EXPECT_EQ(RGB(0, 255, 0), dc->GetPixel(70, 17));  // middle of the top edge
    // 146 lies within 140 - 8 to 140 + 8 but outside the reach of a 10 pixel image, so it also
    // proves the larger size.
    EXPECT_EQ(RGB(0, 0, 255), dc->GetPixel(146, 50)); // rotation handle at (140, 50), 16 pixels
    EXPECT_EQ(RGB(255, 255, 255), dc->GetPixel(70, 50));
    canvas.ReleaseMemoryDC();
    // The images are globals and would otherwise stay loaded for later tests in the same process.
    g_bmpHandleCorner.Destroy();
    g_bmpHandleEdge.Destroy();
    g_bmpHandleRotate.Destroy();
}
