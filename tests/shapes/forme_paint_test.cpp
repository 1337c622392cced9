/*
 * Checks how a shape and its shadow are painted, in two ways. A recording DC keeps the sequence of
 * GDI calls with the pen, brush and path state at each call, which shows the chosen route; a small
 * bitmap page shows the resulting pixels. The route depends on fill type and transparency: an
 * opaque solid fill paints the path directly, an opaque gradient is clipped to the path, and a
 * translucent fill is blended through that clip. The outline is stroked afterwards in a step of
 * its own. Several tests also check that the DC gets its tools and state back.
 */
#include "outline_test_support.h"

#include "document/style/draw_effect.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/gdi_objects.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// As numerator and denominator this gives zoom 1, so style sizes are pixels.
const SIZE kOne{1, 1};
// A 100 x 50 frame away from the origin, its rotation handle above it.
const POINT kFrame[5] = {{20, 30}, {120, 30}, {120, 80}, {20, 80}, {70, 10}};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fill, frame and shadow get different colours, so a recorded tool or a pixel tells which step
// produced it. Angle 270 puts the shadow straight below the shape.
std::unique_ptr<CDrawEffect> Style(int fillType, int transparency, int frameWidth = 1)
{
    auto s = std::make_unique<CDrawEffect>();
    s->m_nFillType = fillType;
    s->m_nTransparency = transparency;
    s->m_nFrameWidth = frameWidth;
    s->m_crFrame = RGB(0, 128, 0);
    s->m_crFill1 = kRed;
    s->m_crFill2 = kBlue;
    s->m_crShadow = RGB(90, 90, 90);
    s->m_nShadowDistance = 10;
    s->m_nShadowAngle = 270;
    s->m_nGradientDirection = GRADIENT_HORIZONTAL;
    return s;
}

std::vector<GdiOp> Ops(const CRecordingDC& dc)
{
    std::vector<GdiOp> ops;
    for (const CGdiRecord& r : dc.Records())
        ops.push_back(r.op);
    return ops;
}

// The DC has no saved state left over and no path open.
void ExpectBalanced(CDC& dc)
{
    // SaveDC returns the depth of the saved state, so 1 means that none was pending; RestoreDC
    // then takes this probe back. EndPath fails when no path is open.
    EXPECT_EQ(1, dc.SaveDC());
    dc.RestoreDC(-1);
    EXPECT_FALSE(dc.EndPath());
}

// Leaves 3 steps per channel for the rounding of a blend.
bool Near(COLORREF c, int r, int g, int b)
{
    return std::abs(GetRValue(c) - r) <= 3 && std::abs(GetGValue(c) - g) <= 3 && std::abs(GetBValue(c) - b) <= 3;
}

// Loose bounds, because pixels near the end of a gradient already hold a little of the other
// colour.
bool IsReddish(COLORREF c) { return GetRValue(c) > 200 && GetBValue(c) < 60; }
bool IsBluish(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60; }

// A white 24-bit page to paint on.
struct Page {
    // Large enough for kFrame, which ends at (120, 80), and a shadow 10 pixels below it.
    CDibBitmap dib{160, 110, 24};
    CDC* dc;
    Page()
    {
        dib.Fill(kWhite, 0);
        dc = dib.GetMemoryDC();
    }
    // The destructor body runs before the member dib is destroyed, so the DC is released while its
    // bitmap still exists.
    ~Page() { dib.ReleaseMemoryDC(); }
    COLORREF At(int x, int y) { return dc->GetPixel(x, y); }
};

}  // namespace

TEST(ShapePaint, ShadowOffsetFromDistanceAngleAndZoom)
{
    // The distance is scaled by num / den and split by the angle. The angle turns counterclockwise
    // while y grows downwards: 10 at 45 degrees gives (7.07, -7.07), kept as (7, -7).
    struct Case { int distance, angle; SIZE num, den; int dx, dy; };
    const Case cases[] = {
        {10, 45, kOne, kOne, 7, -7},
        {10, 180, kOne, kOne, -10, 0},  // sin 180 is a tiny positive value: truncated to 0
        {10, 90, kOne, kOne, 0, -10},
        {10, 270, kOne, kOne, 0, 10},
        {10, 135, kOne, kOne, -7, -7},
        {9, 0, {1, 1}, {2, 1}, 5, 0},   // 4.5 rounds away from zero
        {10, 0, {3, 1}, {1, 1}, 30, 0},
    };
    const auto shape = Shape(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " at " << c.angle);
        auto style = Style(FILL_SOLID, 255);
        style->m_nShadowDistance = c.distance;
        style->m_nShadowAngle = c.angle;
        // Filled and unfilled shadows must move alike and make the same calls; they differ in the
        // tools selected.
        for (bool filled : {true, false}) {
            CRecordingDC dc;
            if (filled)
                shape->DrawShadowFill(&dc, kFrame, style.get(), &c.num, &c.den);
            else
                shape->DrawShadowOutline(&dc, kFrame, style.get(), &c.num, &c.den);
            const auto polygons = dc.RecordsOf(GdiOp::Polygon);
            ASSERT_EQ(1u, polygons.size());
            EXPECT_TRUE(polygons[0].inPath);
            // Checking two opposite corners shows that the shape was moved and not resized.
            EXPECT_EQ(CPoint(20 + c.dx, 30 + c.dy), polygons[0].points[0]);
            EXPECT_EQ(CPoint(120 + c.dx, 80 + c.dy), polygons[0].points[2]);
            EXPECT_EQ((std::vector<GdiOp>{GdiOp::BeginPath, GdiOp::Polygon, GdiOp::EndPath, GdiOp::StrokeAndFillPath}),
                      Ops(dc));
        }
    }
}

TEST(ShapePaint, ShadowTools)
{
    const auto shape = Shape(6);
    // Passed as numerator 1 and denominator 3, that is zoom 1/3.
    const SIZE third{1, 1}, three{3, 1};
    struct Case { int frameWidth; int penStyle; int penWidth; };
    // Frame width 1 at zoom 1/3 scales to 0 and becomes 1; 6 scales to 2; no frame, no pen.
    for (const Case& c : {Case{1, PS_SOLID, 1}, Case{6, PS_SOLID, 2}, Case{0, PS_NULL, -1}}) {
        SCOPED_TRACE(c.frameWidth);
        auto style = Style(FILL_NONE, 255, c.frameWidth);
        CRecordingDC dc;
        // Remembered so that the loop can prove the caller's own objects are selected again after
        // the shadow is drawn.
        CPen* pen = dc.GetCurrentPen();
        CBrush* brush = dc.GetCurrentBrush();
        shape->DrawShadowOutline(&dc, kFrame, style.get(), &third, &three);
        const CGdiRecord& stroke = dc.Records().back();
        ASSERT_EQ(GdiOp::StrokeAndFillPath, stroke.op);
        EXPECT_EQ(UINT(c.penStyle), stroke.pen.lopnStyle);
        // The width -1 marks the case without a pen, where width and colour are not compared.
        if (c.penWidth > 0) {
            EXPECT_EQ(c.penWidth, stroke.pen.lopnWidth.x);
            EXPECT_EQ(RGB(90, 90, 90), stroke.pen.lopnColor);
        }
        EXPECT_EQ(UINT(BS_NULL), stroke.brush.lbStyle);
        EXPECT_EQ(pen, dc.GetCurrentPen());
        EXPECT_EQ(brush, dc.GetCurrentBrush());
        ExpectBalanced(dc);
    }

    auto style = Style(FILL_SOLID, 255);
    CRecordingDC dc;
    CBrush* brush = dc.GetCurrentBrush();
    shape->DrawShadowFill(&dc, kFrame, style.get(), &kOne, &kOne);
    const CGdiRecord& fill = dc.Records().back();
    // The style has a frame width of 1, yet a filled shadow takes no pen; its area is painted with
    // the brush alone.
    EXPECT_EQ(UINT(PS_NULL), fill.pen.lopnStyle);
    EXPECT_EQ(UINT(BS_SOLID), fill.brush.lbStyle);
    EXPECT_EQ(RGB(90, 90, 90), fill.brush.lbColor);
    EXPECT_EQ(brush, dc.GetCurrentBrush());
    ExpectBalanced(dc);
}

TEST(ShapePaint, OrderOfTheSteps)
{
    using enum GdiOp;
    struct Case {
        const char* what;
        int fillType, transparency;
        std::vector<GdiOp> ops;
    };
    // Only 255 counts as opaque, so 254 already takes the blending route. An unfilled shape stays
    // on the path route even at transparency 100, as there is no fill to blend. The closing
    // Polygon in each row is the outline.
    const Case cases[] = {
        {"opaque solid", FILL_SOLID, 255, {BeginPath, Polygon, EndPath, StrokeAndFillPath, Polygon}},
        {"unfilled", FILL_NONE, 100, {BeginPath, Polygon, EndPath, StrokeAndFillPath, Polygon}},
        {"opaque gradient", FILL_GRADIENT, 255,
         {BeginPath, Polygon, EndPath, SelectClipPath, GradientFill, StrokePath, Polygon}},
        {"translucent solid", FILL_SOLID, 254, {BeginPath, Polygon, EndPath, SelectClipPath, AlphaBlend, Polygon}},
        {"translucent gradient", FILL_GRADIENT_SWAPPED, 128,
         {BeginPath, Polygon, EndPath, SelectClipPath, AlphaBlend, Polygon}},
    };
    const auto shape = Shape(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto style = Style(c.fillType, c.transparency);
        CRecordingDC dc;
        shape->Draw(&dc, kFrame, style.get(), &kOne, &kOne, FALSE);
        EXPECT_EQ(c.ops, Ops(dc));
        // The last call draws the outline outside any path and with a null brush; a solid brush
        // here would paint over the fill just made.
        const CGdiRecord& stroke = dc.Records().back();
        EXPECT_FALSE(stroke.inPath);
        EXPECT_EQ(UINT(BS_NULL), stroke.brush.lbStyle);
        EXPECT_EQ(RGB(0, 128, 0), stroke.pen.lopnColor);
        for (const CGdiRecord& r : dc.Records()) {
            if (r.op == SelectClipPath) {
                // RGN_AND intersects with the clip already set, so a shape can't paint outside a
                // region its caller chose.
                EXPECT_EQ(DWORD(RGN_AND), r.param);
            }
            if (r.op == AlphaBlend) {
                // The bitmap over the frame's bounding box at the transparency as constant alpha.
                EXPECT_EQ(DWORD(c.transparency) << 8, r.param);
                EXPECT_EQ(CPoint(20, 30), r.points[0]);
                EXPECT_EQ(CPoint(120, 80), r.points[1]);
                const CPoint source = r.points[3];
                // One pixel stretched over the box is enough for a single colour, while a gradient
                // needs a bitmap of the full 100 x 50.
                EXPECT_EQ(c.fillType == FILL_SOLID ? CPoint(1, 1) : CPoint(100, 50), source);
            }
            if (r.op == StrokeAndFillPath && c.fillType == FILL_SOLID) {
                EXPECT_EQ(kRed, r.brush.lbColor);
            }
        }
        // The clip path has to be undone as well; a saved state left behind would show up here.
        ExpectBalanced(dc);
    }
}

TEST(ShapePaint, TransparencyIsTheLowByte)
{
    // 256 is not 255: the translucent route, with alpha 0.
    auto style = Style(FILL_SOLID, 256);
    CRecordingDC dc;
    Shape(3)->Draw(&dc, kFrame, style.get(), &kOne, &kOne, FALSE);
    const auto blends = dc.RecordsOf(GdiOp::AlphaBlend);
    ASSERT_EQ(1u, blends.size());
    EXPECT_EQ(0u, blends[0].param);
}

TEST(ShapePaint, DetailsFollowTheOutlineWithTheFillBrush)
{
    auto style = Style(FILL_SOLID, 255, 2);
    const SIZE two{2, 1};
    CRecordingDC dc;
    Shape(21)->Draw(&dc, kFrame, style.get(), &two, &kOne, FALSE);
    const auto& records = dc.Records();
    ASSERT_EQ(8u, records.size());  // path (3), fill, stroke, two eyes, mouth
    // Details start after the five calls for fill and outline. They keep the fill brush, unlike
    // the outline before them, and the pen width is 2 * 2 / 1 = 4.
    for (std::size_t i = 5; i < records.size(); ++i) {
        EXPECT_EQ(GdiOp::PolyBezier, records[i].op);
        EXPECT_FALSE(records[i].inPath);
        EXPECT_EQ(kRed, records[i].brush.lbColor);
        EXPECT_EQ(4, records[i].pen.lopnWidth.x);
    }
}

TEST(ShapePaint, CallerKeepsItsToolsAndGradientEmptyBoxFallsBack)
{
    // A gradient with no frame selects stock objects the style leaves behind; the caller still
    // gets its own pen and brush back.
    CRecordingDC dc;
    // Objects of the test's own, so that falling back to stock tools would not pass as a restore.
    CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    auto style = Style(FILL_GRADIENT, 100, 0);
    // All four corners on one vertical line: the translucent gradient becomes the solid fill.
    const POINT flat[5] = {{20, 30}, {20, 30}, {20, 80}, {20, 80}, {20, 10}};
    Shape(3)->Draw(&dc, flat, style.get(), &kOne, &kOne, FALSE);
    const auto blends = dc.RecordsOf(GdiOp::AlphaBlend);
    ASSERT_EQ(1u, blends.size());
    // A source of one pixel marks the solid route: the box is 0 wide, which leaves no width for a
    // gradient bitmap.
    EXPECT_EQ(CPoint(1, 1), blends[0].points[3]);
    EXPECT_EQ(&pen, dc.GetCurrentPen());
    EXPECT_EQ(&brush, dc.GetCurrentBrush());
    ExpectBalanced(dc);
}

TEST(ShapePaint, TypesThatDrawNothingBlendNothing)
{
    // The blend covers a rectangle and relies on the clip to give it the shape's form. With no
    // figure there is no form to fill, so the blend has to be left out altogether.
    for (int type : {0, 46}) {
        auto style = Style(FILL_SOLID, 128);
        CRecordingDC dc;
        Shape(type)->Draw(&dc, kFrame, style.get(), &kOne, &kOne, FALSE);
        EXPECT_TRUE(dc.RecordsOf(GdiOp::AlphaBlend).empty()) << type;
        ExpectBalanced(dc);
    }
}

TEST(ShapePaint, OpaqueFillOutlineAndShadowPixels)
{
    Page page;
    auto style = Style(FILL_SOLID, 255);
    const auto shape = Shape(3);
    // The shadow goes first, because the shape must cover the part where they overlap.
    shape->DrawShadowFill(page.dc, kFrame, style.get(), &kOne, &kOne);
    shape->Draw(page.dc, kFrame, style.get(), &kOne, &kOne, FALSE);
    EXPECT_EQ(kRed, page.At(70, 55));
    EXPECT_EQ(RGB(0, 128, 0), page.At(20, 55));  // the outline on the left edge
    // The shape ends at y = 80 and its shadow at 90, so y = 86 lies in the shadow alone.
    EXPECT_EQ(RGB(90, 90, 90), page.At(70, 86));  // the shadow 10 below
    EXPECT_EQ(kWhite, page.At(10, 55));

    // No frame: no outline anywhere, the fill reaches the edge.
    Page bare;
    auto noFrame = Style(FILL_SOLID, 255, 0);
    shape->Draw(bare.dc, kFrame, noFrame.get(), &kOne, &kOne, FALSE);
    // With the frame this same pixel was green; without one the fill colour has to reach it.
    EXPECT_EQ(kRed, bare.At(20, 55));
    EXPECT_EQ(kRed, bare.At(70, 55));
}

TEST(ShapePaint, TranslucentFillBlendsInsideTheOutlineOnly)
{
    Page page;
    auto style = Style(FILL_SOLID, 128, 0);
    Shape(6)->Draw(page.dc, kFrame, style.get(), &kOne, &kOne, FALSE);
    // Red at alpha 128 over white leaves red at 255 and gives green and blue 255 * 127 / 255 =
    // 127.
    EXPECT_TRUE(Near(page.At(70, 55), 255, 127, 127)) << std::hex << page.At(70, 55);
    EXPECT_EQ(kWhite, page.At(22, 32));  // inside the box, outside the ellipse
}

TEST(ShapePaint, MirroredTranslucentGradientSwapsOnlyHorizontalColours)
{
    struct Case { int direction; BOOL mirrored; bool redFirst; };
    for (const Case& c : {Case{GRADIENT_HORIZONTAL, FALSE, true}, Case{GRADIENT_HORIZONTAL, TRUE, false},
                          Case{GRADIENT_VERTICAL, TRUE, true}}) {
        SCOPED_TRACE(testing::Message() << c.direction << c.mirrored);
        Page page;
        // 254 is the least transparent value that still takes the blending route, so the colours
        // stay close to pure red and blue.
        auto style = Style(FILL_GRADIENT, 254, 0);
        style->m_nGradientDirection = c.direction;
        Shape(3)->Draw(page.dc, kFrame, style.get(), &kOne, &kOne, c.mirrored);
        const bool horizontal = c.direction == GRADIENT_HORIZONTAL;
        // The samples lie just inside the two ends of the gradient: x = 21 and 118 in a frame from
        // 20 to 120, or y = 31 and 78 in one from 30 to 80.
        const COLORREF first = horizontal ? page.At(21, 55) : page.At(70, 31);
        const COLORREF last = horizontal ? page.At(118, 55) : page.At(70, 78);
        // If red does not come first, the first sample must not be reddish and the last not
        // bluish.
        EXPECT_EQ(c.redFirst, IsReddish(first)) << std::hex << first;
        EXPECT_EQ(c.redFirst, IsBluish(last)) << std::hex << last;
    }
}

// Frames far larger than any page, as a damaged drawing gives them: the translucent gradient
// is made only for what the page shows, and the shadow's repaint is measured within the page.
TEST(ShapePaint, HugeFramesPaintOnlyWhatThePageShows)
{
    // The width of 800000000 still fits a 32-bit LONG, but a bitmap of that size could not be made
    // and a product of the two sides would overflow 32 bits.
    const LONG H = 400000000;   // a box 800 million pixels wide
    const POINT huge[5] = {{-H, -H}, {H, -H}, {H, H},
                           {-H, H}, {0, -H}};
    Page page;
    auto style = Style(FILL_GRADIENT, 200, 0);
    Shape(3)->Draw(page.dc, huge, style.get(), &kOne, &kOne, FALSE);
    // The middle of a red-to-blue gradient, blended over white.
    EXPECT_FALSE(Near(page.At(80, 55), 255, 255, 255)) << std::hex << page.At(80, 55);

    // Twice, so that the second paint goes through the kept strokes.
    auto shadowed = Style(FILL_SOLID, 255, 0);
    for (int pass = 0; pass < 2; ++pass)
        Shape(3)->DrawShadowFill(page.dc, huge, shadowed.get(), &kOne, &kOne);
    // A shift of 10 pixels is nothing against this box, so the shadow covers the whole page and
    // the sampled pixel has the plain shadow colour.
    EXPECT_EQ(RGB(90, 90, 90), page.At(80, 55));
}
