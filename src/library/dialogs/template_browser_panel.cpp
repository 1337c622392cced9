/*
 * Shows the templates of a category or keyword search and hands the chosen one's bytes to the
 * opener. The constructor does the whole setup, ending with the selection of the first top
 * category. From there control runs down a chain: SelectTopCategory picks a tree item,
 * OnCategoryChanged takes its number, FillFamilies queries the main templates and FillVariants
 * adds the variants of the selected one. OnCategoryChanged clears the shortcut buttons, so whoever
 * wants one pressed must set it afterwards. Both galleries read from m_db and have to be emptied
 * before it closes.
 */
#include "library/dialogs/template_browser_panel.h"

#include "library/content_password.h"
#include "library/gallery/thumbnail_gallery.h"
#include "platform/core/ui_services.h"
#include "resources/library_window_ids.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

namespace {
enum : int { IDC_FAMILIES = 244, IDC_VARIANTS = 245 };
}

CTemplateBrowserPanel::CTemplateBrowserPanel(wxWindow* parent, Opener opener, wxWindow* dropTarget)
    : m_opener(std::move(opener))
{
    if (!LoadLibraryPanel(*this, parent, IDD_TEMPLATE_BROWSER))
        return;
    // Without its database the browser stays an empty form.
    if (!m_db.Open(ContentDbPassword().c_str(), TRUE))
        return;
    m_finder.Attach(*this, m_db, [this] { OnCategoryChanged(); }, [this] { OnSearch(); });
    m_db.FillCategoryTree(Tree(), FALSE);
    Layout();
    m_pFamilies = MakeGallery(IDC_FAMILIES, 2, 2, dropTarget);
    m_pVariants = MakeGallery(IDC_VARIANTS, 1, 2, dropTarget);

    if (m_pFamilies) {
        // Selecting a main template refreshes the variants; a double click in either gallery opens
        // with fromBrowser false, unlike the menu command and the drop.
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
    // The top categories are the children of the tree's root item, not the root item itself.
    for (HTREEITEM top = Tree().GetChildItem(Tree().Root()); top != TVI_ROOT; top = Tree().GetNextSiblingItem(top))
        tops.push_back(top);
    for (int n = 0; n < kShortcuts; ++n) {
        auto* button = LibControl<wxToggleButton>(this, kFirstShortcut + n);
        if (!button)
            continue;
        // With 9 top categories the buttons 615 to 623 take their names and 624 to 626 are hidden.
        if (static_cast<size_t>(n) < tops.size() && Tree().Tree())
            button->SetLabel(Tree().Tree()->GetItemText(Tree().IdOf(tops[static_cast<size_t>(n)])));
        else
            button->Hide();
        Bind(wxEVT_TOGGLEBUTTON, [this, n](wxCommandEvent&) { OnShortcut(n); }, kFirstShortcut + n);
    }
    SelectTopCategory(0);
    // Comes after SelectTopCategory, which ends up in OnCategoryChanged and releases all the
    // buttons.
    CheckShortcut(0);
    Layout();
}

// The galleries are child windows and outlive m_db: members are destroyed before the wxPanel base
// takes down its children. Their items therefore have to be removed here.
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
    // Both galleries share this setup, the one database, the context menu and the drop target; a
    // gallery that could not be made comes back as null, and the other methods test for that.
    CThumbnailGallery* gallery = MakeDatabaseGallery(*this, placeholderId, GALLERY_DB, cols, rows, m_db);
    if (gallery) {
        gallery->SetContextMenu(IDM_GALLERY_CONTEXT);
        gallery->SetDropTarget(dropTarget);
    }
    return gallery;
}

// Makes the buttons act as one group: n is pressed and the others are released, and -1 releases
// them all. SetValue raises no toggle event, so OnShortcut is not called again from here.
void CTemplateBrowserPanel::CheckShortcut(int n)
{
    for (int i = 0; i < kShortcuts; ++i)
        if (auto* button = LibControl<wxToggleButton>(this, kFirstShortcut + i))
            button->SetValue(i == n);
}

void CTemplateBrowserPanel::SelectTopCategory(int n)
{
    wxTreeCtrl* tree = Tree().Tree();
    if (!tree)
        return;
    m_finder.ShowCategoryMode();
    const HTREEITEM root = Tree().Root();
    if (root == TVI_ROOT)
        return;
    tree->Expand(Tree().IdOf(root));
    HTREEITEM chosen = TVI_ROOT;
    int i = 0;
    // Does not stop at n, because each top category is expanded on the way. An n beyond the last
    // one leaves the selection alone.
    for (HTREEITEM top = Tree().GetChildItem(root); top != TVI_ROOT; top = Tree().GetNextSiblingItem(top), ++i) {
        tree->Expand(Tree().IdOf(top));
        if (i == n) {
            // The first subcategory is preferred, since OnCategoryChanged lists only items without
            // children.
            const HTREEITEM child = Tree().GetChildItem(top);
            chosen = child != TVI_ROOT ? child : top;
        }
    }
    if (chosen == TVI_ROOT)
        return;
    tree->SelectItem(Tree().IdOf(chosen));
    tree->EnsureVisible(Tree().IdOf(chosen));
    // Selecting in code raises no change event on every toolkit.
    OnCategoryChanged();
    tree->Refresh();
}

void CTemplateBrowserPanel::OnCategoryChanged()
{
    wxTreeCtrl* tree = Tree().Tree();
    const HTREEITEM item = tree ? Tree().HandleOf(tree->GetSelection()) : TVI_ROOT;
    // A parent category changes neither the current category nor the galleries, but the shortcut
    // buttons are still released below.
    if (item != TVI_ROOT && !Tree().HasChildren(item)) {
        const LONG category = static_cast<LONG>(Tree().GetItemData(item));
        // An event for the category already listed does not query again, as when the toolkit
        // reports a selection that SelectTopCategory also handles by its own call.
        if (category != m_nCurrentCategory) {
            m_nCurrentCategory = category;
            FillFamilies(true);
        }
    }
    // A category chosen in the tree belongs to no shortcut; OnShortcut presses its button again
    // after this.
    CheckShortcut(-1);
}

// With clear false the query's templates are added to those already shown.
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
    // The variants' names are worked out from the chosen name alone, without a query.
    const std::vector<std::string> variants = TemplateVariantNames(name);
    if (variants.empty())
        return;
    m_pVariants->RemoveAll();
    // Variants that are not in the database do not load and leave the gallery at its paint.
    for (const std::string& variant : variants)
        m_pVariants->AddItem(variant);
}

void CTemplateBrowserPanel::OnSearch()
{
    std::string keyword;
    if (!m_finder.SelectedKeyword(keyword) || !m_pFamilies)
        return;
    CWaitCursor wait;
    m_pFamilies->RemoveAll();
    // Filters as FillFamilies does, so a search lists main templates only. Selecting one of the
    // results then fills the variants.
    if (m_db.QueryByKeywords(keyword))
        for (std::string name; m_db.FetchName(name);)
            if (IsMainTemplateName(name))
                m_pFamilies->AddItem(name);
}

void CTemplateBrowserPanel::OpenSelected(bool fromBrowser)
{
    // The variants are used only while their gallery has the keyboard focus; with the focus
    // anywhere else the main template counts.
    CThumbnailGallery* gallery = m_pVariants && wxWindow::FindFocus() == m_pVariants ? m_pVariants : m_pFamilies;
    std::string name;
    if (!gallery || !gallery->GetSelectedName(name))
        return;
    std::vector<BYTE> bytes;
    // Calling an empty std::function would throw, hence the test. The bytes are a local buffer
    // passed by reference: the opener may change them but must copy what it keeps after returning.
    if (m_db.GetFileBytes(name, bytes) && m_opener)
        m_opener(name, bytes, fromBrowser);
}

void CTemplateBrowserPanel::OnShortcut(int n)
{
    SelectTopCategory(n);
    // Has to follow the selection, which releases every button on its way.
    CheckShortcut(n);
}
