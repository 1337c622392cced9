// The window of one ruler of a drawing frame: paints the ruler model on the window's Cairo
// context and hands it the mouse; the guide it drags is the view's, whose canvas then repaints
// the guide lines as its overlay.
#pragma once

#include "view/core/guide_ruler.h"

#include <wx/window.h>

#include <functional>

class CDrawView;

class CGuideRulerWindow : public wxWindow {
public:
    // view gives the frame's view (nullptr while there is none).
    CGuideRulerWindow(wxWindow* parent, bool horizontal, std::function<CDrawView*()> view);

    CGuideRuler& Ruler() { return m_ruler; }
    // The geometry of the view again (after a layout change, and at idle time).
    void UpdateFromView();
    // The view's mouse, in its canvas's client pixels: the mouse marker follows it.
    void TrackViewMouse(wxPoint canvasPoint);

private:
    CDrawView* ActiveView() const;
    void OnPaint(wxPaintEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnColoursChanged(wxSysColourChangedEvent& event);
    // A guide moved: the view shows its line where it now is.
    void GuideMoved();
    void EndDrag(wxPoint at);

    CGuideRuler m_ruler;
    std::function<CDrawView*()> m_view;
    wxPoint m_last;
    wxDECLARE_EVENT_TABLE();
};
