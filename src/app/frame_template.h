// A document template that also names the child frame of its documents, as the program's
// templates do: each view asks its template for the frame to live in.
#pragma once

#include <functional>
#include <wx/docmdi.h>
#include <wx/docview.h>

class CFrameDocTemplate : public wxDocTemplate {
public:
    using FrameFactory = std::function<wxDocMDIChildFrame*(wxDocument*, wxView*)>;

    CFrameDocTemplate(wxDocManager* manager, unsigned resourceId, const wxString& description, const wxString& filter,
                      const wxString& extension, const wxString& docTypeName, const wxString& viewTypeName,
                      wxClassInfo* docClass, wxClassInfo* viewClass, long flags, FrameFactory makeFrame)
        : wxDocTemplate(manager, description, filter, wxEmptyString, extension, docTypeName, viewTypeName, docClass,
                        viewClass, flags),
          m_resourceId(resourceId), m_makeFrame(std::move(makeFrame))
    {
    }

    unsigned GetResourceId() const { return m_resourceId; }
    wxDocMDIChildFrame* CreateFrame(wxDocument* doc, wxView* view) const { return m_makeFrame(doc, view); }
    // The document-name string of the template strings (names templates opened from memory).
    int& UntitledCounter() { return m_untitled; }

private:
    unsigned m_resourceId;
    FrameFactory m_makeFrame;
    int m_untitled = 0;
};
