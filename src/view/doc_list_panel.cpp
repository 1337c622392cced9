#include "view/doc_list_panel.h"

#include "document/document_host.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/view_ids.h"

#include <filesystem>
#include <system_error>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace {

// The string table holds Windows-1252 text; recent paths are UTF-8, as file names are.
wxString Text(UINT id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

// The file's own name under its icon, as the gallery shows it.
wxString ShownName(const std::string& path)
{
    return wxString::FromUTF8(std::filesystem::path(path).filename().string());
}

// A message of the string table with the path in place of its "%s" (the path is never used as
// a format).
std::string WithPath(UINT id, const std::string& path)
{
    std::string text = LoadResString(id);
    const std::string shown = Utf8ToCp1252(path);
    const auto at = text.find("%s");
    if (at == std::string::npos)
        return text.empty() ? shown : text;
    return text.replace(at, 2, shown);
}

} // namespace

CDocListPanel::CDocListPanel(wxWindow* parent, IRecentDocuments& recent) : wxPanel(parent, wxID_ANY), m_recent(recent)
{
    m_list = new wxListCtrl(this, IDC_RECENT_GALLERY, wxDefaultPosition, wxDefaultSize,
                            wxLC_ICON | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    m_open = new wxButton(this, IDC_RECENT_OPEN, Text(IDS_RECENT_OPEN));
    m_openInPlace = new wxButton(this, IDC_RECENT_OPEN_IN_PLACE, Text(IDS_RECENT_OPEN_IN_PLACE));
    m_delete = new wxButton(this, IDC_RECENT_DELETE, Text(IDS_RECENT_DELETE));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {m_open, m_openInPlace, m_delete})
        buttons->Add(b, 0, wxALL, 4);
    // The sizer does what the form's layout did by hand: the list takes every change of size,
    // the buttons stay below it.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_LEFT);
    SetSizer(sizer);

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OpenSelected(false); });
    m_open->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenSelected(false); });
    m_openInPlace->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenSelected(true); });
    m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); });
    Reload();
}

void CDocListPanel::Reload()
{
    const std::string selected = SelectedPath();
    m_list->DeleteAllItems();
    m_paths.clear();
    int position = -1;
    std::string path;
    while (m_recent.GetNextRecentPath(position, path)) {
        const long item = m_list->InsertItem(m_list->GetItemCount(), ShownName(path));
        if (path == selected)
            m_list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        m_paths.push_back(path);
    }
    UpdateButtons();
}

std::string CDocListPanel::SelectedPath() const
{
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return item >= 0 && item < static_cast<long>(m_paths.size()) ? m_paths[item] : std::string();
}

void CDocListPanel::UpdateButtons()
{
    const bool selected = !SelectedPath().empty();
    for (wxButton* b : {m_open, m_openInPlace, m_delete})
        b->Enable(selected);
}

void CDocListPanel::OpenSelected(bool inPlace)
{
    const std::string path = SelectedPath();
    if (path.empty())
        return;
    if (!inPlace) {
        m_recent.OpenRecentFile(path);
        return;
    }
    // Opened as from a browser: the drawing is not maximised.
    COpenModeScope fromBrowser(OPEN_FROM_BROWSER);
    m_recent.OpenRecentFile(path);
}

void CDocListPanel::DeleteSelected()
{
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0 || item >= static_cast<long>(m_paths.size()))
        return;
    const std::string path = m_paths[item];
    // Deleting the file under an open drawing would lose it at its next close without a word.
    if (m_recent.IsOpen(path)) {
        AfxMessageBox(WithPath(IDS_RECENT_DOCUMENT_IS_OPEN, path), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox(WithPath(IDS_DELETE_RECENT_DOCUMENT, path), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_list->DeleteItem(item);
    m_paths.erase(m_paths.begin() + item);
    m_recent.RemoveRecentPath(path);
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(path), error);
    UpdateButtons();
}
