// Selection trackers, handle images and the drag outline, drawn in device coordinates.
#include "document/draw_obj.h"

#include "document/handle_images.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"

namespace {

// Draws the selection marks of an object, with document points scaled by num / den and then
// shifted by offset into device coordinates. BeginDraw fills the five device points and, when the
// drag outline is on, draws only that and returns FALSE. The outlines use R2_NOTXORPEN, under
// which drawing the same polygon a second time restores the pixels.
POINT ToDevice(const POINT& p, const SIZE* num, const SIZE* den, const POINT* offset)
{
    return {MulDiv(p.x, num->cx, den->cx) + offset->x, MulDiv(p.y, num->cy, den->cy) + offset->y};
}

} // namespace

BOOL CDrawObj::BeginDraw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, POINT out[5])
{
    for (int i = 0; i < 5; ++i)
        out[i] = ToDevice(m_frame[i], num, den, offset);
    if (!m_bDragOutline)
        return TRUE;
    DrawDragOutline(dc, out);
    return FALSE;
}

void CDrawObj::DrawTracker(CDC* dc, int state, const SIZE* num, const SIZE* den, const POINT* offset)
{
    if (state != 1 && state != 2)
        return;
    for (int n = 1; n <= GetHandleCount(); ++n) {
        const POINT p = ToDevice(GetHandle(n), num, den, offset);
        DrawHandleImage(dc, n, &p);
    }
    if (!HasTrackerFrame())
        return;
    POINT corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = ToDevice(m_frame[i], num, den, offset);
    const bool editing = IsEditingContent();
    CPen pen(editing ? PS_SOLID : PS_DOT, editing ? 3 : 1, editing ? RGB(0x80, 0x80, 0x80) : RGB(0, 0, 0));
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Polygon(corners, 4);
    // The old pen goes back before the local one is destroyed, since a GDI object must not be
    // deleted while it is selected.
    dc->SelectObject(oldPen);
    dc->SetROP2(oldRop);
}

void CDrawObj::DrawHandleImage(CDC* dc, int n, const POINT* p) const
{
    CDibBitmap* image = &g_bmpHandleEdge;
    int size = 10;
    // Without a rotation handle, 9 and 10 look like ordinary handles, a corner for the odd number
    // and an edge for the even one.
    if (n == 9) {
        if (HasRotateHandle()) {
            image = &g_bmpHandleRotate;
            size = 16;
        } else {
            image = &g_bmpHandleCorner;
        }
    } else if (n == 10) {
        if (HasRotateHandle()) {
            image = &g_bmpHandleAdjust;
            size = 19;
        }
    } else if (n & 1) {
        image = &g_bmpHandleCorner;
    }
    // Right and bottom are left and top plus size, so an odd size is not lost in halving: 19 runs
    // from 9 before the point to 10 after it.
    const RECT r{p->x - size / 2, p->y - size / 2, p->x - size / 2 + size, p->y - size / 2 + size};
    image->Draw(dc, r, 255, FALSE);
}

void CDrawObj::SetDragOutline(BOOL on)
{
    if (m_bDragOutline && !on)
        m_bOutlineShown = TRUE;
    m_bDragOutline = on;
}

void CDrawObj::DrawDragOutline(CDC* dc, const POINT deviceCorners[4])
{
    CPen pen(PS_DOT, 1, RGB(255, 255, 255));
    CPen* oldPen = dc->SelectObject(&pen);
    // Polygon also fills with the selected brush; the null brush leaves just the line.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    if (m_bOutlineShown) {
        dc->Polygon(m_lastOutline, 4); // drawn again: erased
        m_bOutlineShown = FALSE;
    }
    // Kept because erasing needs the very same corners again.
    for (int i = 0; i < 4; ++i)
        m_lastOutline[i] = deviceCorners[i];
    dc->Polygon(m_lastOutline, 4);
    dc->SetROP2(oldRop);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
