/*
 * Keeps a ruler model in step with the frame's view and turns mouse presses on the ruler into
 * guide drags. The model's geometry is read from the view at idle time and again on a press, so a
 * press is tested against the current layout. An accepted press captures the mouse, motion feeds
 * the model, and a release or a lost capture ends the drag through EndDrag, which marks the
 * document as modified. The model's return values decide whether the ruler and the view need
 * repainting.
 */
#include "view/guide_ruler_window.h"

#include "platform/gdi/dc.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"
#include "library/gallery/window_cdc.h"

#include <wx/settings.h>

namespace {

COLORREF Colour(wxSystemColour index)
{
    const wxColour c = wxSystemSettings::GetColour(index);
    return RGB(c.Red(), c.Green(), c.Blue());
}

RulerColours SystemColours()
{
    RulerColours c;
    c.face = Colour(wxSYS_COLOUR_BTNFACE);
    c.window = Colour(wxSYS_COLOUR_WINDOW);
    c.windowText = Colour(wxSYS_COLOUR_WINDOWTEXT);
    c.shadow = Colour(wxSYS_COLOUR_BTNSHADOW);
    c.highlight = Colour(wxSYS_COLOUR_BTNHIGHLIGHT);
    c.frame = Colour(wxSYS_COLOUR_WINDOWFRAME);
    return c;
}

} // namespace

// The second press of a double-click arrives as a DCLICK event instead of a LEFT_DOWN, so both go
// to OnLeftDown; otherwise a quick second press could not start a drag.
wxBEGIN_EVENT_TABLE(CGuideRulerWindow, wxWindow)
    EVT_PAINT(CGuideRulerWindow::OnPaint)
    EVT_IDLE(CGuideRulerWindow::OnIdle)
    EVT_LEFT_DOWN(CGuideRulerWindow::OnLeftDown)
    EVT_LEFT_DCLICK(CGuideRulerWindow::OnLeftDown)
    EVT_MOTION(CGuideRulerWindow::OnMotion)
    EVT_LEFT_UP(CGuideRulerWindow::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(CGuideRulerWindow::OnCaptureLost)
    EVT_SYS_COLOUR_CHANGED(CGuideRulerWindow::OnColoursChanged)
wxEND_EVENT_TABLE()

CGuideRulerWindow::CGuideRulerWindow(wxWindow* parent, bool horizontal, std::function<CDrawView*()> view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, horizontal ? wxSize(-1, kRulerBand + 1) : wxSize(kRulerBand + 1, -1),
               wxCLIP_SIBLINGS | wxFULL_REPAINT_ON_RESIZE),
      m_ruler(horizontal ? TRUE : FALSE), m_view(std::move(view))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

// Gives null for a missing callback, a missing view, an inactive view or a view without a canvas,
// so callers have one case to test. GuideMoved and EndDrag ask m_view directly instead, so a drag
// still reaches a view that has gone inactive.
CDrawView* CGuideRulerWindow::ActiveView() const
{
    CDrawView* view = m_view ? m_view() : nullptr;
    return view && view->m_bActive && view->GetCanvas() ? view : nullptr;
}

void CGuideRulerWindow::UpdateFromView()
{
    CDrawView* view = ActiveView();
    const BOOL shown = view != nullptr;
    bool changed = false;
    if (view) {
        // The model works in this window's client pixels. With the canvas at screen (300, 200) and
        // the ruler at (300, 180), the origin is (0, 20).
        const wxPoint origin = ScreenToClient(view->GetCanvas()->GetScreenPosition());
        changed = m_ruler.UpdateFromView(*view, CPoint(origin.x, origin.y)) != FALSE;
    }
    m_ruler.SetScaleShown(shown);
    if (changed)
        Refresh(false);
}

void CGuideRulerWindow::TrackViewMouse(wxPoint canvasPoint)
{
    CDrawView* view = ActiveView();
    // During a drag the ruler's own motion events drive the model; the view's mouse must not move
    // the marker as well.
    if (!view || m_ruler.IsDragging())
        return;
    const wxPoint p = ScreenToClient(view->GetCanvas()->ClientToScreen(canvasPoint));
    if (m_ruler.TrackMouse(CPoint(p.x, p.y)))
        Refresh(false);
}

void CGuideRulerWindow::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    UpdateFromView();
}

void CGuideRulerWindow::OnPaint(wxPaintEvent&)
{
    PaintThroughCdc(*this, [this](CDC& dc, const wxSize& size) {
        const RulerColours colours = SystemColours();
        // The paint background style and Refresh(false) leave old pixels standing, so the whole
        // area is filled before the model draws.
        dc.FillSolidRect(0, 0, size.x, size.y, colours.face);
        m_ruler.Paint(&dc, colours);
    });
}

void CGuideRulerWindow::GuideMoved()
{
    Refresh(false);
    if (CDrawView* view = m_view ? m_view() : nullptr)
        view->InvalidateAll();
}

void CGuideRulerWindow::OnLeftDown(wxMouseEvent& event)
{
    UpdateFromView();
    m_last = event.GetPosition();
    if (!m_ruler.OnButtonDown(CPoint(m_last.x, m_last.y))) {
        Refresh(false);
        return;
    }
    // A second press can come while the capture is still held, and wxWidgets does not allow the
    // same window to capture twice.
    if (!HasCapture())
        CaptureMouse();
    GuideMoved();
}

void CGuideRulerWindow::OnMotion(wxMouseEvent& event)
{
    m_last = event.GetPosition();
    // Remembered before the move, so that a motion which drags no guide repaints the ruler just
    // when the marker has shifted.
    const int marker = m_ruler.GetMouseMarker();
    if (m_ruler.OnMouseMove(CPoint(m_last.x, m_last.y)))
        GuideMoved();
    else if (marker != m_ruler.GetMouseMarker())
        Refresh(false);
}

void CGuideRulerWindow::EndDrag(wxPoint at)
{
    if (!m_ruler.OnButtonUp(CPoint(at.x, at.y)))
        return;
    GuideMoved();
    // The guides reach the document when the page changes or it is saved; the drawing has
    // changed all the same, so that closing it asks to save them.
    if (CDrawView* view = m_view ? m_view() : nullptr)
        if (CDrawDoc* doc = view->GetDrawDoc())
            doc->SetModifiedFlag();
}

void CGuideRulerWindow::OnLeftUp(wxMouseEvent& event)
{
    // Without the capture no drag began here, so the release is not ours to handle.
    if (!HasCapture())
        return;
    m_last = event.GetPosition();
    ReleaseMouse();
    EndDrag(m_last);
}

// This event carries no position, so the drag ends at the last point seen by a press or a motion.
// The capture is already gone and must not be released again.
void CGuideRulerWindow::OnCaptureLost(wxMouseCaptureLostEvent&) { EndDrag(m_last); }

void CGuideRulerWindow::OnColoursChanged(wxSysColourChangedEvent& event)
{
    // The colours are read anew in OnPaint, so a repaint is enough to pick up the new scheme.
    event.Skip();
    Refresh();
}
