#include "library/dialogs/picture_browser_dialog.h"

#include "imaging/image_buffer.h"
#include "library/content_password.h"
#include "library/gallery/thumbnail_gallery.h"
#include "library/picture_database.h"
#include "platform/core/ui_services.h"
#include "resources/library_window_ids.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdio>

namespace {
enum : int {
    IDC_GALLERY = 239, IDC_TREE = 321, IDC_KEYWORD_EDIT = 258, IDC_KEYWORD_LIST = 257, IDC_SEARCH = 249,
    IDC_SAVE = 646, IDC_CATEGORY_MODE = 611, IDC_KEYWORD_MODE = 607, IDC_TREE_LABEL = 252, IDC_KEYWORD_LABEL = 254,
};
}

CDlgPictureBrowser::CDlgPictureBrowser(int kind, wxWindow* parent)
    : m_nKind(kind), m_pIndex(std::make_unique<CPictureIndexDatabase>(kind, 0))
{
    CreateFromLayout(parent, IDD_PICTURE_BROWSER);
}

CDlgPictureBrowser::~CDlgPictureBrowser() { ReleaseDatabase(); }

void CDlgPictureBrowser::ReleaseDatabase()
{
    // The gallery's items read the index: it goes first.
    if (m_pGallery)
        m_pGallery->RemoveAll();
    if (m_pIndex)
        m_pIndex->Close();
}

int CDlgPictureBrowser::ShowModal()
{
    if (!m_bInitialised && !Initialise())
        return wxID_CANCEL;
    return CDlgContentCD::ShowModal();
}

bool CDlgPictureBrowser::Initialise()
{
    m_bInitialised = true;
    if (!m_pIndex->Open(ContentDbPassword().c_str(), TRUE))
        return false;
    ReplacePlaceholder(this, IDC_GALLERY, [this](wxWindow* parent, int id, const wxRect& rect) {
        m_pGallery = new CThumbnailGallery(GALLERY_DB_ICON);
        m_pGallery->SetDatabase(m_pIndex.get());
        if (!m_pGallery->CreateAt(GALLERY_DB_ICON, 3, 3, FALSE, TRUE, FALSE, parent, id, rect)) {
            delete m_pGallery;
            m_pGallery = nullptr;
        }
        return static_cast<wxWindow*>(m_pGallery);
    });
    if (!m_pGallery)
        return false;
    m_pKeywordEdit = LibControl<wxTextCtrl>(this, IDC_KEYWORD_EDIT);
    m_pKeywordList = LibControl<wxListBox>(this, IDC_KEYWORD_LIST);
    m_tree.Attach(LibControl<wxTreeCtrl>(this, IDC_TREE));

    m_pGallery->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    m_pGallery->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnCategoryChanged(); }, IDC_TREE);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowCategoryMode(); }, IDC_CATEGORY_MODE);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowKeywordMode(); }, IDC_KEYWORD_MODE);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnKeywordSelChange(); }, IDC_KEYWORD_LIST);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnSearch(); }, IDC_KEYWORD_LIST);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSearchTextChange(); }, IDC_KEYWORD_EDIT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, IDC_SEARCH);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveToFile(); }, IDC_SAVE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ReleaseDatabase(); EndModal(wxID_CANCEL); }, wxID_CANCEL);

    UpdateButtons();
    ShowCategoryMode();
    m_pIndex->FillCategoryTree(m_tree, FALSE);
    RescanContentCDs();
    if (wxTreeCtrl* tree = m_tree.Tree()) {
        const HTREEITEM root = m_tree.Root();
        if (root != TVI_ROOT) {
            tree->Expand(m_tree.IdOf(root));
            const HTREEITEM first = m_tree.GetChildItem(root);
            tree->SelectItem(m_tree.IdOf(first != TVI_ROOT ? first : root));
        }
    }
    // Selecting in code raises no change event on every toolkit: the first listing is made here.
    OnCategoryChanged();
    RefreshContentCDs();
    Fit();
    return true;
}

int CDlgPictureBrowser::AddCategoryPictures(LONG id)
{
    int count = 0;
    if (!m_pIndex->QueryCategory(id))
        return 0;
    std::string name;
    for (int number = 0; m_pIndex->FetchPicture(name, number); ++count)
        m_pGallery->AddDbIconItem(name, number);
    return count;
}

void CDlgPictureBrowser::OnCategoryChanged()
{
    wxTreeCtrl* tree = m_tree.Tree();
    if (!tree || !m_pGallery)
        return;
    const HTREEITEM item = m_tree.HandleOf(tree->GetSelection());
    if (item == TVI_ROOT)
        return;
    const LONG category = static_cast<LONG>(m_tree.GetItemData(item));
    if (category == m_nCurrentCategory)
        return;
    CWaitCursor wait;
    m_nCurrentCategory = category;
    m_pGallery->Freeze();
    m_pGallery->RemoveAll();
    if (category == 0) {
        std::string name;
        int number = 0;
        for (BOOL more = m_pIndex->NextPicture(TRUE, name, number); more; more = m_pIndex->NextPicture(FALSE, name, number))
            m_pGallery->AddDbIconItem(name, number);
    } else if (m_tree.HasChildren(item)) {
        for (HTREEITEM child = m_tree.GetChildItem(item); child != TVI_ROOT; child = m_tree.GetNextSiblingItem(child))
            AddCategoryPictures(static_cast<LONG>(m_tree.GetItemData(child)));
    } else {
        AddCategoryPictures(category);
    }
    m_pGallery->Thaw();
    m_pGallery->SelectItem(0);
    UpdateButtons();
    RefreshContentCDs();
}

void CDlgPictureBrowser::RefreshContentCDs()
{
    if (!m_pGallery)
        return;
    for (int i = 0; i < m_pGallery->GetCount(); ++i)
        m_pGallery->Model().SetItemPresent(i, IsContentCDAvailable(m_pGallery->Model().GetItemNumber(i)));
    m_pGallery->Refresh(false);
}

void CDlgPictureBrowser::UpdateButtons()
{
    const bool selected = m_pGallery && m_pGallery->GetSelected() >= 0;
    EnableLibControl(this, wxID_OK, selected);
    if (selected)
        EnableLibControl(this, IDC_SAVE, true);
}

void CDlgPictureBrowser::ShowCategoryMode()
{
    for (int id : {IDC_TREE, IDC_TREE_LABEL})
        ShowLibControl(this, id, true);
    for (int id : {IDC_KEYWORD_LIST, IDC_KEYWORD_EDIT, IDC_KEYWORD_LABEL, IDC_SEARCH})
        ShowLibControl(this, id, false);
    if (auto* radio = LibControl<wxRadioButton>(this, IDC_CATEGORY_MODE))
        radio->SetValue(true);
    Layout();
}

void CDlgPictureBrowser::ShowKeywordMode()
{
    for (int id : {IDC_TREE, IDC_TREE_LABEL})
        ShowLibControl(this, id, false);
    for (int id : {IDC_KEYWORD_LIST, IDC_KEYWORD_EDIT, IDC_KEYWORD_LABEL, IDC_SEARCH})
        ShowLibControl(this, id, true);
    if (auto* radio = LibControl<wxRadioButton>(this, IDC_KEYWORD_MODE))
        radio->SetValue(true);
    if (!m_bKeywordsFilled && m_pKeywordList) {
        m_bKeywordsFilled = true;
        FillKeywordList(*m_pKeywordList, *m_pIndex);
    }
    Layout();
}

void CDlgPictureBrowser::OnKeywordSelChange()
{
    if (m_pKeywordList && m_pKeywordEdit)
        CopySelectedKeyword(*m_pKeywordList, *m_pKeywordEdit);
}

void CDlgPictureBrowser::OnSearchTextChange()
{
    if (m_pKeywordList && m_pKeywordEdit)
        SelectKeywordBeginningWith(*m_pKeywordList, *m_pKeywordEdit);
}

void CDlgPictureBrowser::OnSearch()
{
    if (!m_pKeywordList || m_pKeywordList->GetSelection() == wxNOT_FOUND || !m_pGallery)
        return;
    CWaitCursor wait;
    m_pGallery->RemoveAll();
    m_nCurrentCategory = -1;
    if (m_pIndex->QueryByKeywords(LibText(m_pKeywordList->GetStringSelection()))) {
        std::string name;
        for (int number = 0; m_pIndex->FetchPicture(name, number);)
            m_pGallery->AddDbIconItem(name, number);
    }
    m_pGallery->SelectItem(0);
    UpdateButtons();
    RefreshContentCDs();
}

bool CDlgPictureBrowser::ValidateSelection()
{
    const int selected = m_pGallery ? m_pGallery->GetSelected() : -1;
    if (selected >= 0 && !m_pGallery->Model().IsItemPresent(selected)) {
        RescanContentCDs();
        RefreshContentCDs();
        if (!m_pGallery->Model().IsItemPresent(selected)) {
            char text[512];
            std::snprintf(text, sizeof text, LoadResString(IDS_INSERT_CONTENT_CD).c_str(),
                          m_pGallery->Model().GetItemNumber(selected));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (!m_pGallery || !m_pGallery->Model().GetSelectedNameAndNumber(m_strName, &m_nNumber)) {
        AfxMessageBox(IDS_CHOOSE_PICTURE_FIRST, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SelectCDRoot(m_nNumber);
    return true;
}

void CDlgPictureBrowser::OnOK()
{
    if (!ValidateSelection())
        return;
    ReleaseDatabase();
    EndModal(wxID_OK);
}

void CDlgPictureBrowser::OnSaveToFile()
{
    if (!ValidateSelection())
        return;
    CImageBuffer picture;
    const std::string& root = GetResultRoot();
    if (picture.LoadFromDatabase(m_nKind, m_strName, m_nNumber, root.empty() ? nullptr : root.c_str()))
        picture.SaveAs("");
}
