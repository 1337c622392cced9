/*
 * Ties the editing view to its document and converts positions between window pixels and document
 * units. Going inwards, a position gains the scroll offset, becomes hundredths of an inch, loses
 * the page offset and is then divided by the zoom; going outwards, the steps run in reverse. Both
 * directions read the page size, scaled size and offset that RecalcLayout stores, so a layout must
 * come before them. Invalidation, the rulers and the drawing context's mapping build on the same
 * units.
 */
#include "view/core/draw_view_model.h"

#include "document/draw_image.h"
#include "document/draw_text.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_preparation.h"
#include "view/core/mouse_tool.h"
#include "view/core/open_doc_set.h"
#include "view/core/view_snap.h"

#include <algorithm>

CDrawViewModel::CDrawViewModel(CDrawDoc* doc) { AttachDocument(doc); }

// Leaves the old document before joining the new one, so the view is registered with one at a
// time. Null just detaches, which is how the destructor uses it.
void CDrawViewModel::AttachDocument(CDrawDoc* doc)
{
    if (m_pDoc)
        m_pDoc->RemoveView(this);
    m_pDoc = doc;
    if (m_pDoc)
        m_pDoc->AddView(this);
}

CDrawViewModel::~CDrawViewModel()
{
    // Too late to end a poly here (the window part is gone): the tool only lets go of it.
    CPolyTool::ForgetView(this);
    // Another view may be the active one by now, and it must stay so.
    if (GetActiveDrawView() == this)
        SetActiveDrawView(nullptr);
    AttachDocument(nullptr);
}

// --- mapping ---------------------------------------------------------------------------------

BOOL CDrawViewModel::IsUnscaled() const
{
    // A zero scaled size, as before the first layout, counts as unscaled because the mapping to
    // document units divides by it.
    return m_nZoomMode == ZOOM_ACTUAL || (m_nZoomMode == ZOOM_STEP && m_nZoomStep == 0) || m_sizeScaled.cx == 0 ||
           m_sizeScaled.cy == 0;
}

// At 96 pixels per inch and no scrolling, x = 480 becomes 500. A page offset of 200 leaves 300,
// and a page 1000 wide scaled to 500 makes that 600.
void CDrawViewModel::ClientToDocPoint(POINT& p, BOOL raw) const
{
    const CPoint scroll = GetScrollPosition();
    p.x = MulDiv(p.x + scroll.x, 100, m_nPixelsPerInchX);
    p.y = MulDiv(p.y + scroll.y, 100, m_nPixelsPerInchY);
    if (raw)
        return;
    // The offset is measured in scaled units, so it comes off before the zoom is undone.
    p.x -= m_ptPageOffset.x;
    p.y -= m_ptPageOffset.y;
    if (IsUnscaled())
        return;
    p.x = MulDiv(p.x, m_sizePage.cx, m_sizeScaled.cx);
    p.y = MulDiv(p.y, m_sizePage.cy, m_sizeScaled.cy);
}

void CDrawViewModel::ClientToDocRect(RECT& r, BOOL raw) const
{
    const CPoint scroll = GetScrollPosition();
    r.left = MulDiv(r.left + scroll.x, 100, m_nPixelsPerInchX);
    r.right = MulDiv(r.right + scroll.x, 100, m_nPixelsPerInchX);
    r.top = MulDiv(r.top + scroll.y, 100, m_nPixelsPerInchY);
    r.bottom = MulDiv(r.bottom + scroll.y, 100, m_nPixelsPerInchY);
    if (raw)
        return;
    static_cast<CRect&>(r).OffsetRect(-m_ptPageOffset.x, -m_ptPageOffset.y);
    if (IsUnscaled())
        return;
    // One ratio for the four coordinates, as the objects' frames are kept square to the page.
    for (LONG* v : {&r.left, &r.top, &r.right, &r.bottom})
        *v = MulDiv(*v, m_sizePage.cx, m_sizeScaled.cx);
}

// The reverse of ClientToDocPoint: 600 is scaled to 300, moved by the offset to 500 and becomes
// pixel 480. MulDiv rounds at each step, so a round trip can be off slightly.
void CDrawViewModel::DocToClientPoint(POINT& p, BOOL raw) const
{
    if (!raw) {
        if (!IsUnscaled()) {
            p.x = MulDiv(p.x, m_sizeScaled.cx, m_sizePage.cx);
            p.y = MulDiv(p.y, m_sizeScaled.cy, m_sizePage.cy);
        }
        p.x += m_ptPageOffset.x;
        p.y += m_ptPageOffset.y;
    }
    const CPoint scroll = GetScrollPosition();
    p.x = MulDiv(p.x, m_nPixelsPerInchX, 100) - scroll.x;
    p.y = MulDiv(p.y, m_nPixelsPerInchY, 100) - scroll.y;
}

void CDrawViewModel::DocToClientRect(RECT& r, BOOL raw) const
{
    if (!raw) {
        if (!IsUnscaled())
            for (LONG* v : {&r.left, &r.top, &r.right, &r.bottom})
                *v = MulDiv(*v, m_sizeScaled.cx, m_sizePage.cx);
        static_cast<CRect&>(r).OffsetRect(m_ptPageOffset.x, m_ptPageOffset.y);
    }
    const CPoint scroll = GetScrollPosition();
    r.left = MulDiv(r.left, m_nPixelsPerInchX, 100) - scroll.x;
    r.right = MulDiv(r.right, m_nPixelsPerInchX, 100) - scroll.x;
    r.top = MulDiv(r.top, m_nPixelsPerInchY, 100) - scroll.y;
    r.bottom = MulDiv(r.bottom, m_nPixelsPerInchY, 100) - scroll.y;
    // The edges are put in order, so callers get a normalised rectangle even from a flipped one;
    // ClientToDocRect does not do this.
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}

void CDrawViewModel::GetRulerGeometry(POINT* origin, SIZE* scaled, SIZE* page) const
{
    POINT o = m_ptPageOffset;
    // The offset is already in scaled units, so the raw mapping is used; the full one would apply
    // zoom and offset a second time.
    DocToClientPoint(o, TRUE);
    if (origin)
        *origin = o;
    if (scaled)
        *scaled = m_sizeScaled;
    if (page)
        *page = m_sizePage;
}

CRect CDrawViewModel::GetSlopRect() const
{
    // Opposite edges are equal, so the result has no width or height: it marks the spot 10 pixels
    // in from the window's top-left corner.
    RECT r{10, 10, 10, 10};
    ClientToDocRect(r, FALSE);
    return CRect(r);
}

void CDrawViewModel::OnPrepareDC(CDC* dc) const
{
    const CPoint scroll = GetScrollPosition();
    // The mode comes first because GDI ignores extents set in a fixed mode such as MM_TEXT. The
    // result matches the raw mapping; the page's offset and zoom are left to the drawing code.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(m_nPixelsPerInchX, m_nPixelsPerInchY);
    dc->SetViewportOrg(-scroll.x, -scroll.y);
}

void CDrawViewModel::InvalidateObject(const CDrawObj* object)
{
    if (!object)
        return;
    // The shadow and the outline paint beyond the frame: they are repainted with it.
    CRect r = PaintBounds(object);
    DocToClientRect(r, FALSE);
    if (m_bActive && IsSelected(object)) {
        // Room for the handles and the rotation handle, which grow with the zoom.
        const int z = ActiveZoomFactor();
        // These margins are window pixels, so they follow the conversion. At z = 1 the left, top
        // and bottom grow by 50 and the right by 50 + 20 + 6 = 76.
        r.left -= 50 * z;
        r.top -= 50 * z;
        r.bottom += 50 * z;
        r.right += 50 * z + 20 / z + 6;
    }
    // One more pixel on each side makes up for rounding in the conversion.
    r.InflateRect(1, 1);
    InvalidateWindow(&r, FALSE);
}

// Only topLeft can be moved; bottomRight is read to judge the far edges.
void CDrawViewModel::SnapPoint(POINT* topLeft, const POINT* bottomRight) const
{
    RECT margins{};
    m_pDoc->GetMargins(&margins);
    SnapToMagnets(topLeft, bottomRight, CurrentViewSettings(), m_guides, margins, m_sizePage);
}

BOOL CDrawViewModel::GetFieldUse(BOOL& recipient, BOOL& sender) const
{
    return GetDocumentFieldUse(*m_pDoc, recipient, sender);
}
