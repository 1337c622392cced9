/*
 * Shows a modal list of merge fields with a choice between sender and recipient, and turns the two
 * answers into one field code. The dialog lives on the stack and owns its controls, so the answers
 * are read before the function returns.
 */
#include "view/field_code_dialog.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/text_art_ids.h"
#include "text/field_sequence.h"

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace {
wxString Res(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }
} // namespace

bool RunFieldCodeDialog(wxWindow* parent, WORD& code)
{
    wxDialog dialog(parent, IDD_FIELD_CODE, Res(IDS_FIELD_CODE_TITLE));
    dialog.SetName("156");
    auto* list = new wxListBox(&dialog, IDC_FIELD_LIST, wxDefaultPosition, wxSize(240, 300));
    // The list is filled in id order and must stay unsorted: the row index alone is what later
    // identifies the field.
    for (int id = FIELD_FIRST_ID; id <= FIELD_LAST_ID; ++id)
        list->Append(Res(id));
    list->SetSelection(0);
    // The radio group: the sender first (value 0), the recipient second (value 1).
    auto* sender = new wxRadioButton(&dialog, IDC_FIELD_FAMILY, Res(IDS_FIELD_FAMILY_SENDER), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
    auto* recipient = new wxRadioButton(&dialog, IDC_FIELD_FAMILY_RECIPIENT, Res(IDS_FIELD_FAMILY_RECIPIENT));
    sender->SetValue(true);
    // A double click ends the dialog just as OK does, with the clicked row selected.
    list->Bind(wxEVT_LISTBOX_DCLICK, [&dialog](wxCommandEvent&) { dialog.EndModal(wxID_OK); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND | wxALL, 8);
    sizer->Add(sender, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(recipient, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    // On cancel, or with no row selected, the caller's code is left untouched.
    if (dialog.ShowModal() != wxID_OK || list->GetSelection() == wxNOT_FOUND)
        return false;
    code = FieldCodeForChoice(list->GetSelection(), recipient->GetValue() ? 1 : 0);
    return true;
}
