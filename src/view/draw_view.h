// The editing view: a wx view over the view model, with a scrolled canvas in the child frame
// of its document. Everything but the window glue (canvas, commands, mouse, activation) lives
// in CDrawViewModel.
#pragma once

#include "view/core/draw_view_model.h"

#include <memory>
#include <wx/docview.h>
#include <wx/event.h>

class CDrawCanvas;
class CPhotoEditorLink;

class CDrawView : public wxView, public CDrawViewModel {
public:
    CDrawView();
    ~CDrawView() override;

    // The framework's slots.
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    // The frame keeps the zoom in its title: it makes the title again.
    void OnChangeFilename() override;

    // The scrolled window of the view, made once in parent (the frame's client area).
    CDrawCanvas* CreateCanvas(wxWindow* parent);

    CDrawCanvas* GetCanvas() const { return m_canvas; }
    // The canvas's paint: the view's painter on the window's CDC.
    void PaintWindow(CDC* dc);
    void OnWindowSize();
    // While active: the current tool, then the status bar shows where the pointer is.
    void OnMouseMove(UINT flags, CPoint point);
    // The keys of the window: Escape, and the characters and caret keys of the text being
    // edited; false when the key is not the view's.
    bool OnWindowKeyDown(const wxKeyEvent& event);
    bool OnWindowChar(const wxKeyEvent& event);

    // A right click at a screen point: the menu of what lies there, with its title.
    void OnWindowContextMenu(const wxPoint& screenPoint);
    // Files dropped on the window (paths in UTF-8).
    void OnWindowDropFiles(const std::vector<std::string>& paths);

    // The printer changed: the printable area and the layout are made again.
    void RefreshPrintableArea() { UpdatePrintableArea(); }

    // Screen pixels per logical inch (the view's 100 units).
    static wxSize ScreenPixelsPerInch();

protected:
    CSize GetClientSize() const override;
    CPoint GetScrollPosition() const override;
    void InvalidateWindow(const RECT* rect, BOOL erase) override;
    void OnLayoutChanged(SIZE scrollSize, int zoomPercent) override;
    void ShowRulers(BOOL show) override;
    void OnPaletteMode(int mode) override;
    BOOL GetPrinterOffset(POINT* offset) const override;
    void RefreshThumbnail() override;
    void FocusView() override;
    void UpdateWindowNow() override;
    void OnCaptureChanged(BOOL captured) override;
    void SetToolCursor(CursorId cursor) override;
    void SetResourceCursor(int cursorId) override;
    BOOL OpenIfDrawing(const std::string& path) override;

private:
    void OnCommand(wxCommandEvent& event);
    void BindPictureCommands();
    void OnEditCommand(wxCommandEvent& event);
    void OnToolKindCommand(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnUpdateHistory(wxUpdateUIEvent& event);
    void OnUpdateProperties(wxUpdateUIEvent& event);
    void OnUpdateToolKind(wxUpdateUIEvent& event);
    void BindToolCommands();
    void BindViewCommands();
    void OnViewCommand(wxCommandEvent& event);
    void OnUpdateViewCommand(wxUpdateUIEvent& event);

    CDrawCanvas* m_canvas = nullptr;
    std::unique_ptr<CPhotoEditorLink> m_photoEditor;
    bool m_inLayout = false;
    wxDECLARE_DYNAMIC_CLASS(CDrawView);
    wxDECLARE_EVENT_TABLE();
};
