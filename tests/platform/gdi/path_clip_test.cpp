/*
 * Checks how a DC collects paths, turns them into fills, clips and regions, and combines clips and
 * regions with each other. Drawing calls between BeginPath and EndPath add points instead of
 * painting; a later FillPath, SelectClipPath or CreateFromPath takes the finished path and uses it
 * up. Clip and path are both part of the state that SaveDC and RestoreDC carry. Path structure is
 * read back through a CRecordingDC, while clips and fills are judged by the pixels of a Canvas.
 */
#include "canvas.h"

#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

TEST(Paths, GetPathGivesLogicalPointsAndTypes)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    // Two device units per logical one: points handed back in device units would read 100 and 80
    // below instead of 50 and 40.
    dc.SetViewportExt(200, 200);
    dc.BeginPath();
    dc.MoveTo(10, 10);
    dc.LineTo(50, 10);
    dc.LineTo(50, 40);
    dc.CloseFigure();
    dc.Ellipse(0, 0, 40, 20);
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);  // still open
    dc.EndPath();
    // Null buffers with a count of zero ask only for the number of points. CloseFigure flags the
    // third point without adding one; the ellipse is a start point and four Beziers of three
    // points each, indices 3 to 15.
    const int n = dc.GetPath(nullptr, nullptr, 0);
    ASSERT_EQ(n, 3 + 13);
    std::vector<POINT> pts(n);
    std::vector<BYTE> types(n);
    EXPECT_EQ(dc.GetPath(pts.data(), types.data(), n), n);
    EXPECT_EQ(types[0], PT_MOVETO);
    EXPECT_EQ(types[1], PT_LINETO);
    EXPECT_EQ(types[2], PT_LINETO | PT_CLOSEFIGURE);
    EXPECT_EQ(pts[1].x, 50);
    EXPECT_EQ(pts[2].y, 40);
    EXPECT_EQ(types[3], PT_MOVETO);
    EXPECT_EQ(types[4], PT_BEZIERTO);
    EXPECT_EQ(types[15], PT_BEZIERTO | PT_CLOSEFIGURE);
    // The ellipse starts at the middle of its right side (device right edge excluded).
    EXPECT_NEAR(pts[3].x, 40, 1);
    EXPECT_NEAR(pts[3].y, 10, 1);
}

TEST(Paths, FillAndStrokePathPaintAndConsumeThePath)
{
    Canvas c(20, 20);
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.BeginPath();
    c.dc.MoveTo(2, 2);
    c.dc.LineTo(18, 2);
    c.dc.LineTo(18, 18);
    c.dc.LineTo(2, 18);
    c.dc.EndPath();
    // Nothing is drawn while the path is built.
    EXPECT_EQ(c.At(10, 2), RGB(255, 255, 255));
    // The figure was left open at (2, 18); filling closes it, so the undrawn left side does not
    // matter.
    EXPECT_TRUE(c.dc.FillPath());
    EXPECT_EQ(c.At(10, 10), RGB(0, 0, 0));
    EXPECT_FALSE(c.dc.FillPath());  // used
    EXPECT_FALSE(c.dc.StrokePath());
}

// The clip of DIFF keeps what lies outside; RestoreDC brings the earlier clip back.
TEST(Clip, DiffClipPathAndRestore)
{
    Canvas c(30, 30);
    // Taken before the clip is set, so that restoring it removes the DIFF clip again.
    const int saved = c.dc.SaveDC();
    c.dc.BeginPath();
    c.dc.Rectangle(10, 10, 21, 21);
    c.dc.EndPath();
    EXPECT_TRUE(c.dc.SelectClipPath(RGN_DIFF));
    const RECT all{0, 0, 30, 30};
    c.dc.FillSolidRect(&all, RGB(0, 0, 0));
    EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(c.At(15, 15), RGB(255, 255, 255));
    c.dc.RestoreDC(saved);
    c.dc.FillSolidRect(&all, RGB(0, 255, 0));
    EXPECT_EQ(c.At(15, 15), RGB(0, 255, 0));
}

TEST(Clip, AndAndCopyClipPaths)
{
    Canvas c(40, 40);
    // A rectangle in a path leaves out its right and bottom device edge, so passing 21 puts the
    // clip's edge at 20. The path is used up by the selection, hence a new one for each call.
    auto clipRect = [&](int l, int t, int r, int b, int mode) {
        c.dc.BeginPath();
        c.dc.Rectangle(l, t, r, b);
        c.dc.EndPath();
        return c.dc.SelectClipPath(mode);
    };
    clipRect(0, 0, 21, 21, RGN_COPY);
    clipRect(10, 10, 31, 31, RGN_AND);
    const RECT all{0, 0, 40, 40};
    c.dc.FillSolidRect(&all, RGB(0, 0, 0));
    EXPECT_EQ(c.At(15, 15), RGB(0, 0, 0));
    EXPECT_EQ(c.At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(c.At(25, 25), RGB(255, 255, 255));
    RECT box;
    EXPECT_NE(c.dc.GetClipBox(&box), NULLREGION);
    // 0..20 and 10..30 overlap in 10..20.
    EXPECT_EQ(CRect(box), CRect(10, 10, 20, 20));
    // COPY ignores the clip in force; intersecting 30..40 with 10..20 would leave nothing to
    // paint.
    clipRect(30, 30, 41, 41, RGN_COPY);
    c.dc.FillSolidRect(&all, RGB(255, 0, 0));
    EXPECT_EQ(c.At(35, 35), RGB(255, 0, 0));
    EXPECT_EQ(c.At(15, 15), RGB(0, 0, 0));
    EXPECT_FALSE(c.dc.SelectClipPath(RGN_AND));  // no path
    c.dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(c.dc.PtVisible(1, 1));
}

TEST(Clip, ExcludeAndIntersectRects)
{
    Canvas c(20, 10);
    c.dc.IntersectClipRect(2, 0, 18, 10);
    c.dc.ExcludeClipRect(8, 0, 12, 10);
    const RECT all{0, 0, 20, 10};
    c.dc.FillSolidRect(&all, RGB(0, 0, 0));
    // Columns 2 to 17 without 8 to 11 leave two runs of six.
    EXPECT_EQ(c.Row(5, 0, 20), "..######....######..");
    EXPECT_FALSE(c.dc.PtVisible(9, 5));
    EXPECT_TRUE(c.dc.PtVisible(3, 5));
}

TEST(Regions, PointAndRectangleTests)
{
    CRgn rect, ellipse, both;
    rect.CreateRectRgn(0, 0, 10, 10);
    ellipse.CreateEllipticRgn(5, 5, 25, 15);
    EXPECT_TRUE(rect.PtInRegion(9, 9));
    EXPECT_FALSE(rect.PtInRegion(10, 9));  // right edge outside
    EXPECT_TRUE(ellipse.PtInRegion(15, 10));
    EXPECT_FALSE(ellipse.PtInRegion(5, 5));  // corner of its box
    // This rectangle overlaps the ellipse's box across but ends at row 3, above its top at 5.
    RECT r{20, 0, 30, 3};
    EXPECT_FALSE(ellipse.RectInRegion(&r));
    r = RECT{0, 0, 2, 2};
    EXPECT_TRUE(rect.RectInRegion(&r));
    // CombineRgn stores its result in a region that must already exist, so an empty one is created
    // first. The second call replaces the first result.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(both.CombineRgn(&rect, &ellipse, RGN_AND), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(9, 9));
    EXPECT_FALSE(both.PtInRegion(2, 2));
    EXPECT_EQ(both.CombineRgn(&rect, &ellipse, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(2, 2));
    EXPECT_FALSE(both.PtInRegion(9, 9));
    RECT box;
    rect.OffsetRgn(5, 0);
    rect.GetRgnBox(&box);
    EXPECT_EQ(CRect(box), CRect(5, 0, 15, 10));

    const POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    CRgn poly;
    poly.CreatePolygonRgn(tri, 3, ALTERNATE);
    // The slanted side runs where x + y = 20: (2, 2) adds up to 4 and lies inside, (15, 15) to 30
    // and lies outside.
    EXPECT_TRUE(poly.PtInRegion(2, 2));
    EXPECT_FALSE(poly.PtInRegion(15, 15));
}

TEST(Regions, SelectedAsClip)
{
    Canvas c(20, 20);
    CRgn r;
    r.CreateEllipticRgn(0, 0, 20, 20);
    EXPECT_EQ(c.dc.SelectClipRgn(&r), COMPLEXREGION);
    const RECT all{0, 0, 20, 20};
    c.dc.FillSolidRect(&all, RGB(0, 0, 0));
    EXPECT_EQ(c.At(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
}

TEST(Paths, RestoreDCBringsThePathBack)
{
    CRecordingDC dc;
    dc.BeginPath();
    dc.Rectangle(0, 0, 10, 10);
    dc.EndPath();
    const int saved = dc.SaveDC();
    dc.AbortPath();
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);
    dc.RestoreDC(saved);
    // Four corners; the closing side is a flag on the last point, not a fifth one.
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), 4);
}

TEST(Regions, FromPath)
{
    CRecordingDC dc;
    dc.BeginPath();
    dc.Ellipse(0, 0, 41, 21);
    dc.EndPath();
    CRgn r;
    // Building the region uses up the path, as the last check shows.
    ASSERT_TRUE(r.CreateFromPath(&dc));
    EXPECT_TRUE(r.PtInRegion(20, 10));
    EXPECT_FALSE(r.PtInRegion(1, 1));
    EXPECT_FALSE(dc.HasPath());
}

TEST(Paths, OnlyCallsFromTheCurrentPositionContinueAFigure)
{
    // Polyline, PolyBezier and Polygon ignore the current position: each starts a figure even
    // where the last one ended, so that a closed fill does not join them. LineTo and PolylineTo
    // go on from there.
    CRecordingDC dc;
    dc.BeginPath();
    const POINT first[2] = {{0, 10}, {70, 10}};
    const POINT second[2] = {{70, 10}, {70, 50}};
    dc.Polyline(first, 2);
    dc.Polyline(second, 2);
    const POINT curve[4] = {{70, 50}, {60, 60}, {40, 60}, {30, 50}};
    dc.PolyBezier(curve, 4);
    dc.MoveTo(0, 0);
    dc.LineTo(20, 0);
    // One point is enough, since PolylineTo draws from the current position (20, 0).
    const POINT more[1] = {{20, 20}};
    dc.PolylineTo(more, 1);
    dc.LineTo(0, 20);
    dc.EndPath();
    const int n = dc.GetPath(nullptr, nullptr, 0);
    ASSERT_EQ(n, 12);
    std::vector<POINT> pts(n);
    std::vector<BYTE> types(n);
    dc.GetPath(pts.data(), types.data(), n);
    // The second line and the curve start with PT_MOVETO although they begin exactly where the
    // figure before them ended. From MoveTo(0, 0) on, the three later points continue one figure.
    const std::vector<BYTE> expected = {PT_MOVETO, PT_LINETO, PT_MOVETO, PT_LINETO, PT_MOVETO, PT_BEZIERTO,
                                        PT_BEZIERTO, PT_BEZIERTO, PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO};
    EXPECT_EQ(expected, types);
}
