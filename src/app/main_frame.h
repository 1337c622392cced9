// The main window: status bar with the progress bar, the classic tool bar where the palettes
// cannot be, the desk of the drawing windows, the view-mode switch of the palettes, dropped
// drawings, and the start of the shut-down work when it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>
#include <wx/docmdi.h>

class CAppScanner;
class CDocToolbar;
class CFlashToolBar;
class CFormatToolBar;
class CBackgroundWindow;
class IColourDialog;
class wxToolBar;

class CMainFrame : public wxDocMDIParentFrame {
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    ~CMainFrame() override;

    // The bars in their order; false when a bar that the frame cannot do without failed.
    bool CreateBars();

    // False: the palettes could not be made, the classic bars stand in and every palette
    // operation does nothing.
    bool HasFlashBars() const { return m_bFlashBars; }
    void ShowToolPalette(bool show);
    void ShowPropertyPalette(bool show);
    // The wanted movie mode of the property palette, loaded at its next refresh.
    void SetPropertyPaletteMode(int mode);
    int PropertyPaletteMode() const { return m_propertyPaletteMode; }
    // The palettes load their movies again at the next idle time.
    void RequestPaletteReload();
    // The skin named in the settings (or the first one when it is gone) is played in every
    // palette from the next idle time on.
    void ReloadSkin();
    // A property change from the property palette goes to the active drawing view.
    void OnFlashProperty(int id, const std::string& value);
    CFlashToolBar* GetTopBar() const { return m_topBar; }
    CFlashToolBar* GetToolPalette() const { return m_toolPalette; }
    CFlashToolBar* GetPropertyPalette() const { return m_propertyPalette; }
    // The Format bar, only where the property palette could not be made.
    CFormatToolBar* GetFormatBar() const { return m_formatBar; }

    // A kind of view became active.
    bool OnSetViewMode(bool activate, int context);
    int TopBarMode() const { return m_topBarMode; }

    // While the print preview is shown it has the frame to itself but for the status bar: the
    // palettes, the classic bars and the document strip are hidden, and the ones that were
    // shown come back when it closes. Palettes shown or hidden meanwhile take that state then.
    void SetPreviewMode(bool preview);
    bool InPreviewMode() const { return m_inPreview; }

    // The picture operations' progress: shows, moves and ends the status-bar progress bar and
    // keeps the window responsive. False when the program must end.
    bool OnImageProgress(int percent);
    // Runs the pending events; false when the program is ending.
    bool PumpPendingMessages();

    wxToolBar* GetClassicToolBar() const { return m_classicToolBar; }
    // The strip of the open drawings along the bottom, under the desk.
    CDocToolbar* GetDocStrip() const { return m_docStrip; }

    void OnInternalIdle() override;

    // The scanner the frame hosts (made with the frame, started on its first use).
    CAppScanner& Scanner() { return *m_scanner; }

private:
    void OnClose(wxCloseEvent& e);
    void OnDropFiles(wxDropFilesEvent& e);
    void OnToggleStrip(wxCommandEvent&);
    void OnUpdateToggleStrip(wxUpdateUIEvent& e);
    void OnSelectTwainSource(wxCommandEvent&);
    void OnUpdateSelectTwainSource(wxUpdateUIEvent& e);
    void OnTwainAcquire(wxCommandEvent&);
    void OnUpdateTwain(wxUpdateUIEvent& e) { e.Enable(false); }
    void OnTwainAcquireInto(wxCommandEvent&);
    std::unique_ptr<CAppScanner> m_scanner;

    bool CreatePalettes(wxSizer* frameSizer, wxSizer* desk);
    // Shows or hides a bar, or outside the frame's view while the preview is up, what it will
    // be when the preview closes.
    void ShowBar(wxWindow* bar, bool show);

    bool m_bFlashBars = true;
    wxToolBar* m_classicToolBar = nullptr;
    // The palettes are child windows of the frame, destroyed with it.
    CFlashToolBar* m_topBar = nullptr;
    CFlashToolBar* m_toolPalette = nullptr;
    CFlashToolBar* m_propertyPalette = nullptr;
    CFormatToolBar* m_formatBar = nullptr;
    std::unique_ptr<IColourDialog> m_colourDialog;
    std::unique_ptr<CBackgroundWindow> m_background;
    CDocToolbar* m_docStrip = nullptr;
    int m_topBarMode = 10;
    int m_propertyPaletteMode = 2;
    bool m_progressShown = false;
    bool m_inPreview = false;
    std::vector<wxWindow*> m_shownBeforePreview; // the bars to show again when it closes

    wxDECLARE_EVENT_TABLE();
};
