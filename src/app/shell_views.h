// The views of the four templates. The drawing view is the editing view (src/view), tied to
// the application here; the browser views are the empty windows of the template browser, the
// recent creations and the help pages.
#pragma once

#include "view/draw_view.h"

#include <wx/docview.h>

class CHelpHtmlWindow;

// Creates the view's frame through its template; false when the frame cannot be made. Views
// opened in the background or invisibly get no frame.
bool CreateViewFrame(wxView* view, wxDocument* doc);

// The editing view's ties to the application: its frames, the palettes and the settings.
void InstallDrawViewHost();

// The one document kind of the three browsers.
class CTemplateListDoc : public wxDocument {
protected:
    // A browser reads nothing itself: the help view keeps the page's path for its window.
    bool DoOpenDocument(const wxString&) override { return true; }
    bool DoSaveDocument(const wxString&) override { return true; }
    wxDECLARE_DYNAMIC_CLASS(CTemplateListDoc);
};

// Base of the browser views: a frame with an empty window.
class CBrowserView : public wxView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC*) override {}
    bool OnClose(bool deleteWindow) override;
    void OnActivateView(bool activate, wxView* active, wxView* deactive) override;
    // A browser frame keeps its own title from the string table.
    void OnChangeFilename() override {}

protected:
    virtual int ViewModeContext() const = 0;
    // The template browser and the help pages: no drawing is being edited there, so neither
    // the drawing tools nor the styles are shown, and no drawing view stays the active one.
    virtual bool HidesPalettes() const { return false; }

private:
    bool m_bActive = false;
};

// The template browser: the library's template form in its frame.
class CTemplateListView : public CBrowserView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;

private:
    int ViewModeContext() const override;
    bool HidesPalettes() const override { return true; }
    wxDECLARE_DYNAMIC_CLASS(CTemplateListView);
};

// The recent creations: the recent-documents window (src/view) over the application's list.
class CDocListView : public CBrowserView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;

private:
    int ViewModeContext() const override;
    wxDECLARE_DYNAMIC_CLASS(CDocListView);
};

// The help pages (src/app/help_view.cpp).
class CInternetView : public CBrowserView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    // Shows a page of the help folder.
    void Navigate(const wxString& path);
    CHelpHtmlWindow* GetHtmlWindow() const { return m_html; }

private:
    int ViewModeContext() const override;
    bool HidesPalettes() const override { return true; }
    CHelpHtmlWindow* m_html = nullptr;
    wxDECLARE_DYNAMIC_CLASS(CInternetView);
};
