/*
 * Lets the user pick a library picture and leaves its name and number in members for the caller.
 * Initialise opens the index, puts in the gallery and makes the first listing; after that a
 * category change or a search empties the gallery and fills it from a new query. After a fill the
 * items are marked by whether their content CD is at hand. OK and Save both go through
 * ValidateSelection, which stores the result. The gallery must be emptied before the index closes.
 */
#include "library/dialogs/picture_browser_dialog.h"

#include "imaging/image_buffer.h"
#include "library/content_password.h"
#include "library/gallery/thumbnail_gallery.h"
#include "library/picture_database.h"
#include "platform/core/ui_services.h"
#include "resources/library_window_ids.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <cstdio>

namespace {
enum : int {
    IDC_GALLERY = 239, IDC_SAVE = 646,
};
}

CDlgPictureBrowser::CDlgPictureBrowser(int kind, wxWindow* parent)
    : m_nKind(kind), m_pIndex(std::make_unique<CPictureIndexDatabase>(kind, 0))
{
    CreateFromLayout(parent, IDD_PICTURE_BROWSER);
}

CDlgPictureBrowser::~CDlgPictureBrowser() { ReleaseDatabase(); }

// Runs on OK and Cancel and again from the destructor, so it can come twice for one dialog. In the
// destructor the gallery still exists, because wx destroys child windows later, in the base class.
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
    m_pGallery = MakeDatabaseGallery(*this, IDC_GALLERY, GALLERY_DB_ICON, 3, 3, *m_pIndex);
    if (!m_pGallery)
        return false;
    m_finder.Attach(*this, *m_pIndex, [this] { OnCategoryChanged(); }, [this] { OnSearch(); });
    m_pGallery->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    m_pGallery->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveToFile(); }, IDC_SAVE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ReleaseDatabase(); EndModal(wxID_CANCEL); }, wxID_CANCEL);

    UpdateButtons();
    m_finder.ShowCategoryMode();
    m_pIndex->FillCategoryTree(Tree(), FALSE);
    // The discs are looked up before the first listing, which marks its items by what was found.
    RescanContentCDs();
    if (wxTreeCtrl* tree = Tree().Tree()) {
        const HTREEITEM root = Tree().Root();
        if (root != TVI_ROOT) {
            tree->Expand(Tree().IdOf(root));
            // Starts on the first category below the root, so that opening the dialog need not
            // list the root's pictures; a root without children is selected itself.
            const HTREEITEM first = Tree().GetChildItem(root);
            tree->SelectItem(Tree().IdOf(first != TVI_ROOT ? first : root));
        }
    }
    // Selecting in code raises no change event on every toolkit: the first listing is made here.
    OnCategoryChanged();
    RefreshContentCDs();
    Fit();
    return true;
}

// Adds to the gallery without emptying it, so a parent category can gather its children by
// repeated calls. A failed query adds nothing and counts 0.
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
    wxTreeCtrl* tree = Tree().Tree();
    if (!tree || !m_pGallery)
        return;
    const HTREEITEM item = Tree().HandleOf(tree->GetSelection());
    if (item == TVI_ROOT)
        return;
    const LONG category = static_cast<LONG>(Tree().GetItemData(item));
    // Where the toolkit does raise an event for a selection made in code, the second call for the
    // same category ends here instead of listing it twice.
    if (category == m_nCurrentCategory)
        return;
    CWaitCursor wait;
    m_nCurrentCategory = category;
    // Frozen while it fills, so that the gallery is not repainted for each added item.
    m_pGallery->Freeze();
    m_pGallery->RemoveAll();
    // Tested before the children: an item with data 0 lists the whole index in one enumeration,
    // even if it has subcategories.
    if (category == 0) {
        std::string name;
        int number = 0;
        for (BOOL more = m_pIndex->NextPicture(TRUE, name, number); more; more = m_pIndex->NextPicture(FALSE, name, number))
            m_pGallery->AddDbIconItem(name, number);
    } else if (Tree().HasChildren(item)) {
        // A parent shows the pictures of its direct children one after another; deeper levels are
        // not walked and the parent's own id is not queried.
        for (HTREEITEM child = Tree().GetChildItem(item); child != TVI_ROOT; child = Tree().GetNextSiblingItem(child))
            AddCategoryPictures(static_cast<LONG>(Tree().GetItemData(child)));
    } else {
        AddCategoryPictures(category);
    }
    m_pGallery->Thaw();
    m_pGallery->SelectItem(0);
    // Follows the selection, since the OK button's state is read from it.
    UpdateButtons();
    RefreshContentCDs();
}

void CDlgPictureBrowser::RefreshContentCDs()
{
    if (!m_pGallery)
        return;
    // An item's number is the number of the content CD it needs, so pictures from one CD get the
    // same mark.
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

void CDlgPictureBrowser::OnSearch()
{
    std::string keyword;
    if (!m_finder.SelectedKeyword(keyword) || !m_pGallery)
        return;
    CWaitCursor wait;
    m_pGallery->RemoveAll();
    // No category has been listed now. Without this, choosing the category shown before the search
    // would count as unchanged and leave the search results standing.
    m_nCurrentCategory = -1;
    if (m_pIndex->QueryByKeywords(keyword)) {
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
    // The marks may be out of date, so the discs are scanned once more before the user is asked
    // for one; a CD put in since the last scan is accepted without a message.
    if (selected >= 0 && !m_pGallery->Model().IsItemPresent(selected)) {
        RescanContentCDs();
        RefreshContentCDs();
        if (!m_pGallery->Model().IsItemPresent(selected)) {
            char text[512];
            // The resource string is the printf format and receives one int, the CD number, so its
            // wording must keep exactly that conversion.
            std::snprintf(text, sizeof text, LoadResString(IDS_INSERT_CONTENT_CD).c_str(),
                          m_pGallery->Model().GetItemNumber(selected));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // With no selection the CD check above is skipped and this call fails. On success it fills the
    // two members that the getters return.
    if (!m_pGallery || !m_pGallery->Model().GetSelectedNameAndNumber(m_strName, &m_nNumber)) {
        AfxMessageBox(IDS_CHOOSE_PICTURE_FIRST, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Sets the CD root from the chosen number; OnSaveToFile reads it back through GetResultRoot.
    SelectCDRoot(m_nNumber);
    return true;
}

void CDlgPictureBrowser::OnOK()
{
    if (!ValidateSelection())
        return;
    // The name and number are copies in members, so the caller can still read them once the index
    // is closed.
    ReleaseDatabase();
    EndModal(wxID_OK);
}

void CDlgPictureBrowser::OnSaveToFile()
{
    if (!ValidateSelection())
        return;
    CImageBuffer picture;
    const std::string& root = GetResultRoot();
    // An empty root is passed as a null pointer, not as an empty path.
    if (picture.LoadFromDatabase(m_nKind, m_strName, m_nNumber, root.empty() ? nullptr : root.c_str()))
        picture.SaveAs("");
}
