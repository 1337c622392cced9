// Painting a shape object. The shape library's style painting (shadow, gradient, transparency)
// is not in yet: until it is, the outline is filled and stroked with the style's tools.
#include "document/draw_rect.h"

#include "platform/gdi/dc.h"
#include "shapes/forme.h"

void CDrawRect::Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int, BOOL mirrored)
{
    POINT points[5];
    if (!BeginDraw(dc, num, den, offset, points) || !m_pShape)
        return;
    CDrawEffect* style = GetEffect();
    if (mirrored)
        m_pShape->ToggleFlipH();
    if (style->m_nFillType == FILL_NONE)
        m_bHitInside = IsHollowFrameShape() ? FALSE : TRUE;
    style->SelectTools(dc, num, den);
    dc->BeginPath();
    m_pShape->DrawOutline(dc, points);
    dc->EndPath();
    dc->StrokeAndFillPath();
    style->ReleaseTools(dc);
    if (mirrored)
        m_pShape->ToggleFlipH();
}
