// A grid of same-sized icons laid out by IconGridLayout, wrapped to the window's width and
// scrolled up and down, with one icon selected. A click or an arrow key choosing another icon
// tells the parent (wxEVT_LISTBOX with the grid's id and the icon's index); the program's own
// SetSelection tells nobody.
#pragma once

#include "document/object_property_sheet.h"

#include <wx/scrolwin.h>

class wxImageList;

class CIconGrid : public wxScrolled<wxWindow> {
public:
    // icons is not owned and must outlive the grid's painting.
    CIconGrid(wxWindow* parent, wxWindowID id, wxImageList* icons, int side);

    int GetSelection() const { return m_selected; }
    void SetSelection(int index);
    // Where icon index is drawn, in the window's client coordinates (as scrolled now).
    wxRect GetIconRect(int index) const;
    const IconGridLayout& Layout() const { return m_layout; }

private:
    int Count() const;
    int Width() const { return GetClientSize().x; }
    void UpdateVirtualSize();
    void Choose(int index);
    void OnPaint(wxPaintEvent&);
    void OnLeftDown(wxMouseEvent&);
    void OnKeyDown(wxKeyEvent&);

    wxImageList* m_icons;
    IconGridLayout m_layout;
    int m_selected = -1;
};
