/*
 * Keeps a list of open drawings and a one-row gallery of their thumbnails in step, and turns a
 * choice in the gallery into a call of the activate handler. m_docs and the gallery items share
 * one index, so a drawing is added to or removed from both in the same call. The scroll buttons
 * work on the gallery's model and are enabled by asking it. Open or closed is not stored as a
 * flag: a saved height of 0 means open, and any other value is the height to return to.
 */
#include "view/doc_strip.h"

#include "document/draw_doc.h"
#include "resources/app_ids.h"
#include "resources/command_ids.h"
#include "resources/view_ids.h"
#include "library/gallery/thumbnail_gallery.h"
#include "view/core/gallery_doc_item.h"
#include "view/draw_view.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {
constexpr int kStripHeight = 64;
}

CDocToolbar::CDocToolbar(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    m_toggle = new wxButton(this, WxCommand(ID_TOGGLE_STRIP), wxString::FromUTF8("\u25BE"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* left = new wxButton(this, WxCommand(ID_STRIP_LEFT), wxString::FromUTF8("\u25C0"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* right = new wxButton(this, WxCommand(ID_STRIP_RIGHT), wxString::FromUTF8("\u25B6"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // One row of square cells, as many as the strip is wide; no scroll bar (the buttons scroll).
    m_gallery = new CThumbnailGallery(GALLERY_DOCUMENT);
    m_gallery->CreateAt(GALLERY_DOCUMENT, -1, 1, TRUE, FALSE, FALSE, this, IDC_DOC_STRIP_GALLERY,
                        wxRect(0, 0, kStripHeight, kStripHeight));
    m_gallery->SetMinSize(wxSize(-1, kStripHeight));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The order of these four items matters: ShowStrip hides and shows the scroll buttons by their
    // positions 1 and 3 in this sizer.
    sizer->Add(m_toggle, 0, wxALIGN_TOP);
    sizer->Add(left, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(m_gallery, 1, wxEXPAND);
    sizer->Add(right, 0, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
    m_gallery->Bind(wxEVT_LISTBOX, &CDocToolbar::OnItemChosen, this);
    m_gallery->Bind(wxEVT_LISTBOX_DCLICK, &CDocToolbar::OnItemChosen, this);
    // The state is asked for again at each update event, so adding, removing or resizing needs no
    // call to refresh the buttons.
    left->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanScroll(-1)); });
    right->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanScroll(1)); });
    left->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Scroll(-1); });
    right->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Scroll(1); });
    // The toggle is the window's strip command: a frame that handles it keeps its setting and
    // opens or closes the strip; a strip alone toggles itself.
    m_toggle->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // ProcessEvent returns false when no handler took the command; only then does the strip
        // change itself, so one click never toggles twice.
        wxCommandEvent command(wxEVT_MENU, WxCommand(ID_TOGGLE_STRIP));
        command.SetEventObject(this);
        if (!GetParent() || !GetParent()->GetEventHandler()->ProcessEvent(command))
            ShowStrip(!IsStripOpen());
    });
}

wxString CDocToolbar::NameOf(const CDrawDoc* doc)
{
    const std::string& title = doc->GetTitle();
    return wxString::FromUTF8(title.empty() ? doc->GetPathName() : title);
}

wxString CDocToolbar::GetItemName(int index) const
{
    return index >= 0 && index < GetItemCount() ? NameOf(m_docs[index]) : wxString();
}

void CDocToolbar::AddDocument(CDrawDoc* doc)
{
    // Both lists grow at the end, which keeps the new drawing's index the same in each. The
    // pointer is only stored here; the strip never deletes a drawing.
    m_docs.push_back(doc);
    m_gallery->AddItem(std::make_unique<CGalleryDocItem>(doc, 0));
}

void CDocToolbar::RemoveItem(int index)
{
    // An index out of range is ignored, so neither list can lose an entry without the other.
    if (index < 0 || index >= GetItemCount())
        return;
    m_docs.erase(m_docs.begin() + index);
    m_gallery->RemoveItem(index, TRUE);
}

void CDocToolbar::RefreshItem(int index)
{
    // The thumbnail is made again from the drawing at the next paint.
    if (index >= 0 && index < GetItemCount()) {
        m_gallery->ResetItemImage(index);
        m_gallery->Refresh(false);
    }
}

void* CDocToolbar::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_docs[index] : nullptr;
}

void CDocToolbar::OnItemChosen(wxCommandEvent& event)
{
    const int index = m_gallery->GetSelected();
    // The gallery's index is used directly on m_docs. No selection, or an empty handler, makes the
    // event do nothing.
    if (index >= 0 && index < GetItemCount() && m_activate)
        m_activate(m_docs[index]);
}

void CDocToolbar::BringToFront(CDrawDoc* doc)
{
    // A null drawing, a drawing without an editing view, or a frame that is no top-level window
    // ends the call without effect.
    auto* view = doc ? dynamic_cast<CDrawView*>(doc->GetFirstView()) : nullptr;
    wxWindow* window = view ? view->GetFrame() : nullptr;
    auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
    if (!frame)
        return;
    if (!frame->IsShown()) {
        // A frame not yet shown is maximised before it appears; one already on screen keeps its
        // size and is at most restored from its icon.
        frame->Maximize(true);
        frame->Show(true);
    } else if (frame->IsIconized()) {
        frame->Iconize(false);
    }
    frame->Raise();
    if (view)
        view->Activate(true);
}

bool CDocToolbar::CanScroll(int direction) const
{
    // A closed strip has its gallery hidden and so reports that it can't scroll, which also stops
    // Scroll.
    return m_gallery->IsShown() && m_gallery->GetCount() > 0 && m_gallery->Model().CanScroll(direction);
}

void CDocToolbar::Scroll(int direction)
{
    if (!CanScroll(direction))
        return;
    m_gallery->Model().OnScroll(direction < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

void CDocToolbar::ShowStrip(bool open)
{
    if (open == IsStripOpen())
        return;
    if (!open) {
        // The height must be read before anything is hidden. It is at least 1 because 0 would read
        // as open: a strip 64 high stores 64 and counts as closed until that value is cleared.
        m_savedHeight = std::max(1, GetSize().y);
        m_gallery->Hide();
        GetSizer()->Show(static_cast<size_t>(1), false);
        GetSizer()->Show(static_cast<size_t>(3), false);
        m_toggle->SetLabel(wxString::FromUTF8("\u25B8"));
        SetMinSize(wxSize(-1, m_toggle->GetSize().y));
    } else {
        // The saved height is used before it is set to 0, the step that marks the strip as open
        // again.
        SetMinSize(wxSize(-1, m_savedHeight));
        m_savedHeight = 0;
        GetSizer()->Show(static_cast<size_t>(1), true);
        GetSizer()->Show(static_cast<size_t>(3), true);
        m_gallery->Show();
        m_toggle->SetLabel(wxString::FromUTF8("\u25BE"));
    }
    Layout();
    // The strip's minimum height has changed, so the parent has to share out its space again.
    if (GetParent())
        GetParent()->Layout();
}
