// Painting a shape object: shadow, then the shape with its style, mirrored for mirrored prints.
#include "document/draw_rect.h"

#include "document/paint_scopes.h"
#include "shapes/forme.h"

void CDrawRect::Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int opacityThirds,
                     BOOL mirrored)
{
    POINT points[5];
    if (!BeginDraw(dc, num, den, offset, points) || !m_pShape)
        return;
    CDrawEffect* style = GetEffect();
    // The stored shape itself is flipped for the time of the paint and flipped back at the end. A
    // return between the two toggles would leave the object mirrored.
    if (mirrored)
        m_pShape->ToggleFlipH();
    // Painting also refreshes the hit-test flag, but only for unfilled shapes; a filled one keeps
    // its value.
    if (style->m_nFillType == FILL_NONE)
        m_bHitInside = IsHollowFrameShape() ? FALSE : TRUE;
    {
        MirroredShadowScope shadowAngle(style, mirrored);
        if (style->m_nShadowDistance > 0) {
            if (style->m_nFillType != FILL_NONE)
                m_pShape->DrawShadowFill(dc, points, style, num, den);
            else
                m_pShape->DrawShadowOutline(dc, points, style, num, den);
        }
        // Opened after the shadow is painted, so opacityThirds bears on the shape alone.
        TransparencyScope transparency(style, opacityThirds);
        m_pShape->Draw(dc, points, style, num, den, mirrored);
    }
    if (mirrored)
        m_pShape->ToggleFlipH();
}
