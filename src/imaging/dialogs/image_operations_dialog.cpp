/*
 * Lets the user switch recorded operations on and off through a multiple-selection list. The
 * constructor fills the list box from the records, and Run writes the selection back after OK.
 * Both go by position, so the record list must outlive the dialog and keep its order and length
 * while it is open.
 */
#include "imaging/dialogs/image_operations_dialog.h"

#include "imaging/image_op_list.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/imaging_ids.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

namespace {

wxString Text(const std::string& cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }

} // namespace

CDlgImageOperations::CDlgImageOperations(wxWindow* parent, CImageOpList& list)
    : wxDialog(parent, IDD_IMAGE_OPERATIONS, Text(LoadResString(IDS_IMAGE_OPERATIONS_TITLE)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_list(list)
{
    m_box = new wxListBox(this, IDC_IMAGE_OPERATIONS_LIST, wxDefaultPosition, wxSize(280, 240), 0, nullptr,
                          wxLB_MULTIPLE);
    // Entry i stands for record i; the box is not sorted, and Run depends on that.
    for (int i = 0; i < list.GetCount(); ++i) {
        std::string name;
        list.GetOperationName(i, name);
        // An operation without a name in the string table still has its place in the list.
        m_box->Append(name.empty() ? wxString::Format("%u", list.At(i)->op) : Text(name));
        if (list.At(i)->enabled)
            m_box->SetSelection(i);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_box, 1, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);
}

bool CDlgImageOperations::Run()
{
    if (ShowModal() != wxID_OK)
        return false;
    // Records are written only here, so Cancel leaves them as they were.
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetEnabled(i, m_box->IsSelected(i) ? TRUE : FALSE);
    return true;
}
