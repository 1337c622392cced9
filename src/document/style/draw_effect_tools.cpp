// The style's painting tools: pen and brush for one paint, and the two-colour gradient.
#include "document/style/draw_effect.h"

#include "document/style/point_bounds.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <utility>

namespace {

// Widens 8-bit colour channels to the 16-bit ones of TRIVERTEX: 255 becomes 65280, which still
// fits.
TRIVERTEX Vertex(int x, int y, COLORREF c)
{
    TRIVERTEX v;
    v.x = x;
    v.y = y;
    v.Red = static_cast<COLOR16>(GetRValue(c) * 256);
    v.Green = static_cast<COLOR16>(GetGValue(c) * 256);
    v.Blue = static_cast<COLOR16>(GetBValue(c) * 256);
    v.Alpha = 0;
    return v;
}

} // namespace

void CDrawEffect::SelectTools(CDC* dc, const SIZE* num, const SIZE* den)
{
    if (m_nFillType == FILL_SOLID) {
        m_pBrush = std::make_unique<CBrush>(m_crFill1);
        m_pOldBrush = dc->SelectObject(m_pBrush.get());
    } else {
        // Gradient styles come here as well: their interior is painted by the gradient functions,
        // not by a brush.
        m_pOldBrush = dc->SelectStockObject(NULL_BRUSH);
    }
    if (m_nFrameWidth >= 1) {
        // MulDiv rounds to nearest: a width of 1 scaled by 600/254 gives 2, while 96/254 gives 0
        // and is raised to 1. A zero den->cx makes MulDiv return -1, which also ends as 1.
        const int width = std::max(1, MulDiv(m_nFrameWidth, num->cx, den->cx));
        m_pPen = std::make_unique<CPen>(PS_SOLID, width, m_crFrame);
        m_pOldPen = dc->SelectObject(m_pPen.get());
    } else {
        m_pOldPen = dc->SelectStockObject(NULL_PEN);
    }
}

void CDrawEffect::ReleaseTools(CDC* dc)
{
    // The old pen goes back before the created one is destroyed, because GDI must not delete an
    // object still selected in a DC. The brush below follows the same order.
    if (m_pPen) {
        dc->SelectObject(m_pOldPen);
        m_pPen.reset();
    }
    if (m_pBrush) {
        dc->SelectObject(m_pOldBrush);
        m_pBrush.reset();
    }
    m_pOldPen = m_pOldBrush = nullptr;
}

BOOL CDrawEffect::FillGradient(CDC* dc, POINT from, POINT to, BOOL reverse) const
{
    COLORREF first = m_crFill1, second = m_crFill2;
    // Mirroring swaps left and right only, so a vertical gradient keeps its colours.
    if (reverse && m_nGradientDirection == GRADIENT_HORIZONTAL)
        std::swap(first, second);
    const TRIVERTEX v[2] = {Vertex(from.x, from.y, first), Vertex(to.x, to.y, second)};
    const GRADIENT_RECT mesh{0, 1};
    return dc->GradientFill(v, 2, &mesh, 1,
                            m_nGradientDirection == GRADIENT_VERTICAL ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

BOOL CDrawEffect::GradientFillPath(CDC* dc, const POINT corners[4], BOOL reverse)
{
    const CRect box = BoundingBoxOf(corners, 4);
    // SelectClipPath uses up the path, so the DC is saved first. Restoring it also removes the
    // clip, which would otherwise cut off the outer half of the outline.
    const int saved = dc->SaveDC();
    dc->SelectClipPath(RGN_AND);
    if (m_nGradientDirection == GRADIENT_VERTICAL)
        FillGradient(dc, {box.right, box.top}, {box.left, box.bottom}, reverse);
    else
        FillGradient(dc, {box.left, box.top}, {box.right, box.bottom}, reverse);
    dc->RestoreDC(saved); // brings the path back
    return dc->StrokePath();
}

BOOL CDrawEffect::GradientFillBitmap(BOOL reverse, CDibBitmap* dib)
{
    CDC* dc = dib->GetMemoryDC();
    if (!dc)
        return FALSE;
    // Vertex 0 at the origin, vertex 1 at the far corner, whatever the direction.
    const BOOL done = FillGradient(dc, {0, 0}, {dib->GetWidth(), dib->GetHeight()}, reverse);
    dib->ReleaseMemoryDC();
    return done;
}

BOOL CDrawEffect::BlendGradient(CDC* dc, const RECT& box, int alpha, BOOL reverse)
{
    CRect part(box);
    RECT clip;
    const int clipKind = dc->GetClipBox(&clip);
    if (clipKind == NULLREGION)
        return TRUE;
    // If the clip box cannot be determined, part stays the whole box.
    if (clipKind != ERROR) {
        // A unit more all round: the edge pixels of a scaled DC come out as over the whole box.
        CRect seen(clip);
        seen.InflateRect(1, 1);
        if (!part.IntersectRect(box, seen))
            return TRUE;
    }
    if (part.right <= part.left || part.bottom <= part.top)
        return TRUE;
    CDibBitmap fill;
    if (!fill.Create(part.Width(), part.Height(), 24))
        return FALSE;
    CDC* memory = fill.GetMemoryDC();
    if (!memory)
        return FALSE;
    // The whole box's gradient, seen from the part's corner.
    const POINT from{SaturateToInt(std::int64_t{box.left} - part.left), SaturateToInt(std::int64_t{box.top} - part.top)};
    const POINT to{SaturateToInt(std::int64_t{box.right} - part.left), SaturateToInt(std::int64_t{box.bottom} - part.top)};
    FillGradient(memory, from, to, reverse);
    fill.ReleaseMemoryDC();
    return fill.Draw(dc, part, alpha, FALSE);
}
