#include "app/draw_document.h"

#include "app/core/open_rules.h"
#include "app/frame_template.h"
#include "app/main_app.h"
#include "app/wx_text.h"
#include "view/draw_view.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDrawDocument, wxDocument);

bool CDrawDocument::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    // Untitled drawings are named after the template's document name and its counter, which
    // the templates opened from memory share.
    if (auto* t = dynamic_cast<CFrameDocTemplate*>(GetDocumentTemplate()); t && !t->GetDocumentName().empty()) {
        const wxString name = ToWx(NextTemplateDocumentName(FromWx(t->GetDocumentName()), t->UntitledCounter()));
        SetTitle(name);
        SetFilename(name, true);
    }
    m_doc.OnNewDocument();
    m_doc.SetPathName(FromWx(GetTitle()), FALSE);
    return true;
}

bool CDrawDocument::DoOpenDocument(const wxString& file)
{
    const std::string path = PathFromWx(file);
    if (!m_doc.OnOpenDocument(path))
        return false;
    m_doc.SetPathName(path);
    // The views were made before the file was read and saw an empty drawing: the objects read
    // become where their edit history starts, or undoing a first change would find no state.
    for (auto* view : GetViews())
        if (auto* drawing = dynamic_cast<CDrawView*>(view))
            drawing->OnInitialUpdate();
    return true;
}

bool CDrawDocument::DoSaveDocument(const wxString& file)
{
    const std::string path = PathFromWx(file);
    if (!m_doc.OnSaveDocument(path))
        return false;
    m_doc.SetPathName(path);
    return true;
}

bool CDrawDocument::OnSaveDocument(const wxString& file)
{
    if (!wxDocument::OnSaveDocument(file))
        return false;
    SetTitle(wxFileNameFromPath(file));
    SetFilename(file, true);
    // The document strip names the drawing: saved under a new name, its item follows now
    // rather than at the view's next deactivation.
    TheApp().GetOpenDocSet().RefreshThumbnail(&m_doc);
    return true;
}

void CDrawDocument::Modify(bool modified)
{
    m_doc.SetModifiedFlag(modified ? TRUE : FALSE);
    wxDocument::Modify(modified);
}

bool CDrawDocument::OnCloseDocument()
{
    m_doc.OnCloseDocument();
    return wxDocument::OnCloseDocument();
}

wxString CDrawDocument::GetUserReadableName() const
{
    const std::string& title = m_doc.GetTitle();
    return title.empty() ? wxDocument::GetUserReadableName() : PathToWx(title);
}
