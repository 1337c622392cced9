#include "library/dialogs/template_browser_panel.h"

#include "library/content_password.h"
#include "library/gallery/thumbnail_gallery.h"
#include "platform/core/ui_services.h"
#include "resources/library_window_ids.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {
enum : int {
    IDC_TREE = 321, IDC_KEYWORD_LIST = 257, IDC_KEYWORD_EDIT = 258, IDC_SEARCH = 249, IDC_CATEGORY_MODE = 611,
    IDC_KEYWORD_MODE = 607, IDC_FAMILIES = 244, IDC_VARIANTS = 245,
};
}

CTemplateBrowserPanel::CTemplateBrowserPanel(wxWindow* parent, Opener opener, wxWindow* dropTarget)
    : m_opener(std::move(opener))
{
    if (!LoadLibraryPanel(*this, parent, IDD_TEMPLATE_BROWSER))
        return;
    // Without its database the browser stays an empty form.
    if (!m_db.Open(ContentDbPassword().c_str(), TRUE))
        return;
    m_tree.Attach(LibControl<wxTreeCtrl>(this, IDC_TREE));
    m_pKeywordList = LibControl<wxListBox>(this, IDC_KEYWORD_LIST);
    m_pKeywordEdit = LibControl<wxTextCtrl>(this, IDC_KEYWORD_EDIT);
    m_db.FillCategoryTree(m_tree, FALSE);
    Layout();
    m_pFamilies = MakeGallery(IDC_FAMILIES, 2, 2, dropTarget);
    m_pVariants = MakeGallery(IDC_VARIANTS, 1, 2, dropTarget);

    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnCategoryChanged(); }, IDC_TREE);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowCategoryMode(); }, IDC_CATEGORY_MODE);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowKeywordMode(); }, IDC_KEYWORD_MODE);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnKeywordSelChange(); }, IDC_KEYWORD_LIST);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnSearch(); }, IDC_KEYWORD_LIST);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSearchTextChange(); }, IDC_KEYWORD_EDIT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, IDC_SEARCH);
    if (m_pFamilies) {
        m_pFamilies->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillVariants(); });
        m_pFamilies->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OpenSelected(false); });
    }
    if (m_pVariants)
        m_pVariants->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OpenSelected(false); });
    // The galleries post their context-menu command and their drops to their parent: here.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenSelected(true); }, CThumbnailGallery::kOpenInPlaceCommand);
    Bind(EVT_GALLERY_DROP, [this](wxCommandEvent&) { OpenSelected(true); });

    // The shortcut buttons name the top categories; those beyond them are hidden.
    std::vector<HTREEITEM> tops;
    for (HTREEITEM top = m_tree.GetChildItem(m_tree.Root()); top != TVI_ROOT; top = m_tree.GetNextSiblingItem(top))
        tops.push_back(top);
    for (int n = 0; n < kShortcuts; ++n) {
        auto* button = LibControl<wxToggleButton>(this, kFirstShortcut + n);
        if (!button)
            continue;
        if (static_cast<size_t>(n) < tops.size() && m_tree.Tree())
            button->SetLabel(m_tree.Tree()->GetItemText(m_tree.IdOf(tops[static_cast<size_t>(n)])));
        else
            button->Hide();
        Bind(wxEVT_TOGGLEBUTTON, [this, n](wxCommandEvent&) { OnShortcut(n); }, kFirstShortcut + n);
    }
    SelectTopCategory(0);
    CheckShortcut(0);
    Layout();
}

CTemplateBrowserPanel::~CTemplateBrowserPanel()
{
    // The items read the database: they go before it closes.
    if (m_pFamilies)
        m_pFamilies->RemoveAll();
    if (m_pVariants)
        m_pVariants->RemoveAll();
    m_db.Close();
}

CThumbnailGallery* CTemplateBrowserPanel::MakeGallery(int placeholderId, int cols, int rows, wxWindow* dropTarget)
{
    CThumbnailGallery* gallery = nullptr;
    ReplacePlaceholder(this, placeholderId, [&](wxWindow* parent, int id, const wxRect& rect) {
        gallery = new CThumbnailGallery(GALLERY_DB);
        gallery->SetDatabase(&m_db);
        if (!gallery->CreateAt(GALLERY_DB, cols, rows, FALSE, TRUE, FALSE, parent, id, rect)) {
            delete gallery;
            gallery = nullptr;
            return static_cast<wxWindow*>(nullptr);
        }
        gallery->SetContextMenu(IDM_GALLERY_CONTEXT);
        gallery->SetDropTarget(dropTarget);
        return static_cast<wxWindow*>(gallery);
    });
    return gallery;
}

void CTemplateBrowserPanel::CheckShortcut(int n)
{
    for (int i = 0; i < kShortcuts; ++i)
        if (auto* button = LibControl<wxToggleButton>(this, kFirstShortcut + i))
            button->SetValue(i == n);
}

void CTemplateBrowserPanel::SelectTopCategory(int n)
{
    wxTreeCtrl* tree = m_tree.Tree();
    if (!tree)
        return;
    ShowCategoryMode();
    const HTREEITEM root = m_tree.Root();
    if (root == TVI_ROOT)
        return;
    tree->Expand(m_tree.IdOf(root));
    HTREEITEM chosen = TVI_ROOT;
    int i = 0;
    for (HTREEITEM top = m_tree.GetChildItem(root); top != TVI_ROOT; top = m_tree.GetNextSiblingItem(top), ++i) {
        tree->Expand(m_tree.IdOf(top));
        if (i == n) {
            const HTREEITEM child = m_tree.GetChildItem(top);
            chosen = child != TVI_ROOT ? child : top;
        }
    }
    if (chosen == TVI_ROOT)
        return;
    tree->SelectItem(m_tree.IdOf(chosen));
    tree->EnsureVisible(m_tree.IdOf(chosen));
    // Selecting in code raises no change event on every toolkit.
    OnCategoryChanged();
    tree->Refresh();
}

void CTemplateBrowserPanel::OnCategoryChanged()
{
    wxTreeCtrl* tree = m_tree.Tree();
    const HTREEITEM item = tree ? m_tree.HandleOf(tree->GetSelection()) : TVI_ROOT;
    if (item != TVI_ROOT && !m_tree.HasChildren(item)) {
        const LONG category = static_cast<LONG>(m_tree.GetItemData(item));
        if (category != m_nCurrentCategory) {
            m_nCurrentCategory = category;
            FillFamilies(true);
        }
    }
    CheckShortcut(-1);
}

void CTemplateBrowserPanel::FillFamilies(bool clear)
{
    if (!m_pFamilies)
        return;
    CWaitCursor wait;
    if (clear)
        m_pFamilies->RemoveAll();
    if (m_db.QueryTopCategory(m_nCurrentCategory))
        for (std::string name; m_db.FetchName(name);)
            if (IsMainTemplateName(name))
                m_pFamilies->AddItem(name);
    FillVariants();
}

void CTemplateBrowserPanel::FillVariants()
{
    std::string name;
    if (!m_pFamilies || !m_pVariants || !m_pFamilies->GetSelectedName(name))
        return;
    const std::vector<std::string> variants = TemplateVariantNames(name);
    if (variants.empty())
        return;
    m_pVariants->RemoveAll();
    // Variants that are not in the database do not load and leave the gallery at its paint.
    for (const std::string& variant : variants)
        m_pVariants->AddItem(variant);
}

void CTemplateBrowserPanel::ShowCategoryMode()
{
    ShowLibControl(this, IDC_TREE, true);
    for (int id : {IDC_KEYWORD_LIST, IDC_KEYWORD_EDIT, IDC_SEARCH})
        ShowLibControl(this, id, false);
    if (auto* radio = LibControl<wxRadioButton>(this, IDC_CATEGORY_MODE))
        radio->SetValue(true);
    Layout();
}

void CTemplateBrowserPanel::ShowKeywordMode()
{
    ShowLibControl(this, IDC_TREE, false);
    for (int id : {IDC_KEYWORD_LIST, IDC_KEYWORD_EDIT, IDC_SEARCH})
        ShowLibControl(this, id, true);
    if (auto* radio = LibControl<wxRadioButton>(this, IDC_KEYWORD_MODE))
        radio->SetValue(true);
    if (!m_bKeywordsFilled && m_pKeywordList) {
        m_bKeywordsFilled = true;
        FillKeywordList(*m_pKeywordList, m_db);
    }
    Layout();
}

void CTemplateBrowserPanel::OnKeywordSelChange()
{
    if (m_pKeywordList && m_pKeywordEdit)
        CopySelectedKeyword(*m_pKeywordList, *m_pKeywordEdit);
}

void CTemplateBrowserPanel::OnSearchTextChange()
{
    if (m_pKeywordList && m_pKeywordEdit)
        SelectKeywordBeginningWith(*m_pKeywordList, *m_pKeywordEdit);
}

void CTemplateBrowserPanel::OnSearch()
{
    if (!m_pKeywordList || m_pKeywordList->GetSelection() == wxNOT_FOUND || !m_pFamilies)
        return;
    CWaitCursor wait;
    m_pFamilies->RemoveAll();
    if (m_db.QueryByKeywords(LibText(m_pKeywordList->GetStringSelection())))
        for (std::string name; m_db.FetchName(name);)
            if (IsMainTemplateName(name))
                m_pFamilies->AddItem(name);
}

void CTemplateBrowserPanel::OpenSelected(bool fromBrowser)
{
    CThumbnailGallery* gallery = m_pVariants && wxWindow::FindFocus() == m_pVariants ? m_pVariants : m_pFamilies;
    std::string name;
    if (!gallery || !gallery->GetSelectedName(name))
        return;
    std::vector<BYTE> bytes;
    if (m_db.GetFileBytes(name, bytes) && m_opener)
        m_opener(name, bytes, fromBrowser);
}

void CTemplateBrowserPanel::OnShortcut(int n)
{
    SelectTopCategory(n);
    CheckShortcut(n);
}
