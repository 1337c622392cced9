#include "view/doc_strip.h"

#include "document/draw_doc.h"
#include "resources/app_ids.h"
#include "resources/command_ids.h"
#include "resources/view_ids.h"
#include "view/draw_view.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace {
constexpr int kStripHeight = 64;
}

CDocToolbar::CDocToolbar(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    m_toggle = new wxButton(this, WxCommand(ID_TOGGLE_STRIP), wxString::FromUTF8("\u25BE"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* left = new wxButton(this, WxCommand(ID_STRIP_LEFT), wxString::FromUTF8("\u25C0"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* right = new wxButton(this, WxCommand(ID_STRIP_RIGHT), wxString::FromUTF8("\u25B6"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_list = new wxListCtrl(this, IDC_DOC_STRIP_GALLERY, wxDefaultPosition, wxSize(-1, kStripHeight),
                            wxLC_LIST | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_toggle, 0, wxALIGN_TOP);
    sizer->Add(left, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    sizer->Add(right, 0, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CDocToolbar::OnItemChosen, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDocToolbar::OnItemChosen, this);
    left->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanScroll(-1)); });
    right->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanScroll(1)); });
    left->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Scroll(-1); });
    right->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Scroll(1); });
    // The toggle is the window's strip command: a frame that handles it keeps its setting and
    // opens or closes the strip; a strip alone toggles itself.
    m_toggle->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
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

void CDocToolbar::AddDocument(CDrawDoc* doc)
{
    m_docs.push_back(doc);
    m_list->InsertItem(m_list->GetItemCount(), NameOf(doc));
}

void CDocToolbar::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    m_docs.erase(m_docs.begin() + index);
    m_list->DeleteItem(index);
    m_list->Refresh();
}

void CDocToolbar::RefreshItem(int index)
{
    // Without thumbnails the name is what may have changed (a drawing saved under a new name).
    if (index >= 0 && index < GetItemCount())
        m_list->SetItemText(index, NameOf(m_docs[index]));
}

void* CDocToolbar::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_docs[index] : nullptr;
}

void CDocToolbar::OnItemChosen(wxListEvent& event)
{
    const long index = event.GetIndex();
    if (index >= 0 && index < GetItemCount() && m_activate)
        m_activate(m_docs[index]);
}

void CDocToolbar::BringToFront(CDrawDoc* doc)
{
    auto* view = doc ? dynamic_cast<CDrawView*>(doc->GetFirstView()) : nullptr;
    wxWindow* window = view ? view->GetFrame() : nullptr;
    auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
    if (!frame)
        return;
    if (!frame->IsShown()) {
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
    if (!m_list->IsShown() || m_list->GetItemCount() == 0)
        return false;
    const int position = m_list->GetScrollPos(wxHORIZONTAL);
    const int range = m_list->GetScrollRange(wxHORIZONTAL) - m_list->GetScrollThumb(wxHORIZONTAL);
    return direction < 0 ? position > 0 : position < range;
}

void CDocToolbar::Scroll(int direction)
{
    if (!CanScroll(direction))
        return;
    wxRect item;
    const int step = m_list->GetItemRect(0, item) ? item.width : 32;
    m_list->ScrollList(direction * step, 0);
}

void CDocToolbar::ShowStrip(bool open)
{
    if (open == IsStripOpen())
        return;
    if (!open) {
        m_savedHeight = std::max(1, GetSize().y);
        m_list->Hide();
        GetSizer()->Show(static_cast<size_t>(1), false);
        GetSizer()->Show(static_cast<size_t>(3), false);
        m_toggle->SetLabel(wxString::FromUTF8("\u25B8"));
        SetMinSize(wxSize(-1, m_toggle->GetSize().y));
    } else {
        SetMinSize(wxSize(-1, m_savedHeight));
        m_savedHeight = 0;
        GetSizer()->Show(static_cast<size_t>(1), true);
        GetSizer()->Show(static_cast<size_t>(3), true);
        m_list->Show();
        m_toggle->SetLabel(wxString::FromUTF8("\u25BE"));
    }
    Layout();
    if (GetParent())
        GetParent()->Layout();
}
