// The print preview inside the main frame: it takes the place of the desk of drawing windows,
// the frame's palettes and strip hidden meanwhile, with the preview's tool bar at the top
// (print, test print, calibration, paging, close), the options bar along its left edge and the
// sheet drawn by the printing's own sheet renderer. It lives from the preview command to its
// close; printing from it closes it first.
#pragma once

#include "platform/core/wintypes.h"

#include <wx/panel.h>

class CDlgBarPrint;
class CDrawView;
class COpenDocSet;
class wxStaticText;

class CPagePreviewView : public wxPanel {
public:
    // Shows the preview of the view's drawing; false when it cannot be made.
    static bool Start(CDrawView& view);
    // The preview shown, null when none.
    static CPagePreviewView* Current();

    CPagePreviewView(wxWindow* parent, CDrawView& view, COpenDocSet& set);
    ~CPagePreviewView() override;

    // Closes the preview and gives the main frame its desk back; with cleanUp, the merge
    // contacts are released (a print that follows releases them itself).
    void ClosePreview(bool cleanUp = true);
    void OnPrint();
    void OnTestPrint();
    void OnCalibration();
    void GoToPage(int page);
    int GetPage() const { return m_nPage; }
    int GetPageCount() const;
    // The options changed: the sheet count and the sheet are made again.
    void OnOptionsChanged();
    // A click on the sheet zooms in twice (to 2 and 4 times the fitted size) about the point
    // clicked, and a third click fits the sheet again; the wheel scrolls a zoomed sheet.
    void ZoomAt(wxPoint point);
    int GetZoomStep() const { return m_nZoom; }

    CDlgBarPrint* GetBar() const { return m_bar; }
    wxWindow* GetCanvas() const { return m_canvas; }
    CDrawView& GetDrawView() const { return m_view; }

private:
    void PaintSheet(wxPaintEvent&);
    // Whether the drawing is still open: one closed meanwhile (its view gone with it) closes
    // the preview instead of being drawn.
    bool DrawingOpen();
    void UpdatePageLine();

    CDrawView& m_view;
    COpenDocSet& m_set;
    class CDrawDoc* m_doc = nullptr;
    CDlgBarPrint* m_bar = nullptr;
    wxWindow* m_canvas = nullptr;
    wxStaticText* m_pageLine = nullptr;
    int m_nPage = 1;
    bool m_closing = false;
    int m_nZoom = 0;
    wxPoint m_scroll;        // pixels of a zoomed sheet scrolled past the window's corner
    wxRect m_sheetRect;      // where the sheet was drawn
};
