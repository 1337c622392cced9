// The views of the four templates. The drawing view here is a placeholder window in the
// drawing frame's splitter until the editing view takes its place; the browser views are the
// empty windows of the template browser, the recent creations and the help pages.
#pragma once

#include <wx/docview.h>

class wxHtmlWindow;

// Creates the view's frame through its template; false when the frame cannot be made. Views
// opened in the background or invisibly get no frame.
bool CreateViewFrame(wxView* view, wxDocument* doc);

class CDrawView : public wxView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    bool OnClose(bool deleteWindow) override;
    void OnActivateView(bool activate, wxView* active, wxView* deactive) override;
    // The frame's title carries the zoom: it is rebuilt rather than replaced by the name.
    void OnChangeFilename() override;
    wxWindow* GetCanvas() const { return m_canvas; }
    void SetCanvas(wxWindow* canvas) { m_canvas = canvas; }

private:
    wxWindow* m_canvas = nullptr;
    wxDECLARE_DYNAMIC_CLASS(CDrawView);
};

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
};

class CTemplateListView : public CBrowserView {
    int ViewModeContext() const override;
    wxDECLARE_DYNAMIC_CLASS(CTemplateListView);
};

class CDocListView : public CBrowserView {
    int ViewModeContext() const override;
    wxDECLARE_DYNAMIC_CLASS(CDocListView);
};

class CInternetView : public CBrowserView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    // Shows a page of the help folder.
    void Navigate(const wxString& path);

private:
    int ViewModeContext() const override;
    wxHtmlWindow* m_html = nullptr;
    wxDECLARE_DYNAMIC_CLASS(CInternetView);
};
