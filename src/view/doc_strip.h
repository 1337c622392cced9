// The document strip: a bar along the main frame showing the open drawings as page thumbnails
// in a one-row gallery, with its open/close toggle and two scroll buttons. Choosing a drawing brings its window to the front. It is the open-document set's
// IOpenDocStrip.
#pragma once

#include "view/core/open_doc_set.h"

#include <functional>
#include <vector>
#include <wx/panel.h>

class CDrawDoc;
class wxBitmapButton;
class wxButton;
class CThumbnailGallery;
class wxCommandEvent;

class CDocToolbar : public wxPanel, public IOpenDocStrip {
public:
    explicit CDocToolbar(wxWindow* parent);

    // Closing leaves only the toggle button at the top edge; opening brings the list back.
    // Each does nothing when the strip already is so.
    void ShowStrip(bool open);
    bool IsStripOpen() const { return m_savedHeight == 0; }
    // -1 left, 1 right: whether the list can scroll that way.
    bool CanScroll(int direction) const;
    void Scroll(int direction);

    // What choosing a drawing does; by default its first view's frame comes to the front.
    void SetActivateHandler(std::function<void(CDrawDoc*)> handler) { m_activate = std::move(handler); }
    static void BringToFront(CDrawDoc* doc);

    // IOpenDocStrip
    void AddDocument(CDrawDoc* doc) override;
    void RemoveItem(int index) override;
    void RefreshItem(int index) override;
    int GetItemCount() const override { return static_cast<int>(m_docs.size()); }
    void* GetItem(int index) const override;

    CThumbnailGallery* GetGallery() const { return m_gallery; }
    // The drawing's name as the strip knows it (its title, else its path).
    wxString GetItemName(int index) const;

private:
    void OnItemChosen(wxCommandEvent& event);
    static wxString NameOf(const CDrawDoc* doc);

    CThumbnailGallery* m_gallery = nullptr;
    wxButton* m_toggle = nullptr;
    int m_savedHeight = 0;
    std::vector<CDrawDoc*> m_docs;
    std::function<void(CDrawDoc*)> m_activate = BringToFront;
};
