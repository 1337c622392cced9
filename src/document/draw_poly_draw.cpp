// Painting a line or polygon: shadow, then fill (solid, gradient, translucent) and outline.
#include "document/draw_poly.h"

#include "document/style/point_bounds.h"
#include "platform/core/transform3.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Records the closed polygon as the current path of the DC and paints nothing. The caller then has
// to use the path up, by StrokeAndFillPath, SelectClipPath or the style's gradient fill.
void PolygonPath(CDC* dc, const POINT* p, int n)
{
    dc->BeginPath();
    dc->Polygon(p, n);
    dc->EndPath();
}

// x' = minX + maxX - x, through the transform helpers as the text and shape mirrors are.
std::vector<POINT> MirroredAbout(const std::vector<POINT>& p, const CRect& box)
{
    // The centre is a float so that an odd sum keeps its half. With left 10 and right 31 it is
    // 20.5, and x = 12 is shifted to -8.5, flipped to 8.5 and shifted back to 29, which is 10 + 31
    // - 12.
    const float cx = (box.left + box.right) / 2.0f;
    CMatrix3 there, flip, back, m;
    there.m[2] = -cx;
    flip.m[0] = -1;
    back.m[2] = cx;
    back.Multiply(m, flip);
    m.Multiply(m, there);
    std::vector<POINT> q(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        CVector3 out;
        CVector3(static_cast<float>(p[i].x), static_cast<float>(p[i].y), 1).Transform(out, m);
        q[i] = {static_cast<LONG>(std::lround(out.x)), p[i].y};
    }
    return q;
}

} // namespace

void CDrawPoly::Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int, BOOL mirrored)
{
    if (m_nPoints == 0)
        return;
    POINT frame[5];
    if (!BeginDraw(dc, num, den, offset, frame))
        return;
    CDrawEffect* style = GetEffect();
    const int n = m_nPoints;
    std::vector<POINT> p(n);
    // Scaling works on a copy, so the stored points stay in document units. MulDiv rounds to the
    // nearest integer (101 at 1/2 gives 51), and the offset is added unscaled.
    for (int i = 0; i < n; ++i)
        p[i] = {MulDiv(m_points[i].x, num->cx, den->cx) + offset->x, MulDiv(m_points[i].y, num->cy, den->cy) + offset->y};

    if (style->m_nShadowDistance > 0) {
        const int d = MulDiv(style->m_nShadowDistance, num->cx, den->cx);
        // The negated sine makes a positive angle go towards smaller y. Distance 10 at 45 degrees
        // gives (7, -7); mirrored, the angle becomes 135 and the shift (-7, -7).
        const double a = (mirrored ? 180 - style->m_nShadowAngle : style->m_nShadowAngle) * std::numbers::pi / 180.0;
        const int sx = static_cast<int>(d * std::cos(a)), sy = static_cast<int>(-d * std::sin(a));
        std::vector<POINT> shadow(p);
        for (POINT& q : shadow) {
            q.x += sx;
            q.y += sy;
        }
        // Unfilled: the outline in the shadow colour; filled: the area in it, without outline.
        CPen pen;
        CBrush brush;
        CGdiObject* oldPen;
        CGdiObject* oldBrush;
        if (style->m_nFillType == FILL_NONE) {
            if (style->m_nFrameWidth >= 1) {
                // At small scales MulDiv can round the width to 0 (1 at 1/4), so it is held at 1
                // or more.
                pen.CreatePen(PS_SOLID, std::max(1, MulDiv(style->m_nFrameWidth, num->cx, den->cx)), style->m_crShadow);
                oldPen = dc->SelectObject(&pen);
            } else {
                oldPen = dc->SelectStockObject(NULL_PEN);
            }
            oldBrush = dc->SelectStockObject(NULL_BRUSH);
        } else {
            brush.CreateSolidBrush(style->m_crShadow);
            oldBrush = dc->SelectObject(&brush);
            oldPen = dc->SelectStockObject(NULL_PEN);
        }
        PolygonPath(dc, shadow.data(), n);
        // One call serves both cases, because the null pen or null brush selected above switches
        // off the half that is not wanted.
        dc->StrokeAndFillPath();
        // The old tools go back before pen and brush leave their scope, since GDI does not delete
        // an object that is still selected.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }

    // Mirroring about the centre of this box maps the box onto itself, so it stays valid for the
    // fills below whether or not the points are mirrored.
    const CRect box = BoundingBoxOf(p.data(), n);
    if (mirrored)
        p = MirroredAbout(p, box);

    style->SelectTools(dc, num, den);
    const int fill = style->m_nFillType;
    const bool opaque = style->m_nTransparency == 255;
    if ((fill == FILL_GRADIENT || fill == FILL_GRADIENT_SWAPPED) && !opaque) {
        const int saved = dc->SaveDC();
        PolygonPath(dc, p.data(), n);
        // BlendGradient is given only the box, so the clip is what confines it to the polygon. The
        // clip is dropped again before the outline is drawn, or the outer half of the pen would be
        // cut off.
        dc->SelectClipPath(RGN_AND);
        style->BlendGradient(dc, box, style->m_nTransparency, mirrored);
        dc->RestoreDC(saved);
        dc->Polygon(p.data(), n);
    } else if (fill == FILL_GRADIENT || fill == FILL_GRADIENT_SWAPPED) {
        const int saved = dc->SaveDC();
        const POINT corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
        PolygonPath(dc, p.data(), n);
        style->GradientFillPath(dc, corners, mirrored);
        dc->RestoreDC(saved);
    } else if (fill == FILL_SOLID && !opaque) {
        const int saved = dc->SaveDC();
        PolygonPath(dc, p.data(), n);
        dc->SelectClipPath(RGN_AND);
        // A single pixel of the fill colour is drawn over the whole box and cut to the polygon by
        // the clip. If the bitmap cannot be created, the fill is left out and the outline still
        // drawn.
        CDibBitmap pixel;
        if (pixel.Create(1, 1, 24)) {
            pixel.Fill(style->m_crFill1, 255);
            pixel.Draw(dc, box, style->m_nTransparency, FALSE);
        }
        dc->RestoreDC(saved);
        // Without the null brush, Polygon would paint the interior again over the blended colour.
        CGdiObject* previous = dc->SelectStockObject(NULL_BRUSH);
        dc->Polygon(p.data(), n);
        dc->SelectObject(previous);
    } else {
        dc->Polygon(p.data(), n);
    }
    style->ReleaseTools(dc);
}
