/*
 * Lets the user choose the print queue and the orientation, and writes them into the shared
 * printer settings only on OK. A dialog that is cancelled or cannot be loaded returns false and
 * leaves the settings unchanged.
 */
#include "print/page_setup_dialog.h"

#include "platform/print/printer_queue.h"
#include "platform/print/printer_settings.h"
#include "print/print_text.h"
#include "resources/print_ids.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/xrc/xmlres.h>

bool RunPageSetupDialog(wxWindow* parent)
{
    wxDialog dialog;
    if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, wxString::Format("%d", IDD_PAGE_SETUP)))
        return false;
    CPrinterSettings& settings = ThePrinterSettings();
    auto* queues = dynamic_cast<wxChoice*>(dialog.FindWindow(IDC_SETUP_QUEUE));
    auto* orientation = dynamic_cast<wxRadioBox*>(dialog.FindWindow(IDC_SETUP_ORIENTATION));
    const std::vector<std::string> names = ListQueueNames();
    const std::string current = settings.queue.empty() ? GetDefaultQueueName() : settings.queue;
    if (queues) {
        for (const std::string& name : names)
            queues->Append(wxString::FromUTF8(name));
        if (names.empty())
            queues->Append(PrintString(IDS_PRINT_FILE_TITLE));
        const int at = queues->FindString(wxString::FromUTF8(current));
        // A stored queue that is not in the list falls back to the first entry. With no queues at
        // all, the only entry is the print file title; the choice is then disabled and the stored
        // queue name is kept.
        queues->SetSelection(at == wxNOT_FOUND ? 0 : at);
        queues->Enable(!names.empty());
    }
    if (orientation)
        orientation->SetSelection(settings.landscape ? 1 : 0);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    if (queues && !names.empty())
        settings.queue = queues->GetStringSelection().utf8_string();
    if (orientation)
        settings.landscape = orientation->GetSelection() == 1;
    return true;
}
