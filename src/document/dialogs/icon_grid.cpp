/*
 * Shows icons in a wrapped, vertically scrolling grid and keeps one index as the selection. The
 * layout object works in unscrolled coordinates; painting, hit testing and GetIconRect convert
 * between these and the window's. Clicks and keys go through Choose, which selects and then
 * notifies, while SetSelection changes the view silently.
 */
#include "document/dialogs/icon_grid.h"

#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

CIconGrid::CIconGrid(wxWindow* parent, wxWindowID id, wxImageList* icons, int side)
    : m_icons(icons)
{
    // The side must be set before the scroll rate and virtual size below are taken from the
    // layout's cell.
    m_layout.side = side;
    // The arrow keys move the selection instead of the focus.
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxVSCROLL | wxWANTS_CHARS);
    // wxAutoBufferedPaintDC requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // One scroll unit is one row of cells, so scroll positions can be used as row numbers; a rate
    // of 0 turns sideways scrolling off.
    SetScrollRate(0, m_layout.Cell().cy);
    Bind(wxEVT_PAINT, &CIconGrid::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CIconGrid::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &CIconGrid::OnKeyDown, this);
    // A new width can change the number of columns, and with it the rows and the height to scroll.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        UpdateVirtualSize();
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
    UpdateVirtualSize();
}

int CIconGrid::Count() const { return m_icons ? m_icons->GetImageCount() : 0; }

void CIconGrid::UpdateVirtualSize()
{
    SetVirtualSize(Width(), m_layout.Rows(Count(), Width()) * m_layout.Cell().cy);
}

void CIconGrid::SetSelection(int index)
{
    // An index outside the icons clears the selection.
    m_selected = index >= 0 && index < Count() ? index : -1;
    if (m_selected >= 0) {
        // Scrolled so that the whole cell shows.
        const int cellHeight = m_layout.Cell().cy;
        const int row = m_selected / m_layout.Columns(Width());
        int x = 0, y = 0;
        GetViewStart(&x, &y);
        // At least one row counts as visible, even when the window is lower than a cell.
        const int visibleRows = std::max(1, GetClientSize().y / cellHeight);
        if (row < y)
            Scroll(0, row);
        else if (row >= y + visibleRows)
            Scroll(0, row - visibleRows + 1);
    }
    Refresh();
}

wxRect CIconGrid::GetIconRect(int index) const
{
    const RECT r = m_layout.IconRect(index, Width());
    return wxRect(CalcScrolledPosition(wxPoint(r.left, r.top)), wxSize(r.right - r.left, r.bottom - r.top));
}

// Choosing the selected icon again sends nothing. The selection changes before the event goes out,
// so a handler calling GetSelection gets the new index.
void CIconGrid::Choose(int index)
{
    if (index < 0 || index >= Count() || index == m_selected)
        return;
    SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, GetId());
    event.SetEventObject(this);
    event.SetInt(index);
    ProcessWindowEvent(event);
}

void CIconGrid::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // Shifts the origin by the scroll position, so the layout's rectangles can be drawn as they
    // are.
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)));
    dc.Clear();
    const SIZE cell = m_layout.Cell();
    for (int i = 0; i < Count(); ++i) {
        const RECT r = m_layout.IconRect(i, Width());
        if (i == m_selected) {
            // The cell around the chosen icon, as a list shows its selected row.
            wxRect around(r.left - (cell.cx - m_layout.side) / 2, r.top - (cell.cy - m_layout.side) / 2, cell.cx,
                                cell.cy);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.DrawRectangle(wxRect(around).Deflate(1));
            if (HasFocus()) {
                dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT), 1, wxPENSTYLE_DOT));
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.DrawRectangle(wxRect(around).Deflate(2));
            }
        }
        m_icons->Draw(i, dc, r.left, r.top, wxIMAGELIST_DRAW_NORMAL);
    }
}

void CIconGrid::OnLeftDown(wxMouseEvent& e)
{
    // The event is not skipped, so the focus the arrow keys need has to be taken here.
    SetFocus();
    const wxPoint p = CalcUnscrolledPosition(e.GetPosition());
    Choose(m_layout.IndexAt(POINT{p.x, p.y}, Count(), Width()));
}

void CIconGrid::OnKeyDown(wxKeyEvent& e)
{
    const int columns = m_layout.Columns(Width());
    const int from = std::max(0, m_selected);
    int to = -1;
    switch (e.GetKeyCode()) {
    case WXK_LEFT: to = from - 1; break;
    case WXK_RIGHT: to = from + 1; break;
    case WXK_UP: to = from - columns; break;
    case WXK_DOWN: to = from + columns; break;
    case WXK_HOME: to = 0; break;
    case WXK_END: to = Count() - 1; break;
    default:
        e.Skip(); // Tab, Return and Escape still work the dialog
        return;
    }
    // With nothing selected, a handled key starts at the first icon.
    if (m_selected < 0)
        to = 0;
    // Moves past an end stop there: with 5 columns and 12 icons, Down from 9 gives 14, which
    // becomes 11.
    Choose(std::clamp(to, 0, Count() - 1));
}
