/*
 * Shows the undo records in a modal list and passes the chosen row back to the history list, which
 * does the actual stepping. Cancel returns false and leaves the history as it was.
 */
#include "view/undo_history_dialog.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/objects_ids.h"
#include "resources/tool_ids.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

bool CUndoHistoryDlg::Run(CUndoHistoryList& list)
{
    wxDialog dialog(m_parent, IDD_UNDO_HISTORY, wxString::FromUTF8(Cp1252ToUtf8(LoadResString(IDS_HISTORY_TITLE))),
                    wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* box = new wxListBox(&dialog, IDC_UNDO_HISTORY_LIST, wxDefaultPosition, wxSize(260, 240));
    for (const CUndoHistoryList::Entry& entry : list.GetEntries())
        box->Append(wxString::FromUTF8(Cp1252ToUtf8(entry.name)));
    // A negative index means there is no current record, and then no row is preselected.
    if (list.GetCurrentIndex() >= 0)
        box->SetSelection(list.GetCurrentIndex());
    // A double click on an entry chooses it, as OK does.
    box->Bind(wxEVT_LISTBOX_DCLICK, [&dialog](wxCommandEvent&) { dialog.EndModal(wxID_OK); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 1, wxEXPAND | wxALL, 8);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    dialog.SetSizerAndFit(sizer);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Rows were appended in the order of the entries, so the row number is the entry's index. It
    // is wxNOT_FOUND (-1) when no row is selected.
    list.Select(box->GetSelection());
    return true;
}
