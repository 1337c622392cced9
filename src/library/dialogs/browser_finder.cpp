/*
 * Puts a database's thumbnail gallery into a host window and runs the finder beside it, which
 * shows either the category tree or the keyword controls. Attach must come first: it looks up the
 * controls and binds their events on the host. The radio buttons then lead to ShowMode, while a
 * new tree selection and a search are passed to the host's callbacks.
 */
#include "library/dialogs/browser_finder.h"

#include "library/gallery/thumbnail_gallery.h"
#include "library/item_database.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace {
enum : int {
    IDC_TREE = 321, IDC_TREE_LABEL = 252, IDC_KEYWORD_LIST = 257, IDC_KEYWORD_EDIT = 258, IDC_KEYWORD_LABEL = 254,
    IDC_SEARCH = 249, IDC_CATEGORY_MODE = 611, IDC_KEYWORD_MODE = 607,
};
}

CThumbnailGallery* MakeDatabaseGallery(wxWindow& host, int placeholderId, int kind, int cols, int rows,
                                       CItemDatabase& db)
{
    CThumbnailGallery* gallery = nullptr;
    ReplacePlaceholder(&host, placeholderId, [&](wxWindow* parent, int id, const wxRect& rect) {
        gallery = new CThumbnailGallery(kind);
        gallery->SetDatabase(&db);
        // A gallery that was not created has no parent window to delete it, so it is deleted here,
        // and both the placeholder code and the caller get null.
        if (!gallery->CreateAt(kind, cols, rows, FALSE, TRUE, FALSE, parent, id, rect)) {
            delete gallery;
            gallery = nullptr;
        }
        return static_cast<wxWindow*>(gallery);
    });
    return gallery;
}

// The handlers are bound on the host, which the controls' command events reach by propagation.
// Those that capture this are not unbound here, so the finder must live as long as the host can
// send events; the two callbacks are copied into their handlers.
void CBrowserFinder::Attach(wxWindow& host, CItemDatabase& db, std::function<void()> categoryChanged,
                            std::function<void()> search)
{
    m_host = &host;
    m_db = &db;
    m_tree.Attach(LibControl<wxTreeCtrl>(&host, IDC_TREE));
    m_pKeywordEdit = LibControl<wxTextCtrl>(&host, IDC_KEYWORD_EDIT);
    m_pKeywordList = LibControl<wxListBox>(&host, IDC_KEYWORD_LIST);

    host.Bind(wxEVT_TREE_SEL_CHANGED, [categoryChanged](wxTreeEvent&) { categoryChanged(); }, IDC_TREE);
    host.Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowCategoryMode(); }, IDC_CATEGORY_MODE);
    host.Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowKeywordMode(); }, IDC_KEYWORD_MODE);
    host.Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        // Either control may be missing from the layout, so both are checked at each event.
        if (m_pKeywordList && m_pKeywordEdit)
            CopySelectedKeyword(*m_pKeywordList, *m_pKeywordEdit);
    }, IDC_KEYWORD_LIST);
    host.Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (m_pKeywordList && m_pKeywordEdit)
            SelectKeywordBeginningWith(*m_pKeywordList, *m_pKeywordEdit);
    }, IDC_KEYWORD_EDIT);
    host.Bind(wxEVT_LISTBOX_DCLICK, [search](wxCommandEvent&) { search(); }, IDC_KEYWORD_LIST);
    host.Bind(wxEVT_BUTTON, [search](wxCommandEvent&) { search(); }, IDC_SEARCH);
}

void CBrowserFinder::ShowCategoryMode() { ShowMode(false); }
void CBrowserFinder::ShowKeywordMode() { ShowMode(true); }

void CBrowserFinder::ShowMode(bool keywords)
{
    // Before Attach there is no host and the call does nothing.
    if (!m_host)
        return;
    // The template browser's layout has no labels over the tree and the list: they are skipped.
    for (int id : {IDC_TREE, IDC_TREE_LABEL})
        ShowLibControl(m_host, id, !keywords);
    for (int id : {IDC_KEYWORD_LIST, IDC_KEYWORD_EDIT, IDC_KEYWORD_LABEL, IDC_SEARCH})
        ShowLibControl(m_host, id, keywords);
    // This keeps the button in step when the mode is set from code; SetValue sends no radio button
    // event, so it does not lead back here.
    if (auto* radio = LibControl<wxRadioButton>(m_host, keywords ? IDC_KEYWORD_MODE : IDC_CATEGORY_MODE))
        radio->SetValue(true);
    // The list is read from the database once, when it first shows.
    if (keywords && !m_bKeywordsFilled && m_pKeywordList && m_db) {
        // The flag is set before the filling, so the list is not filled a second time even if no
        // keyword was found.
        m_bKeywordsFilled = true;
        FillKeywordList(*m_pKeywordList, *m_db);
    }
    // Hidden controls give up their place in the layout, so it is worked out again after each
    // switch.
    m_host->Layout();
}

bool CBrowserFinder::SelectedKeyword(std::string& keyword) const
{
    // Without a list or a selection the caller's keyword stays untouched.
    if (!m_pKeywordList || m_pKeywordList->GetSelection() == wxNOT_FOUND)
        return false;
    keyword = LibText(m_pKeywordList->GetStringSelection());
    return true;
}
