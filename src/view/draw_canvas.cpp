#include "view/draw_canvas.h"

#include "library/gallery/window_cdc.h"
#include "platform/gdi/dc.h"
#include "view/core/mouse_tool.h"
#include "view/draw_view.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The key flags of a mouse message as the tools read them.
UINT MouseFlags(const wxMouseEvent& event)
{
    UINT flags = 0;
    if (event.LeftIsDown())
        flags |= MK_LBUTTON;
    if (event.ShiftDown())
        flags |= MK_SHIFT;
    if (event.ControlDown())
        flags |= MK_CONTROL;
    return flags;
}

} // namespace

namespace {

// Files dropped on the canvas go to its view.
class CanvasDropTarget final : public wxFileDropTarget {
public:
    explicit CanvasDropTarget(CDrawCanvas* canvas) : m_canvas(canvas) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override { return m_canvas->DropFiles(names); }

private:
    CDrawCanvas* m_canvas;
};

} // namespace

wxBEGIN_EVENT_TABLE(CDrawCanvas, wxScrolledCanvas)
    EVT_PAINT(CDrawCanvas::OnPaint)
    EVT_SIZE(CDrawCanvas::OnSize)
    EVT_LEFT_DOWN(CDrawCanvas::OnLeftDown)
    EVT_LEFT_UP(CDrawCanvas::OnLeftUp)
    EVT_LEFT_DCLICK(CDrawCanvas::OnLeftDoubleClick)
    EVT_MOTION(CDrawCanvas::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(CDrawCanvas::OnCaptureLost)
    EVT_KEY_DOWN(CDrawCanvas::OnKeyDown)
    EVT_CHAR(CDrawCanvas::OnChar)
    EVT_SCROLLWIN(CDrawCanvas::OnScroll)
    EVT_MOUSEWHEEL(CDrawCanvas::OnMouseWheel)
    EVT_SET_FOCUS(CDrawCanvas::OnSetFocus)
wxEND_EVENT_TABLE()

CDrawCanvas::CDrawCanvas(wxWindow* parent, CDrawView* view)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS),
      m_view(view)
{
    // The view erases what it paints itself: no background from the toolkit.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(1, 1);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        if (!m_view)
            return;
        // From the keyboard the menu opens where the pointer is.
        const wxPoint at = event.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : event.GetPosition();
        m_view->OnWindowContextMenu(at);
    });
    SetDropTarget(new CanvasDropTarget(this));
}

bool CDrawCanvas::DropFiles(const wxArrayString& names)
{
    if (!m_view)
        return false;
    std::vector<std::string> paths;
    // Each name whole, however long: a cut name could name another file.
    for (const wxString& name : names)
        paths.push_back(name.utf8_string());
    m_view->OnWindowDropFiles(paths);
    return true;
}

wxPoint CDrawCanvas::GetScrollPixels() const
{
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    int ux = 1, uy = 1;
    GetScrollPixelsPerUnit(&ux, &uy);
    return wxPoint(x * ux, y * uy);
}

void CDrawCanvas::OnPaint(wxPaintEvent&)
{
    PaintThroughCdc(*this, [this](CDC& dc, const wxSize&) {
        if (m_view)
            m_view->PaintWindow(&dc);
    });
}

void CDrawCanvas::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_view)
        m_view->OnWindowSize();
}

void CDrawCanvas::OnScroll(wxScrollWinEvent& event)
{
    // The scrolling itself is the framework's; the uncovered band is painted at once after it
    // rather than at the next idle time, so that dragging the thumb never shows a gap.
    event.Skip();
    CallAfter([this] { Update(); });
}

void CDrawCanvas::OnMouseWheel(wxMouseEvent& event)
{
    // The scroll unit is one pixel so that the view can show any position; a notch of the wheel
    // moves a line of the scrolled size instead, a hundredth of it, never more than a tenth
    // (one pixel per line would take hundreds of notches to cross a page).
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    m_wheelRotation += event.GetWheelRotation();
    const int notches = m_wheelRotation / delta;
    m_wheelRotation -= notches * delta;
    if (notches == 0)
        return;
    const bool horizontal = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    const wxSize total = GetVirtualSize();
    const int extent = horizontal ? total.x : total.y;
    const int page = std::max(1, extent / 10);
    const int line = std::max(1, extent / 100);
    int move = event.IsPageScroll() ? page * std::abs(notches)
                                    : std::min(page, std::abs(notches) * std::max(1, event.GetLinesPerAction()) * line);
    // Turning a vertical wheel away from the user goes up; a horizontal one turns right.
    if (horizontal ? notches < 0 : notches > 0)
        move = -move;
    const wxPoint at = GetScrollPixels();
    int ux = 1, uy = 1;
    GetScrollPixelsPerUnit(&ux, &uy);
    if (horizontal)
        Scroll((at.x + move) / std::max(1, ux), -1);
    else
        Scroll(-1, (at.y + move) / std::max(1, uy));
    Update();
}

void CDrawCanvas::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    if (!m_view)
        return;
    // The focus arrives later than the click: the view is made active first.
    m_view->Activate(true);
    m_view->OnLButtonDown(MouseFlags(event), CPoint(event.GetX(), event.GetY()));
}

void CDrawCanvas::OnLeftUp(wxMouseEvent& event)
{
    if (m_view)
        m_view->OnLButtonUp(MouseFlags(event), CPoint(event.GetX(), event.GetY()));
}

void CDrawCanvas::OnLeftDoubleClick(wxMouseEvent& event)
{
    if (m_view)
        m_view->OnLButtonDblClk(MouseFlags(event), CPoint(event.GetX(), event.GetY()));
}

void CDrawCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (m_view)
        m_view->OnCaptureLost();
}

void CDrawCanvas::OnKeyDown(wxKeyEvent& event)
{
    if (!m_view || !m_view->OnWindowKeyDown(event))
        event.Skip();
}

void CDrawCanvas::OnChar(wxKeyEvent& event)
{
    if (!m_view || !m_view->OnWindowChar(event))
        event.Skip();
}

void CDrawCanvas::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    if (m_view)
        m_view->Activate(true);
}

void CDrawCanvas::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (m_view)
        m_view->OnMouseMove(MouseFlags(event), CPoint(event.GetX(), event.GetY()));
}
