/*
 * Lets the user put together an ordered list of merge fields and returns their codes. The buttons,
 * the double click and the spin change m_sequence first, and Relabel then rebuilds the visible
 * list from it, so the list box is only a picture of the sequence. The sender or recipient choice
 * is not stored with the entries: it is read from the radio buttons whenever texts or codes are
 * made, and so applies to the whole sequence.
 */
#include "view/field_sequence_dialog.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/text_art_ids.h"
#include "text/field_sequence.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

namespace {
wxString Res(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

// Owns the dialog and the sequence for one run. The control pointers are not owned: the controls
// are children of m_dialog and go with it. The handlers capture this, so the object must stay in
// place while the dialog is in use.
class FieldSequenceWindow {
public:
    explicit FieldSequenceWindow(wxWindow* parent);
    int Run();
    // Reads the radio button, so it must be called while the window still exists, after Run has
    // returned.
    std::vector<WORD> Codes() const { return m_sequence.Expand(Radio()); }

private:
    int Radio() const { return m_recipient->GetValue() ? 1 : 0; }
    void Relabel(int selection);
    void EnableButtons();

    wxDialog m_dialog;
    CFieldSequence m_sequence;
    wxListBox* m_available = nullptr;
    wxListBox* m_chosen = nullptr;
    wxRadioButton* m_sender = nullptr;
    wxRadioButton* m_recipient = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    wxSpinButton* m_spin = nullptr;
};

FieldSequenceWindow::FieldSequenceWindow(wxWindow* parent)
    : m_dialog(parent, IDD_FIELD_SEQUENCE, Res(IDS_FIELD_SEQUENCE_TITLE))
{
    m_dialog.SetName("250");
    m_available = new wxListBox(&m_dialog, IDC_SEQUENCE_AVAILABLE, wxDefaultPosition, wxSize(240, 320));
    // Rows are added in the order of Available(), because Add is later given the row index and not
    // the field id.
    for (int id : m_sequence.Available())
        m_available->Append(Res(id));
    m_available->SetSelection(0);
    m_chosen = new wxListBox(&m_dialog, IDC_SEQUENCE_LIST, wxDefaultPosition, wxSize(260, 320));
    m_add = new wxButton(&m_dialog, IDC_SEQUENCE_ADD, Res(IDS_FIELD_SEQUENCE_ADD));
    m_remove = new wxButton(&m_dialog, IDC_SEQUENCE_REMOVE, Res(IDS_FIELD_SEQUENCE_REMOVE));
    m_spin = new wxSpinButton(&m_dialog, IDC_SEQUENCE_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // Resting at 0 in the middle of the range leaves the spin one step free in both directions,
    // whatever the length of the list.
    m_spin->SetRange(-1, 1);
    m_spin->SetValue(0);
    m_sender = new wxRadioButton(&m_dialog, IDC_SEQUENCE_SENDER, Res(IDS_FIELD_FAMILY_SENDER), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
    m_recipient = new wxRadioButton(&m_dialog, IDC_SEQUENCE_RECIPIENT, Res(IDS_FIELD_FAMILY_RECIPIENT));
    m_recipient->SetValue(true);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(&m_dialog, wxID_ANY, Res(IDS_FIELD_SEQUENCE_AVAILABLE)));
    left->Add(m_available, 1, wxEXPAND | wxTOP, 4);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->AddStretchSpacer();
    middle->Add(m_add, 0, wxEXPAND | wxBOTTOM, 6);
    middle->Add(m_remove, 0, wxEXPAND);
    middle->AddStretchSpacer();
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(&m_dialog, wxID_ANY, Res(IDS_FIELD_SEQUENCE_CHOSEN)));
    auto* chosenRow = new wxBoxSizer(wxHORIZONTAL);
    chosenRow->Add(m_chosen, 1, wxEXPAND);
    chosenRow->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    right->Add(chosenRow, 1, wxEXPAND | wxTOP, 4);
    lists->Add(left, 1, wxEXPAND | wxALL, 8);
    lists->Add(middle, 0, wxEXPAND | wxTOP | wxBOTTOM, 8);
    lists->Add(right, 1, wxEXPAND | wxALL, 8);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    radios->Add(m_sender, 0, wxRIGHT, 16);
    radios->Add(m_recipient);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(lists, 1, wxEXPAND);
    sizer->Add(radios, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(m_dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    m_dialog.SetSizerAndFit(sizer);

    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // After a successful add the last entry is selected; otherwise the list keeps its texts
        // and its selection.
        if (m_sequence.Add(m_available->GetSelection()))
            Relabel(m_sequence.Count() - 1);
        EnableButtons();
    });
    m_available->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (m_sequence.Add(m_available->GetSelection()))
            Relabel(m_sequence.Count() - 1);
        EnableButtons();
    });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const int at = m_chosen->GetSelection();
        // The selection stays at the same index, or goes to the new last entry. Removing index 2
        // of three entries selects min(2, 1) = 1; removing the only entry gives -1, which selects
        // nothing.
        if (m_sequence.Remove(at))
            Relabel(std::min(at, m_sequence.Count() - 1));
        EnableButtons();
    });
    // The spin moves the selected entry: up one step with the upper arrow, down with the lower.
    auto move = [this](int delta) {
        const int at = m_chosen->GetSelection();
        if (at == wxNOT_FOUND)
            return;
        // Move returns the index to select afterwards, so repeated clicks keep moving the same
        // entry. Its second argument is 1 for up and 0 for down, not a signed step.
        Relabel(m_sequence.Move(at, delta));
        m_spin->SetValue(0);
    };
    m_spin->Bind(wxEVT_SPIN_UP, [move](wxSpinEvent&) { move(1); });
    m_spin->Bind(wxEVT_SPIN_DOWN, [move](wxSpinEvent&) { move(0); });
    // A change of family alters the text of every entry, so the list is made again with its
    // selection kept.
    m_sender->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Relabel(m_chosen->GetSelection()); });
    m_recipient->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Relabel(m_chosen->GetSelection()); });
    // Must come after the button sizer is made, since OK is found by its id; it starts disabled
    // because the sequence is still empty.
    EnableButtons();
}

// Clearing the list box loses its selection, so callers pass the index to select. An index outside
// the sequence, such as wxNOT_FOUND, leaves nothing selected.
void FieldSequenceWindow::Relabel(int selection)
{
    m_chosen->Clear();
    for (int i = 0; i < m_sequence.Count(); ++i)
        m_chosen->Append(wxString::FromUTF8(Cp1252ToUtf8(FieldSequenceEntryText(m_sequence.IdAt(i), Radio()))));
    if (selection >= 0 && selection < m_sequence.Count())
        m_chosen->SetSelection(selection);
}

// Needed after each change in the number of entries. Moving an entry or changing the family keeps
// that number, so those handlers do without it.
void FieldSequenceWindow::EnableButtons()
{
    const bool any = m_sequence.Count() > 0;
    m_remove->Enable(any);
    if (wxWindow* ok = m_dialog.FindWindow(wxID_OK))
        ok->Enable(any);
}

int FieldSequenceWindow::Run() { return m_dialog.ShowModal(); }

} // namespace

bool RunFieldSequenceDialog(wxWindow* parent, std::vector<WORD>& codes)
{
    FieldSequenceWindow window(parent);
    if (window.Run() != wxID_OK)
        return false;
    // On cancel codes keeps its old content. After OK it is replaced, and an empty result still
    // counts as no choice.
    codes = window.Codes();
    return !codes.empty();
}
