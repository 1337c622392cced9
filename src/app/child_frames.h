// The child frames of the main window, one kind per template: the drawing frame with its
// splitter, rulers and zoom title, and the three single-instance browser frames.
#pragma once

#include "view/draw_view_host.h"

#include <wx/docmdi.h>

class wxSplitterWindow;
class wxPanel;
class CGuideRulerWindow;

class CSplitFrame : public wxDocMDIChildFrame, public IDrawViewFrame {
public:
    CSplitFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent);
    ~CSplitFrame() override;

    // The drawing view's zoom, shown in the title.
    void SetZoomPercent(int percent) override;
    // Spread mode hides the rulers; leaving it shows them unless the user had hidden them.
    void ShowRulers(bool show) override;
    void UpdateFrameTitle() override { OnUpdateFrameTitle(); }
    void UpdateRulers() override;
    void TrackRulerMouse(POINT canvasPoint) override;
    int GetZoomPercent() const { return m_zoomPercent; }
    bool RulersShown() const { return m_bRulersShown; }
    // The frame's window number among its document's frames (0 when it is the only one).
    int WindowNumber() const { return m_windowNumber; }
    void SetWindowNumber(int n);
    void OnUpdateFrameTitle();

    wxSplitterWindow* GetSplitter() const { return m_splitter; }
    CGuideRulerWindow* GetRuler(bool horizontal) const { return horizontal ? m_horizontalRuler : m_verticalRuler; }

private:
    bool CreateClient();
    void OnToggleRulers(wxCommandEvent&);
    void OnUpdateToggleRulers(wxUpdateUIEvent& e);
    void OnActivate(wxActivateEvent& e);

    wxSplitterWindow* m_splitter = nullptr;
    wxPanel* m_dialogBar = nullptr;
    CGuideRulerWindow* m_horizontalRuler = nullptr;
    CGuideRulerWindow* m_verticalRuler = nullptr;
    bool m_bRulersShown = true;
    int m_zoomPercent = 100;
    int m_windowNumber = 0;

    wxDECLARE_EVENT_TABLE();
};

// A browser frame: registers itself with the application while it exists and takes its title
// from the string table.
class CBrowserFrame : public wxDocMDIChildFrame {
public:
    CBrowserFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, wxFrame*& registration, unsigned titleId);
    ~CBrowserFrame() override;

private:
    wxFrame*& m_registration;
};

wxDocMDIChildFrame* MakeTemplateListFrame(wxDocument* doc, wxView* view);
wxDocMDIChildFrame* MakeDocTemplateListFrame(wxDocument* doc, wxView* view);
wxDocMDIChildFrame* MakeInternetFrame(wxDocument* doc, wxView* view);
wxDocMDIChildFrame* MakeSplitFrame(wxDocument* doc, wxView* view);
