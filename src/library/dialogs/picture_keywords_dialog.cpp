/*
 * Edits the keywords of library pictures, one at a time, and writes them back to the index. A leaf
 * category chosen in the tree fills m_names, and the list draws its rows from that vector and the
 * thumbnails kept beside it. Typing only sets m_bEdited; the text reaches the index when
 * StoreEditedKeywords runs, which happens before another picture or category is taken up and on
 * OK. That order matters, because m_strCurrent names the picture the text belongs to. A CSV import
 * writes to the same index and then reloads the edit.
 */
#include "library/dialogs/picture_keywords_dialog.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "library/content_password.h"
#include "library/dialogs/chooser_list.h"
#include "library/keyword_import.h"
#include "library/picture_database.h"
#include "platform/core/ui_services.h"
#include "resources/library_window_ids.h"

#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>

namespace {
enum : int { IDC_TREE = 321, IDC_LIST = 239, IDC_KEYWORDS = 249, IDC_IMPORT = 257 };
constexpr int kRowHeight = 100;
}

CDlgPictureKeywords::CDlgPictureKeywords(int kind, wxWindow* parent)
    : m_nKind(kind), m_pIndex(std::make_unique<CPictureIndexDatabase>(kind, 0))
{
    LoadLibraryDialog(*this, parent, IDD_PICTURE_KEYWORDS);
}

CDlgPictureKeywords::~CDlgPictureKeywords() { Release(); }

void CDlgPictureKeywords::Release()
{
    // The rows go first: drawing a row can fetch its thumbnail from the index.
    ClearList();
    if (m_pIndex)
        m_pIndex->Close();
}

int CDlgPictureKeywords::ShowModal()
{
    if (!m_bInitialised && !Initialise())
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

bool CDlgPictureKeywords::Initialise()
{
    m_bInitialised = true;
    // This dialog writes to the index through UpdateKeywords and the import, and passes FALSE
    // where the picture browser passes TRUE.
    if (!m_pIndex->Open(ContentDbPassword().c_str(), FALSE))
        return false;
    m_tree.Attach(LibControl<wxTreeCtrl>(this, IDC_TREE));
    // The maker stores the list in m_pList, so the null test below also covers a layout without
    // the placeholder.
    ReplacePlaceholder(this, IDC_LIST, [this](wxWindow* parent, int id, const wxRect& rect) {
        m_pList = new CChooserList(parent, id, rect, kRowHeight,
                                   [this](wxDC& dc, const wxRect& r, size_t row, bool sel) { DrawRow(dc, r, row, sel); });
        return static_cast<wxWindow*>(m_pList);
    });
    if (!m_pList)
        return false;
    m_pIndex->FillCategoryTree(m_tree, FALSE);
    // Stays disabled until SelectPicture has a picture for the text to belong to.
    EnableLibControl(this, IDC_KEYWORDS, false);

    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnCategoryChanged(); }, IDC_TREE);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectPicture(m_pList->GetSelection()); }, IDC_LIST);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_bEdited = true; }, IDC_KEYWORDS);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnImportCsv(); }, IDC_IMPORT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // Cancel drops the text still in the edit, but keywords already stored by moving to another
    // picture stay in the index.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Release(); EndModal(wxID_CANCEL); }, wxID_CANCEL);
    return true;
}

void CDlgPictureKeywords::ClearList()
{
    m_names.clear();
    m_thumbnails.clear();
    if (m_pList)
        m_pList->SetRows(0);
}

void CDlgPictureKeywords::OnCategoryChanged()
{
    wxTreeCtrl* tree = m_tree.Tree();
    const HTREEITEM item = tree ? m_tree.HandleOf(tree->GetSelection()) : TVI_ROOT;
    // Only categories without children are listed; choosing a parent leaves the rows and the edit
    // as they are.
    if (item == TVI_ROOT || m_tree.HasChildren(item))
        return;
    const LONG category = static_cast<LONG>(m_tree.GetItemData(item));
    if (category == m_nCurrentCategory)
        return;
    // Stored while m_strCurrent still names the old picture. SelectPicture(-1) then empties and
    // disables the edit before the names are replaced.
    StoreEditedKeywords();
    SelectPicture(-1);
    m_nCurrentCategory = category;
    ClearList();
    // A query that yields A, B, C gives the rows C, B, A. The number is fetched along with the
    // name but not used here, and a failed query leaves the list empty.
    if (m_pIndex->QueryCategory(category)) {
        std::string name;
        int number = 0;
        // Each row goes in at the top: the list shows the query in reverse order.
        while (m_pIndex->FetchPicture(name, number))
            m_names.insert(m_names.begin(), name);
    }
    // One empty slot per row must exist before the list learns its row count, since DrawRow
    // indexes the thumbnails by row.
    m_thumbnails.resize(m_names.size());
    m_pList->SetRows(m_names.size());
}

void CDlgPictureKeywords::StoreEditedKeywords()
{
    auto* edit = LibControl<wxTextCtrl>(this, IDC_KEYWORDS);
    // Needs an edit made by the user, a current picture and the control. The flag is cleared in
    // any case, so a second call in a row writes nothing.
    if (m_bEdited && !m_strCurrent.empty() && edit)
        m_pIndex->UpdateKeywords(m_strCurrent, LibText(edit->GetValue()));
    m_bEdited = false;
}

void CDlgPictureKeywords::SelectPicture(int row)
{
    StoreEditedKeywords();
    // A row of -1 or one past the end means no picture: the edit is then emptied and disabled.
    m_strCurrent = row >= 0 && static_cast<size_t>(row) < m_names.size() ? m_names[static_cast<size_t>(row)] : "";
    auto* edit = LibControl<wxTextCtrl>(this, IDC_KEYWORDS);
    if (!edit)
        return;
    std::string keywords;
    if (!m_strCurrent.empty())
        m_pIndex->GetKeywordText(m_strCurrent, keywords);
    edit->Enable(!m_strCurrent.empty());
    // ChangeValue raises no text event, so showing stored keywords does not mark them as edited.
    edit->ChangeValue(LibText(keywords));
    m_bEdited = false;
}

void CDlgPictureKeywords::DrawRow(wxDC& dc, const wxRect& rect, size_t row, bool selected)
{
    dc.SetBrush(wxBrush(selected ? wxColour(0, 0, 255) : *wxWHITE));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    // The background is painted before this test, so a row without a name still comes out blank.
    if (row >= m_names.size())
        return;
    // A null slot has not been tried yet. A thumbnail that cannot be read is kept as an empty
    // bitmap, so the index is not asked again at each repaint.
    if (!m_thumbnails[row]) {
        auto bitmap = std::make_unique<CDibBitmap>();
        std::vector<BYTE> bytes;
        if (m_pIndex->GetThumbnail(m_names[row], bytes) && bitmap->LoadFromMemory(bytes))
            bitmap->Resize(kRowHeight, kRowHeight, TRUE, FALSE);
        m_thumbnails[row] = std::move(bitmap);
    }
    if (!m_thumbnails[row]->IsEmpty()) {
        const wxBitmap shown = ToWxBitmap(*m_thumbnails[row]);
        // Centred across the row: a width of 300 puts the 100 pixel picture 100 pixels in from the
        // left.
        if (shown.IsOk())
            dc.DrawBitmap(shown, rect.x + (rect.width - kRowHeight) / 2, rect.y);
    }
}

void CDlgPictureKeywords::OnImportCsv()
{
    wxFileDialog dialog(this, wxEmptyString, wxEmptyString, wxEmptyString, LibResText(IDS_CSV_FILTER),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ImportCsvFile(dialog.GetPath().utf8_string());
}

void CDlgPictureKeywords::ImportCsvFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    const KeywordImportResult result = ImportKeywordLines(in, *m_pIndex);
    // A stop message does not end the function: unless there was a read error too, the count of
    // processed lines is still reported.
    if (result.stopMessage)
        AfxMessageBox(result.stopMessage, MB_OK | MB_ICONERROR);
    if (result.readError) {
        AfxMessageBox(IDS_KEYWORD_IMPORT_READ_ERROR, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, LoadResString(IDS_KEYWORD_IMPORT_COUNT).c_str(), result.processed);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    // The shown picture's keywords may have changed.
    const std::string current = m_strCurrent;
    // Cleared first, or SelectPicture would store the old text of the edit over the keywords just
    // imported.
    m_bEdited = false;
    if (!current.empty())
        SelectPicture(m_pList->GetSelection());
}

void CDlgPictureKeywords::OnOK()
{
    // Must come before Release, which closes the index the keywords are written to.
    StoreEditedKeywords();
    Release();
    EndModal(wxID_OK);
}
