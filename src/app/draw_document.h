// The framework's side of a drawing: a wx document that owns the drawing model (CDrawDoc) and
// hands it opening, saving, the modified flag and closing.
#pragma once

#include "document/draw_doc.h"
#include "view/draw_document_source.h"

#include <wx/docview.h>

class CDrawDocument : public wxDocument, public IDrawDocumentSource {
public:
    CDrawDocument() = default;

    CDrawDoc& Doc() override { return m_doc; }
    const CDrawDoc& Doc() const { return m_doc; }

    bool OnNewDocument() override;
    bool OnCloseDocument() override;
    // Saved under a name, the drawing is known by it: its frames take the new title.
    bool OnSaveDocument(const wxString& file) override;
    bool IsModified() const override { return m_doc.IsModified() != FALSE; }
    void Modify(bool modified) override;
    // The title of frames and prompts: the drawing's own title.
    wxString GetUserReadableName() const override;

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    CDrawDoc m_doc;
    wxDECLARE_DYNAMIC_CLASS(CDrawDocument);
};
