/*
 * Loads the dialog from the resources, preselects sending and turns the radio buttons into
 * m_nChoice; a dialog that cannot be loaded counts as cancelled.
 */
#include "app/save_or_send_dialog.h"

#include "app/wx_text.h"
#include "resources/app_ids.h"

#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/xrc/xmlres.h>

int CDlgSaveOrSend::DoModal()
{
    wxDialog dialog;
    if (!wxXmlResource::Get()->LoadDialog(&dialog, m_parent, wxString::Format("%u", IDD_SAVE_OR_SEND)))
        return wxID_CANCEL;
    dialog.SetTitle(ResString(m_bExport ? IDS_SAVE_OR_SEND_EXPORT : IDS_SAVE_OR_SEND_SEND));
    m_nChoice = 0;
    auto* send = dynamic_cast<wxRadioButton*>(dialog.FindWindow(IDC_CHOICE_SEND));
    auto* save = dynamic_cast<wxRadioButton*>(dialog.FindWindow(IDC_CHOICE_SAVE));
    if (send)
        send->SetValue(true);
    const int result = dialog.ShowModal();
    // Only OK reads the buttons; otherwise, or without a save button, the choice stays 0.
    if (result == wxID_OK)
        m_nChoice = save && save->GetValue() ? 1 : 0;
    return result;
}
