// The scrolled window of an editing view: it paints through the view's CDC painter on the
// window's Cairo context and hands size, scroll and mouse events to the view.
#pragma once

#include <wx/arrstr.h>
#include <wx/scrolwin.h>

class CDrawView;

class CDrawCanvas : public wxScrolledCanvas {
public:
    CDrawCanvas(wxWindow* parent, CDrawView* view);

    // Scroll position in pixels.
    wxPoint GetScrollPixels() const;
    // Files dropped on the canvas; false when no view takes them.
    bool DropFiles(const wxArrayString& names);
    // The view is going away: events stop reaching it.
    void DetachView() { m_view = nullptr; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    CDrawView* m_view;
    int m_wheelRotation = 0;
    wxDECLARE_EVENT_TABLE();
};
