// A shape painted with its drawing object's style: the shadow (a filled silhouette or a stroked
// outline), then the fill (opaque through the outline path, translucent through a blended bitmap
// clipped to it), the outline stroke and the detail strokes. The outline is built anew for each
// step, so the shadow, fill, clip and stroke always coincide.
#include "shapes/forme.h"

#include "document/style/draw_effect.h"
#include "document/style/point_bounds.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int kFramePoints = 5;

struct MovedFrame {
    POINT points[kFramePoints];
};

// The frame moved by the shadow: distance scaled by the zoom, an angle of 0 to the right and 90
// up, each component truncated toward zero.
MovedFrame ShadowFrame(const POINT frame[kFramePoints], const CDrawEffect& style, const SIZE* num,
                       const SIZE* den)
{
    const int distance = MulDiv(style.m_nShadowDistance, num->cx, den->cx);
    const double angle = style.m_nShadowAngle * kRadiansPerDegree;
    const int dx = static_cast<int>(distance * std::cos(angle));
    const int dy = static_cast<int>(-distance * std::sin(angle));
    MovedFrame moved;
    for (int i = 0; i < kFramePoints; ++i)
        moved.points[i] = POINT{frame[i].x + dx, frame[i].y + dy};
    return moved;
}

int ScaledPenWidth(int width, const SIZE* num, const SIZE* den)
{
    const int scaled = MulDiv(width, num->cx, den->cx);
    return scaled == 0 ? 1 : scaled;
}

// Puts the DC's pen and brush back as they were, whatever was selected in between.
class KeepTools {
public:
    explicit KeepTools(CDC* dc) : m_dc(dc), m_pen(dc->GetCurrentPen()), m_brush(dc->GetCurrentBrush()) {}
    ~KeepTools()
    {
        m_dc->SelectObject(m_pen);
        m_dc->SelectObject(m_brush);
    }
    KeepTools(const KeepTools&) = delete;
    KeepTools& operator=(const KeepTools&) = delete;

private:
    CDC* m_dc;
    CPen* m_pen;
    CBrush* m_brush;
};

// The outline as a closed path, stroked with the current pen and filled with the current brush.
void StrokeAndFillOutline(const CForme& shape, CDC* dc, const POINT frame[4])
{
    dc->BeginPath();
    shape.DrawOutline(dc, frame);
    dc->EndPath();
    dc->StrokeAndFillPath();
}

// The translucent fill: a bitmap of the gradient, or one pixel of fill colour 1 stretched, blended
// over the bounding box inside the clip of the outline.
void BlendFill(CDC* dc, const CRect& box, CDrawEffect& style, BOOL mirrored)
{
    const int alpha = style.m_nTransparency & 0xFF;
    const bool gradient = style.m_nFillType == FILL_GRADIENT || style.m_nFillType == FILL_GRADIENT_SWAPPED;
    if (gradient && box.right > box.left && box.bottom > box.top) {
        style.BlendGradient(dc, box, alpha, mirrored);
        return;
    }
    CDibBitmap fill;
    if (fill.Create(1, 1, 24)) {
        fill.Fill(style.m_crFill1, 0);
        fill.DrawBlended(dc, box, alpha);
    }
}

}  // namespace

void CForme::DrawShadowOutline(CDC* dc, const POINT frame[5], const CDrawEffect* style, const SIZE* num,
                               const SIZE* den) const
{
    const MovedFrame moved = ShadowFrame(frame, *style, num, den);
    std::unique_ptr<CPen> pen;  // outlives its selection
    const KeepTools keep(dc);
    if (style->m_nFrameWidth < 1) {
        dc->SelectStockObject(NULL_PEN);
    } else {
        pen = std::make_unique<CPen>(PS_SOLID, ScaledPenWidth(style->m_nFrameWidth, num, den), style->m_crShadow);
        dc->SelectObject(pen.get());
    }
    dc->SelectStockObject(NULL_BRUSH);
    StrokeAndFillOutline(*this, dc, moved.points);
}

void CForme::DrawShadowFill(CDC* dc, const POINT frame[5], const CDrawEffect* style, const SIZE* num,
                            const SIZE* den) const
{
    const MovedFrame moved = ShadowFrame(frame, *style, num, den);
    CBrush brush(style->m_crShadow);
    if (!brush.IsCreated())
        return;
    const KeepTools keep(dc);
    dc->SelectObject(&brush);
    dc->SelectStockObject(NULL_PEN);
    StrokeAndFillOutline(*this, dc, moved.points);
}

void CForme::Draw(CDC* dc, const POINT frame[5], CDrawEffect* style, const SIZE* num, const SIZE* den,
                  BOOL mirrored) const
{
    // The style's tools leave their stock objects selected; the caller gets its own back.
    const KeepTools keep(dc);
    const CRect box = BoundingBoxOf(frame, 4);
    style->SelectTools(dc, num, den);
    const bool filled = style->m_nFillType != FILL_NONE;
    const bool gradient = style->m_nFillType == FILL_GRADIENT || style->m_nFillType == FILL_GRADIENT_SWAPPED;
    if (!filled || style->m_nTransparency == 255) {
        dc->BeginPath();
        DrawOutline(dc, frame);
        dc->EndPath();
        if (gradient)
            style->GradientFillPath(dc, frame, mirrored);
        else
            dc->StrokeAndFillPath();
    } else {
        const int saved = dc->SaveDC();
        dc->BeginPath();
        DrawOutline(dc, frame);
        dc->EndPath();
        // An outline with no figures cannot clip: it is not filled at all, rather than filling
        // the whole box.
        const bool hasFigures = dc->GetPath(nullptr, nullptr, 0) > 0;
        if (hasFigures && dc->SelectClipPath(RGN_AND))
            BlendFill(dc, box, *style, mirrored);
        dc->RestoreDC(saved);
    }
    CGdiObject* fillBrush = dc->SelectStockObject(NULL_BRUSH);
    DrawOutline(dc, frame);
    dc->SelectObject(fillBrush);
    DrawDetails(dc, frame);
    style->ReleaseTools(dc);
}
