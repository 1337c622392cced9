/*
 * Runs a modal dialog around a tree of paper formats in which each item carries an id. A selection
 * passes its id to UpdateControls, which stores it and sets the buttons, duplex and orientation
 * from PaperChooserControlsFor. The commands that change formats then refill the tree and update
 * the controls again, because selection events are ignored during a refill. RunPaperChooserDialog
 * copies the choice in before DoModal and copies it back only after OK.
 */
#include "document/paper/dialogs/paper_chooser_dialog.h"

#include "document/paper/dialogs/paper_page_dialog.h"
#include "document/paper/dialogs/paper_wizard_dialogs.h"
#include "document/paper/paper_chooser_rules.h"
#include "document/paper/papier.h"
#include "platform/core/ui_services.h"
#include "resources/paper_ids.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/xrc/xmlres.h>

namespace {

// Carries a format id on a tree item. The wxWidgets tree owns this data and deletes it with the
// item, so AddItems never frees what it allocates.
class PaperItemData : public wxTreeItemData {
public:
    explicit PaperItemData(int id) : id(id) {}
    int id;
};

template <class T>
T* Find(wxDialog& dialog, int id)
{
    return dynamic_cast<T*>(dialog.FindWindow(id));
}

} // namespace

CDlgPaperChooser::CDlgPaperChooser(wxWindow* parent, bool admin) : m_admin(admin)
{
    // A failed load leaves m_tree null, which DoModal answers with cancel before it touches any
    // control.
    if (!wxXmlResource::Get()->LoadDialog(&m_dialog, parent, wxString::Format("%u", IDD_PAPER_CHOOSER)))
        return;
    m_tree = Find<wxTreeCtrl>(m_dialog, IDC_PAPER_TREE);
    m_texts = {LoadResString(IDS_PAPER_CUSTOM_FOLDER), LoadResString(IDS_PAPER_NEW_FORMAT),
               LoadResString(IDS_PAPER_REFERENCE)};
    m_dialog.Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnSelectionChanged(); }, IDC_PAPER_TREE);
    const int kind = PaperChooserFileKind(admin);
    // The file kind is fixed here for all three commands, while edit and new-from read
    // m_nSelectedId at the moment of the click.
    m_dialog.Bind(wxEVT_BUTTON, [this, kind](wxCommandEvent&) { EditFormat(TRUE, 0, kind); }, IDC_PAPER_NEW);
    m_dialog.Bind(wxEVT_BUTTON, [this, kind](wxCommandEvent&) { EditFormat(FALSE, m_nSelectedId, kind); }, IDC_PAPER_EDIT);
    m_dialog.Bind(wxEVT_BUTTON, [this, kind](wxCommandEvent&) { EditFormat(TRUE, m_nSelectedId, kind); }, IDC_PAPER_NEW_FROM);
    m_dialog.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_PAPER_DELETE);
    // One handler serves the id range from portrait to landscape, so it reads the landscape button
    // to learn which is set.
    m_dialog.Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_nOrientation = Find<wxRadioButton>(m_dialog, IDC_PAPER_LANDSCAPE)->GetValue() ? 1 : 0;
    }, IDC_PAPER_PORTRAIT, IDC_PAPER_LANDSCAPE);
}

int CDlgPaperChooser::DoModal()
{
    if (!m_tree)
        return wxID_CANCEL;
    // UpdateControls overwrites the current id and orientation, so the opening values must be
    // saved before it first runs; it passes them to the rules on each call.
    m_nInitialId = m_nSelectedId;
    m_nInitialOrientation = m_nOrientation;
    if (auto* duplex = Find<wxCheckBox>(m_dialog, IDC_PAPER_DUPLEX))
        duplex->SetValue(m_bDuplex);
    if (auto* radio = Find<wxRadioButton>(m_dialog, m_nOrientation == 1 ? IDC_PAPER_LANDSCAPE : IDC_PAPER_PORTRAIT))
        radio->SetValue(true);
    FillTree();
    // FillTree selects the item with events ignored, so the controls have to be set explicitly
    // here.
    UpdateControls(m_nSelectedId);
    m_dialog.Fit();
    m_dialog.CentreOnParent();
    const int result = m_dialog.ShowModal();
    if (result == wxID_OK) {
        auto* duplex = Find<wxCheckBox>(m_dialog, IDC_PAPER_DUPLEX);
        m_bDuplex = duplex && duplex->GetValue() ? TRUE : FALSE;
        m_nOrientation = Find<wxRadioButton>(m_dialog, IDC_PAPER_LANDSCAPE)->GetValue() ? 1 : 0;
    }
    return result;
}

int CDlgPaperChooser::ItemData(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return 0;
    // The root is added without data, so it gives 0, as does an invalid item.
    auto* data = dynamic_cast<PaperItemData*>(m_tree->GetItemData(item));
    return data ? data->id : 0;
}

void CDlgPaperChooser::AddItems(const wxTreeItemId& parent, const PaperTreeItem& item)
{
    // Children are appended in model order, depth first. FillTree relies on this when it follows a
    // path of child indexes.
    for (const PaperTreeItem& child : item.children) {
        const wxTreeItemId id = m_tree->AppendItem(parent, PaperText(child.label), -1, -1, new PaperItemData(child.data));
        AddItems(id, child);
    }
}

void CDlgPaperChooser::FillTree()
{
    // Selection events of the emptied and refilled tree are not the user's choice.
    m_filling = true;
    m_tree->Freeze();
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    const PaperTreeItem model = BuildPaperTree(m_texts);
    AddItems(root, model);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId folder = m_tree->GetFirstChild(root, cookie); folder.IsOk(); folder = m_tree->GetNextChild(root, cookie))
        m_tree->Expand(folder);
    // The path holds one child index per level: {1, 3} means the second folder and then its fourth
    // child.
    const std::vector<int> path = FindPaperTreeItem(model, m_nSelectedId);
    wxTreeItemId item = root;
    for (size_t level = 0; level < path.size(); ++level) {
        wxTreeItemIdValue c;
        wxTreeItemId child = m_tree->GetFirstChild(item, c);
        for (int i = 0; i < path[level] && child.IsOk(); ++i)
            child = m_tree->GetNextChild(item, c);
        item = child;
        if (item.IsOk() && level + 1 < path.size())
            m_tree->Expand(item);
    }
    // An empty path leaves item at the root, which must not be selected.
    if (!path.empty() && item.IsOk()) {
        m_tree->SelectItem(item);
        m_tree->EnsureVisible(item);
    }
    m_tree->Thaw();
    m_filling = false;
}

void CDlgPaperChooser::OnSelectionChanged()
{
    if (m_filling)
        return;
    const wxTreeItemId item = m_tree->GetSelection();
    const int id = ItemData(item);
    UpdateControls(id);
    // Only a valid item with id 0 can be a command entry, and it is recognised by its label.
    if (id != 0 || !item.IsOk())
        return;
    const PaperTreeCommand command =
        PaperTreeCommandOf(PaperTextFrom(m_tree->GetItemText(item)), m_texts, LoadResString(IDS_PAPER_NEW_PHOTO_FORMAT));
    // The wizard refills the tree, which deletes the item being notified: it runs once this
    // event has returned.
    if (command == PaperTreeCommand::NewCustom)
        m_dialog.CallAfter([this] { EditFormat(TRUE, 0, PAPER_FILE_CUSTOM); });
    else if (command == PaperTreeCommand::NewPhoto)
        m_dialog.CallAfter([this] { EditFormat(TRUE, 0, PAPER_FILE_PHOTO); });
}

void CDlgPaperChooser::UpdateControls(int selectedId)
{
    m_nSelectedId = selectedId;
    auto* duplex = Find<wxCheckBox>(m_dialog, IDC_PAPER_DUPLEX);
    // The rules get the present duplex and orientation and return the values to show, which are
    // written back below.
    const PaperChooserControls c = PaperChooserControlsFor(selectedId, m_nInitialId, m_nInitialOrientation, m_admin,
                                                           duplex && duplex->GetValue(), m_nOrientation);
    auto enable = [this](int id, bool on) {
        if (wxWindow* w = m_dialog.FindWindow(id))
            w->Enable(on);
    };
    enable(IDC_PAPER_NEW_FROM, c.newFromEnabled);
    enable(IDC_PAPER_EDIT, c.editEnabled);
    enable(IDC_PAPER_DELETE, c.deleteEnabled);
    enable(wxID_OK, c.okEnabled);
    enable(IDC_PAPER_DUPLEX, c.duplexEnabled);
    if (duplex)
        duplex->SetValue(c.duplexChecked);
    m_nOrientation = c.orientation;
    // SetValue on a wxWidgets radio button sends no event, so the orientation handler is not
    // entered from here.
    if (auto* radio = Find<wxRadioButton>(m_dialog, c.orientation == 1 ? IDC_PAPER_LANDSCAPE : IDC_PAPER_PORTRAIT))
        radio->SetValue(true);
}

void CDlgPaperChooser::EditFormat(BOOL makeNew, int sourceId, int fileKind)
{
    // Drops a second request while the wizard is open, since its event loop can still deliver a
    // command queued with CallAfter.
    if (m_editing)
        return;
    m_editing = true;
    CWxPaperWizardPages pages(&m_dialog);
    EditPaperFormat(makeNew, sourceId, fileKind, pages);
    m_editing = false;
    FillTree();
    // With no item selected after the refill, ItemData gives 0 and the stored id is cleared too.
    UpdateControls(ItemData(m_tree->GetSelection()));
}

void CDlgPaperChooser::OnDelete()
{
    if (!IsCustomPaperId(m_nSelectedId) || m_admin)
        return;
    if (!CPapier::DeleteCustomFormat(m_nSelectedId))
        return; // told; the tree stays as it was
    // Cleared before the refill so that FillTree does not look for the deleted format.
    m_nSelectedId = 0;
    FillTree();
    UpdateControls(0);
}

bool RunPaperChooserDialog(wxWindow* parent, PaperChoice& choice, bool admin)
{
    CDlgPaperChooser dialog(parent, admin);
    dialog.m_nSelectedId = choice.selectedId;
    dialog.m_bDuplex = choice.duplex;
    dialog.m_nOrientation = choice.orientation;
    // Cancelling leaves the caller's choice untouched.
    if (dialog.DoModal() != wxID_OK)
        return false;
    choice.selectedId = dialog.m_nSelectedId;
    choice.duplex = dialog.m_bDuplex;
    choice.orientation = dialog.m_nOrientation;
    return true;
}
