/*
 * Lets the user edit the printer's two correction values and stores them on confirmation. The
 * constructor splits the globals PrinterCorrectionCx and PrinterCorrectionCy into a direction and
 * an amount each, DoModal fills the controls from these members, and its OK handler reads the
 * fields back into them. The globals change only after the dialog has closed with OK, so
 * cancelling leaves them as they were.
 */
#include "print/calibration_dialog.h"

#include "app/core/app_settings.h"
#include "app/core/external_open.h"
#include "platform/core/ui_services.h"
#include "platform/paths/data_paths.h"
#include "platform/print/printer_queue.h"
#include "platform/print/printer_settings.h"
#include "print/print_text.h"
#include "resources/print_ids.h"
#include "ui/decimal_ddx.h"

#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>

CDlgCalibration::CDlgCalibration()
    : m_horizontal(SplitCorrection(PrinterCorrectionCx)), m_vertical(SplitCorrection(PrinterCorrectionCy))
{
}

bool CDlgCalibration::DescribePrinter(std::string* name, std::string* entries)
{
    PrinterQueueInfo queue;
    // Both pointers must be valid, as they are written on either path. Without a readable queue
    // the caller still gets a name to show, and no hints.
    if (!ReadQueueInfo(ThePrinterSettings().queue, &queue)) {
        *name = LoadResString(IDS_UNKNOWN_PRINTER);
        entries->clear();
        return false;
    }
    const std::string file = (std::filesystem::path(GetDataPath(kDataFolder)) / "printer.dat").string();
    CPrinterInfo info;
    *name = queue.name;
    // The queue's own name first, then its driver's.
    if (!info.Load(queue.name, file) && !queue.driverName.empty() && info.Load(queue.driverName, file))
        *name = queue.driverName;
    *entries = info.FormatEntries();
    return true;
}

int CDlgCalibration::DoModal(wxWindow* parent)
{
    wxDialog dialog;
    if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, wxString::Format("%d", IDD_CALIBRATION)))
        return wxID_CANCEL;
    // The controls come from the resource, so the lookups here check for a missing one before
    // using it.
    if (auto* unit = dynamic_cast<wxStaticText*>(dialog.FindWindow(IDC_CAL_UNIT)))
        unit->SetLabel(PrintString(g_bInch ? IDS_CALIBRATION_UNIT_INCH : IDS_CALIBRATION_UNIT_CM));
    std::string name, entries;
    DescribePrinter(&name, &entries);
    // The label loaded from the resource is itself the format that the name is filled into.
    if (auto* item = dynamic_cast<wxStaticText*>(dialog.FindWindow(IDC_CAL_PRINTER)))
        item->SetLabel(FillFormat(item->GetLabel(), ModelText(name)));
    if (auto* item = dynamic_cast<wxStaticText*>(dialog.FindWindow(IDC_CAL_ENTRIES)))
        item->SetLabel(entries.empty() ? wxString() : FillFormat(item->GetLabel(), ModelText(entries)));
    auto* horizontal = dynamic_cast<wxRadioBox*>(dialog.FindWindow(IDC_CAL_X_DIRECTION));
    auto* vertical = dynamic_cast<wxRadioBox*>(dialog.FindWindow(IDC_CAL_Y_DIRECTION));
    if (horizontal)
        horizontal->SetSelection(m_horizontal.direction);
    if (vertical)
        vertical->SetSelection(m_vertical.direction);
    DDX_Length(&dialog, IDC_CAL_X_AMOUNT, m_horizontal.amount, TRUE, false);
    DDX_Length(&dialog, IDC_CAL_Y_AMOUNT, m_vertical.amount, TRUE, false);

    dialog.Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        // Only a web address is handed to the desktop, and never through a shell.
        const std::string address = ReadWebAddress(GetDataPath(kDataFolder), "Cartouche");
        if (!IsWebAddress(address))
            return;
        std::vector<std::string> command = DesktopOpenCommand(address);
        std::vector<const char*> argv;
        for (const std::string& a : command)
            argv.push_back(a.c_str());
        // wxExecute finds the end of the arguments by this null. The pointers lead into command,
        // which therefore must live until the call returns.
        argv.push_back(nullptr);
        wxExecute(argv.data(), wxEXEC_ASYNC);
    }, IDC_CAL_WEB);
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        // Read into locals first: when the second length is refused, neither member has changed
        // and the dialog stays open.
        long x = m_horizontal.amount, y = m_vertical.amount;
        if (!DDX_Length(&dialog, IDC_CAL_X_AMOUNT, x, TRUE, true) || !DDX_Length(&dialog, IDC_CAL_Y_AMOUNT, y, TRUE, true))
            return;
        // The radio box holds the direction, so a typed -5 is stored as 5 in the chosen one.
        m_horizontal = {horizontal ? horizontal->GetSelection() : m_horizontal.direction, std::abs(x)};
        m_vertical = {vertical ? vertical->GetSelection() : m_vertical.direction, std::abs(y)};
        dialog.EndModal(wxID_OK);
    }, wxID_OK);
    const int result = dialog.ShowModal();
    if (result == wxID_OK) {
        PrinterCorrectionCx = JoinCorrection(m_horizontal);
        PrinterCorrectionCy = JoinCorrection(m_vertical);
    }
    return result;
}
