#include "view/doc_list_panel.h"

#include "document/document_host.h"
#include "library/gallery/thumbnail_gallery.h"
#include "view/core/gallery_doc_item.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/view_ids.h"

#include <filesystem>
#include <system_error>
#include <wx/button.h>
#include <wx/sizer.h>

namespace {

// The string table holds Windows-1252 text; recent paths are UTF-8, as file names are.
wxString Text(UINT id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

constexpr int kContextMenu = 433;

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
    // Three by two thumbnails with their names; more rows show as the window grows.
    m_gallery = new CThumbnailGallery(GALLERY_RECENT_DOCUMENT);
    m_gallery->CreateAt(GALLERY_RECENT_DOCUMENT, 3, 2, FALSE, TRUE, TRUE, this, IDC_RECENT_GALLERY,
                        wxRect(0, 0, 3 * 170, 2 * 190));
    m_gallery->SetContextMenu(kContextMenu);
    m_open = new wxButton(this, IDC_RECENT_OPEN, Text(IDS_RECENT_OPEN));
    m_openInPlace = new wxButton(this, IDC_RECENT_OPEN_IN_PLACE, Text(IDS_RECENT_OPEN_IN_PLACE));
    m_delete = new wxButton(this, IDC_RECENT_DELETE, Text(IDS_RECENT_DELETE));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {m_open, m_openInPlace, m_delete})
        buttons->Add(b, 0, wxALL, 4);
    // The sizer does what the form's layout did by hand: the list takes every change of size,
    // the buttons stay below it.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_gallery, 1, wxEXPAND | wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_LEFT);
    SetSizer(sizer);

    m_gallery->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    m_gallery->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OpenSelected(false); });
    // The context menu's other open command and a drop on the strip open as from a browser.
    m_gallery->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenSelected(true); }, CThumbnailGallery::kOpenInPlaceCommand);
    m_gallery->Bind(EVT_GALLERY_DROP, [this](wxCommandEvent&) { OpenSelected(true); });
    m_open->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenSelected(false); });
    m_openInPlace->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenSelected(true); });
    m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); });
    Reload();
}

void CDocListPanel::Reload()
{
    const std::string selected = SelectedPath();
    m_gallery->RemoveAll();
    int position = -1;
    int selectedItem = -1;
    std::string path;
    while (m_recent.GetNextRecentPath(position, path)) {
        // A recent item keeps its whole path as its name: it is what it opens.
        auto item = std::make_unique<CGalleryRecentDocItem>();
        item->SetName(path);
        if (path == selected)
            selectedItem = m_gallery->GetCount();
        m_gallery->AddItem(std::move(item));
    }
    m_gallery->SelectItem(selectedItem);
    UpdateButtons();
}

std::string CDocListPanel::SelectedPath() const
{
    std::string path;
    return m_gallery && m_gallery->GetSelectedName(path) ? path : std::string();
}

std::vector<std::string> CDocListPanel::ShownNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_gallery->GetCount(); ++i)
        names.push_back(std::filesystem::path(m_gallery->GetItem(i)->GetNameText()).filename().string());
    return names;
}

void CDocListPanel::SetDropTarget(wxWindow* target) { m_gallery->SetDropTarget(target); }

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
    const int item = m_gallery->GetSelected();
    const std::string path = SelectedPath();
    if (path.empty())
        return;
    // Deleting the file under an open drawing would lose it at its next close without a word.
    if (m_recent.IsOpen(path)) {
        AfxMessageBox(WithPath(IDS_RECENT_DOCUMENT_IS_OPEN, path), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox(WithPath(IDS_DELETE_RECENT_DOCUMENT, path), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_gallery->RemoveItem(item, TRUE);
    m_recent.RemoveRecentPath(path);
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(path), error);
    UpdateButtons();
}
