/*
 * Wraps a thumbnail model in a wxWidgets window: the window turns paint, size, key, scroll and
 * mouse events into calls on the model, and the model calls back to invalidate areas, set the
 * scroll bar and report a new selection. The model holds a pointer to the window from construction
 * until the destructor clears it. Selection changes are sent to the owner at once, while opening,
 * dropping and the browser command are queued. A drag starts on a left press when a drop target is
 * set and ends on release or when the mouse capture is lost.
 */
#include "library/gallery/thumbnail_gallery.h"

#include "library/gallery/window_cdc.h"
#include "platform/gdi/dc.h"
#include "resources/command_ids.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <memory>

// Queued when a drag ends over the drop target, with the index of the selected item as its
// integer.
wxDEFINE_EVENT(EVT_GALLERY_DROP, wxCommandEvent);

namespace {

// The gallery's keys as the model reads them (the system's virtual-key codes).
int KeyOf(int wxKey)
{
    switch (wxKey) {
    case WXK_END: return 35;
    case WXK_HOME: return 36;
    case WXK_LEFT: return 37;
    case WXK_UP: return 38;
    case WXK_RIGHT: return 39;
    case WXK_DOWN: return 40;
    // 0 marks a key the gallery does not use, which OnKeyDown passes on.
    default: return 0;
    }
}

int ScrollCode(const wxEventType type)
{
    if (type == wxEVT_SCROLLWIN_LINEUP) return SB_LINEUP;
    if (type == wxEVT_SCROLLWIN_LINEDOWN) return SB_LINEDOWN;
    if (type == wxEVT_SCROLLWIN_PAGEUP) return SB_PAGEUP;
    if (type == wxEVT_SCROLLWIN_PAGEDOWN) return SB_PAGEDOWN;
    if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return SB_THUMBPOSITION;
    if (type == wxEVT_SCROLLWIN_TOP) return SB_THUMBPOSITION;
    // Thumb tracking has no code, so the view moves when the thumb is released and not while it is
    // dragged.
    return -1;
}

} // namespace

CThumbnailGallery::CThumbnailGallery(int kind) : m_model(kind) { m_model.SetWindow(this); }

CThumbnailGallery::~CThumbnailGallery()
{
    // A window must not be destroyed while it holds the mouse capture.
    if (HasCapture())
        ReleaseMouse();
    m_model.SetWindow(nullptr);
}

// Puts the gallery in the place of a placeholder control and takes over its id, position and size.
// The test against this matters once the gallery exists, as a search for the id can then find the
// gallery itself.
BOOL CThumbnailGallery::Create(int kind, int cols, int rows, BOOL horizontal, BOOL scrollBar, BOOL showNames,
                               wxWindow* parent, int placeholderId)
{
    wxWindow* placeholder = parent ? parent->FindWindow(placeholderId) : nullptr;
    if (!placeholder || placeholder == this)
        return FALSE;
    const wxRect rect = placeholder->GetRect();
    wxWindow* holder = placeholder->GetParent();
    wxSizer* sizer = placeholder->GetContainingSizer();
    if (!MakeWindow(holder, placeholderId, rect, kind, cols, rows, horizontal, scrollBar, showNames))
        return FALSE;
    // In a sizer the gallery takes the placeholder's item, so that it grows as it would.
    if (sizer)
        sizer->Replace(placeholder, this);
    // Destroyed only after the sizer has let go of it.
    placeholder->Destroy();
    if (sizer)
        holder->Layout();
    return TRUE;
}

BOOL CThumbnailGallery::CreateAt(int kind, int cols, int rows, BOOL horizontal, BOOL scrollBar, BOOL showNames,
                                 wxWindow* parent, int id, const wxRect& rect)
{
    return parent && MakeWindow(parent, id, rect, kind, cols, rows, horizontal, scrollBar, showNames);
}

BOOL CThumbnailGallery::MakeWindow(wxWindow* parent, int id, const wxRect& rect, int kind, int cols, int rows,
                                   BOOL horizontal, BOOL scrollBar, BOOL showNames)
{
    // wxWANTS_CHARS brings the arrow keys to the gallery; a dialog would otherwise use them to
    // move between controls.
    long style = wxBORDER_SUNKEN | wxTAB_TRAVERSAL | wxWANTS_CHARS;
    if (scrollBar)
        style |= horizontal ? wxHSCROLL : wxVSCROLL;
    // The background is not erased before a paint event, which avoids flicker; the paint handler
    // has to cover the surface.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), style))
        return FALSE;
    m_model.m_nKind = kind;
    m_model.SetLayout(cols, rows, horizontal, scrollBar, showNames, rect.width, rect.height);
    // At most 40 pixels each way, so a sizer can shrink the gallery: 300 by 30 gives a minimum of
    // 40 by 30.
    SetMinSize(wxSize(std::min(rect.width, 40), std::min(rect.height, 40)));
    Bind(wxEVT_PAINT, &CThumbnailGallery::OnPaint, this);
    Bind(wxEVT_SIZE, &CThumbnailGallery::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &CThumbnailGallery::OnKeyDown, this);
    for (auto type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                      wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_TOP,
                      wxEVT_SCROLLWIN_BOTTOM})
        Bind(type, &CThumbnailGallery::OnScroll, this);
    Bind(wxEVT_MOUSEWHEEL, &CThumbnailGallery::OnWheel, this);
    Bind(wxEVT_LEFT_DOWN, &CThumbnailGallery::OnButtonDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CThumbnailGallery::OnButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CThumbnailGallery::OnLeftUp, this);
    Bind(wxEVT_RIGHT_UP, &CThumbnailGallery::OnRightUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CThumbnailGallery::OnDoubleClick, this);
    Bind(wxEVT_MOTION, &CThumbnailGallery::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CThumbnailGallery::OnCaptureLost, this);
    Bind(wxEVT_MENU, &CThumbnailGallery::OnMenu, this);
    // The client area leaves out border and scroll bar, unlike the size given to SetLayout. It is
    // passed on by hand because a size event raised during Create comes before the handlers are
    // bound.
    const wxSize client = GetClientSize();
    m_model.OnSize(client.x, client.y);
    return TRUE;
}

// ---- IGalleryWindow --------------------------------------------------------------------------

void CThumbnailGallery::InvalidateRect(const RECT& r)
{
    RefreshRect(wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top), false);
}

// A maximum of 9 gives ten positions, 0 to 9, with a thumb of one. A maximum of 0 gives an empty
// range, so there is nothing to scroll.
void CThumbnailGallery::SetScrollState(int position, int maximum)
{
    const int orientation = m_model.m_bHorizontal ? wxHORIZONTAL : wxVERTICAL;
    if (!HasScrollbar(orientation))
        return;
    // wx ranges count positions: the thumb of one position over maximum + 1 of them.
    SetScrollbar(orientation, position, maximum > 0 ? 1 : 0, maximum > 0 ? maximum + 1 : 0);
}

void CThumbnailGallery::OnSelectionChanged()
{
    wxCommandEvent event(wxEVT_LISTBOX, GetId());
    event.SetEventObject(this);
    event.SetInt(m_model.GetSelected());
    // Handled before this returns, unlike the queued events, so the owner's handlers run inside
    // the model's call.
    ProcessWindowEvent(event);
}

void CThumbnailGallery::PostToParent(wxEvent* event)
{
    // Queued on the gallery itself: a command event travels on to the parent from there, so
    // both the owner's handlers on the gallery and the parent's handlers see it.
    event->SetEventObject(this);
    // The queue takes ownership: the event must come from new and must not be used after this
    // line.
    GetEventHandler()->QueueEvent(event);
}

void CThumbnailGallery::PostOpen()
{
    auto* event = new wxCommandEvent(wxEVT_LISTBOX_DCLICK, GetId());
    event->SetInt(m_model.GetSelected());
    PostToParent(event);
}

// ---- events ----------------------------------------------------------------------------------

void CThumbnailGallery::OnPaint(wxPaintEvent&)
{
    // Painting can remove items from the model, so the count is compared afterwards. The repaint
    // asked for below comes as a later event, and the cycle ends once a paint leaves the count
    // unchanged.
    const int before = m_model.GetCount();
    PaintThroughCdc(*this, [this](CDC& dc, const wxSize& size) { m_model.Paint(&dc, size.x, size.y); });
    // Items that dropped out during the paint leave the page's later cells to be drawn again.
    if (m_model.GetCount() != before) {
        m_model.UpdateScrollBars();
        Refresh(false);
    }
}

void CThumbnailGallery::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    m_model.OnSize(client.x, client.y);
    Refresh(false);
    event.Skip();
}

// Keys that are unknown, or that the model declines, travel on to the default handling.
void CThumbnailGallery::OnKeyDown(wxKeyEvent& event)
{
    const int key = KeyOf(event.GetKeyCode());
    if (!key || !m_model.OnKeyDown(key))
        event.Skip();
}

void CThumbnailGallery::OnScroll(wxScrollWinEvent& event)
{
    const wxEventType type = event.GetEventType();
    // The two ends are turned into absolute positions: item 0 for the top and the last index for
    // the bottom, 24 for 25 items.
    if (type == wxEVT_SCROLLWIN_TOP)
        m_model.OnScroll(SB_THUMBPOSITION, 0);
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        m_model.OnScroll(SB_THUMBPOSITION, m_model.GetCount() - 1);
    else if (const int code = ScrollCode(type); code >= 0)
        m_model.OnScroll(code, event.GetPosition());
}

void CThumbnailGallery::OnWheel(wxMouseEvent& event) { m_model.OnMouseWheel(event.GetWheelRotation()); }

void CThumbnailGallery::OnButtonDown(wxMouseEvent& event)
{
    // The event is not skipped, so the default handling that would give the window the focus does
    // not run.
    SetFocus();
    m_model.SelectItem(m_model.HitTest(POINT{event.GetX(), event.GetY()}));
    // Only the left button drags: the right one opens the context menu.
    if (event.LeftDown() && m_pDropTarget && m_model.GetSelected() >= 0) {
        // With the capture, moves and the release still arrive here when the pointer is outside
        // the gallery.
        m_bDragging = TRUE;
        if (!HasCapture())
            CaptureMouse();
    }
}

bool CThumbnailGallery::OverDropTarget(const wxPoint& screen) const
{
    // Climbs the parents, so a point over a child of the target counts as over the target.
    for (wxWindow* w = wxFindWindowAtPoint(screen); w; w = w->GetParent())
        if (w == m_pDropTarget)
            return true;
    return false;
}

void CThumbnailGallery::OnLeftUp(wxMouseEvent& event)
{
    if (!m_bDragging)
        return;
    // Cleared first, so the drag is over before the capture is released and the drop is queued.
    m_bDragging = FALSE;
    if (HasCapture())
        ReleaseMouse();
    SetCursor(wxNullCursor);
    if (OverDropTarget(ClientToScreen(event.GetPosition()))) {
        auto* drop = new wxCommandEvent(EVT_GALLERY_DROP, GetId());
        drop->SetInt(m_model.GetSelected());
        PostToParent(drop);
    }
}

void CThumbnailGallery::OnMotion(wxMouseEvent& event)
{
    if (!m_bDragging)
        return;
    const wxPoint screen = ClientToScreen(event.GetPosition());
    // The gallery itself also shows the hand, so a press that has not left it yet does not show
    // the no-entry cursor.
    const bool here = GetScreenRect().Contains(screen);
    SetCursor(here || OverDropTarget(screen) ? wxCursor(wxCURSOR_HAND) : wxCursor(wxCURSOR_NO_ENTRY));
}

// The capture is already gone and must not be released again. wxWidgets requires a window that
// captures the mouse to handle this event.
void CThumbnailGallery::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_bDragging = FALSE;
    SetCursor(wxNullCursor);
}

void CThumbnailGallery::OnDoubleClick(wxMouseEvent& event)
{
    m_model.SelectItem(m_model.HitTest(POINT{event.GetX(), event.GetY()}));
    if (m_model.GetSelected() >= 0)
        PostOpen();
}

void CThumbnailGallery::OnRightUp(wxMouseEvent& event)
{
    // Selected first, so that the menu's commands act on the item under the pointer.
    m_model.SelectItem(m_model.HitTest(POINT{event.GetX(), event.GetY()}));
    if (!m_nContextMenuId)
        return;
    // PopupMenu does not take the menu over, so the pointer frees it once the menu has closed.
    // Menus are looked up by their number written as text.
    std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu(wxString::Format("%u", m_nContextMenuId)));
    if (menu)
        PopupMenu(menu.get(), event.GetPosition());
}

void CThumbnailGallery::OnMenu(wxCommandEvent& event)
{
    const int command = ProgramCommand(event.GetId());
    if (command == kOpenCommand) {
        PostOpen();
    } else if (command == kOpenInBrowserCommand) {
        // The browser command is passed on under another command id; commands not handled here are
        // skipped so that they can reach the parent.
        PostToParent(new wxCommandEvent(wxEVT_MENU, kOpenInPlaceCommand));
    } else {
        event.Skip();
    }
}
