// Painting a text object, and the layout step that makes its frame follow its text.
#include "document/draw_text.h"

#include "document/paint_scopes.h"
#include "document/style/point_bounds.h"
#include "platform/core/to_int.h"
#include "platform/gdi/dc.h"
#include "text/text_buffer.h"
#include "text/text_paint_style.h"

#include <numbers>

namespace {

// Converts radians to tenths of a degree, the unit of GDI font angles: a quarter turn, pi / 2,
// becomes 900.
constexpr double kRadiansToTenths = 1800.0 / std::numbers::pi;

void MirrorCorners(POINT corners[4])
{
    // Each corner keeps its index and only its x is reflected: with the box from 10 to 30, x = 12
    // becomes 28. For an upright frame this swaps left and right corners.
    const CRect box = BoundingBoxOf(corners, 4);
    for (int i = 0; i < 4; ++i)
        corners[i].x = box.left + box.right - corners[i].x;
}

} // namespace

void CDrawText::Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int opacityThirds,
                     BOOL mirrored)
{
    POINT points[5];
    if (!BeginDraw(dc, num, den, offset, points))
        return;
    CDrawEffect* style = GetEffect();
    const CSize size = GetFrameSize();
    style->SelectTools(dc, num, den);
    // The angle is set before the layout and the text drawing that follow. The height that the
    // layout returns is not used here.
    m_pText->SetAngle(TruncToInt(GetAngle() * kRadiansToTenths));
    int height = 0;
    m_pText->LayoutInFrame(dc, size.cx, &height, num->cx, den->cx);

    // Only this copy is mirrored, for the background. The text gets the unmirrored points together
    // with the mirrored flag.
    POINT corners[4] = {points[0], points[1], points[2], points[3]};
    if (mirrored)
        MirrorCorners(corners);
    if (style->m_nFillType == FILL_GRADIENT || style->m_nFillType == FILL_GRADIENT_SWAPPED) {
        dc->BeginPath();
        dc->Polygon(corners, 4);
        dc->EndPath();
        style->GradientFillPath(dc, corners, mirrored);
    } else {
        dc->Polygon(corners, 4);
    }

    for (int i = 0; i < 4; ++i)
        m_pText->m_deviceCorners[i] = points[i];
    m_pText->m_frameSize = size;
    m_pText->m_viewOffset = *offset;
    {
        MirroredShadowScope shadowAngle(style, mirrored);
        TransparencyScope transparency(style, opacityThirds);
        // Filled while both scopes are open, so that changes they make to the style's shadow angle
        // or transparency reach the text.
        TextPaintStyle paint;
        paint.m_nShadowDistance = style->m_nShadowDistance;
        paint.m_nShadowAngle = style->m_nShadowAngle;
        paint.m_crShadow = style->m_crShadow;
        paint.m_nTransparency = style->m_nTransparency;
        m_pText->Draw(dc, points, MulDiv(size.cy, num->cy, den->cy), &paint, num, den, mirrored);
    }
    style->ReleaseTools(dc);
}

BOOL CDrawText::FitFrameToText(IDrawObjView* view)
{
    // A turned text or text art keeps the frame the user gave it.
    if (m_pText->GetTextArt()->m_bEnabled || GetAngle() != 0)
        return FALSE;
    // A memory DC and the scale 1 to 1 make the measurement independent of the view's zoom, so the
    // height can be compared with the frame size directly.
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return FALSE;
    const CSize size = GetFrameSize();
    int height = 0;
    m_pText->LayoutInFrame(&dc, size.cx, &height, 1, 1);
    // The frame only grows: at height 100, a text of 120 enlarges it, while one of 80 leaves it
    // alone.
    if (size.cy >= height)
        return FALSE;
    // Invalidated before and after the change, so that both the old and the new area are
    // repainted.
    InvalidateIn(view);
    SetSize(CSize(0, height));
    InvalidateIn(view);
    SetModified();
    return TRUE;
}
