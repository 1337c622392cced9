// The main window: status bar with the progress bar, the classic tool bar where the palettes
// cannot be, the desk of the drawing windows, the view-mode switch of the palettes, dropped
// drawings, and the start of the shut-down work when it is destroyed.
#pragma once

#include <wx/docmdi.h>

class CDocToolbar;
class wxToolBar;

class CMainFrame : public wxDocMDIParentFrame {
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    ~CMainFrame() override;

    // The bars in their order; false when a bar that the frame cannot do without failed.
    bool CreateBars();

    // False: the palettes could not be made, the classic bars stand in and every palette
    // operation does nothing. The palette movies are not played in this build.
    bool HasFlashBars() const { return m_bFlashBars; }
    void ShowToolPalette(bool) {}
    void ShowPropertyPalette(bool) {}
    // The wanted movie mode of the property palette, loaded at its next refresh.
    void SetPropertyPaletteMode(int mode)
    {
        if (m_bFlashBars)
            m_propertyPaletteMode = mode;
    }
    int PropertyPaletteMode() const { return m_propertyPaletteMode; }
    void RequestPaletteReload() {}

    // A kind of view became active.
    bool OnSetViewMode(bool activate, int context);
    int TopBarMode() const { return m_topBarMode; }

    // The picture operations' progress: shows, moves and ends the status-bar progress bar and
    // keeps the window responsive. False when the program must end.
    bool OnImageProgress(int percent);
    // Runs the pending events; false when the program is ending.
    bool PumpPendingMessages();

    wxToolBar* GetClassicToolBar() const { return m_classicToolBar; }
    // The strip of the open drawings along the bottom, under the desk.
    CDocToolbar* GetDocStrip() const { return m_docStrip; }

    void OnInternalIdle() override;

private:
    void OnClose(wxCloseEvent& e);
    void OnDropFiles(wxDropFilesEvent& e);
    void OnToggleStrip(wxCommandEvent&);
    void OnUpdateToggleStrip(wxUpdateUIEvent& e);
    void OnTwainCommand(wxCommandEvent&);
    void OnUpdateTwain(wxUpdateUIEvent& e) { e.Enable(false); }
    void OnTwainAcquireInto(wxCommandEvent&);

    bool m_bFlashBars = true;
    wxToolBar* m_classicToolBar = nullptr;
    CDocToolbar* m_docStrip = nullptr;
    int m_topBarMode = 10;
    int m_propertyPaletteMode = 2;
    bool m_progressShown = false;

    wxDECLARE_EVENT_TABLE();
};
