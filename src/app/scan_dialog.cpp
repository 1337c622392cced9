/*
 * Lets the user pick a scanner, a colour mode and a resolution. The constructor lists the module's
 * sources, and FillOptions loads the other two lists from the current device, again after each
 * change of device. The lists run parallel to m_modeValues and m_resolutionValues, so a selected
 * index finds the value to send. ApplyChoices writes mode and resolution to the device.
 */
#include "app/scan_dialog.h"

#include "app/wx_text.h"
#include "platform/core/encoding.h"
#include "platform/scan/twain_module.h"
#include "resources/file_ids.h"

#include <cmath>
#include <cstdlib>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// SANE's usual mode names in the user's words; any other shows as the device gives it.
wxString ModeLabel(const std::string& mode)
{
    if (mode == "Color")
        return ResString(IDS_SCAN_MODE_COLOUR);
    if (mode == "Gray")
        return ResString(IDS_SCAN_MODE_GREY);
    if (mode == "Lineart")
        return ResString(IDS_SCAN_MODE_LINEART);
    return wxString::FromUTF8(mode);
}

} // namespace

CDlgScan::CDlgScan(wxWindow* parent, CTwainModule& module)
    : wxDialog(parent, wxID_ANY, ResString(IDS_SCAN_TITLE)), m_module(module)
{
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    grid->AddGrowableCol(1);
    m_devices = new wxChoice(this, wxID_ANY);
    for (const CScanSource& source : module.GetSources())
        m_devices->Append(wxString::FromUTF8(source.Label()));
    // List positions equal the module's source indexes, which OnDevice relies on when it passes
    // the selection back.
    m_devices->SetSelection(module.GetSourceIndex());
    m_modes = new wxChoice(this, wxID_ANY);
    m_resolutions = new wxChoice(this, wxID_ANY);
    grid->Add(new wxStaticText(this, wxID_ANY, ResString(IDS_SCAN_DEVICE)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_devices, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, ResString(IDS_SCAN_MODE)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_modes, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, ResString(IDS_SCAN_RESOLUTION)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_resolutions, 1, wxEXPAND);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* scan = new wxButton(this, wxID_OK, ResString(IDS_SCAN_TITLE));
    scan->SetDefault();
    buttons->AddButton(scan);
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 12);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    // Filled before Fit, so that the entries count in the dialog's size.
    FillOptions();
    SetMinSize(wxSize(380, -1));
    Fit();
    CentreOnParent();
    m_devices->Bind(wxEVT_CHOICE, &CDlgScan::OnDevice, this);
}

void CDlgScan::FillOptions()
{
    CScanDevice& device = m_module.GetDevice();
    m_modes->Clear();
    // The device's own mode names are kept because the list shows translated labels, which the
    // device would not know.
    m_modeValues = device.GetStringChoices("mode");
    const std::string mode = device.GetString("mode");
    for (const std::string& m : m_modeValues) {
        m_modes->Append(ModeLabel(m));
        if (m == mode)
            m_modes->SetSelection(m_modes->GetCount() - 1);
    }
    // A device that offers no modes leaves the list empty and disabled, and ApplyChoices then
    // sends none.
    m_modes->Enable(!m_modeValues.empty());
    m_resolutions->Clear();
    m_resolutionValues = device.GetResolutionChoices();
    double current = 0;
    // A device whose resolution is not set to a usable value gets the usual 150.
    if (!device.GetNumber("resolution", current) || current < 1)
        current = 150;
    int best = -1;
    for (int r : m_resolutionValues) {
        m_resolutions->Append(wxString::Format("%d", r));
        const int i = static_cast<int>(m_resolutions->GetCount()) - 1;
        // Selects the resolution nearest to the current one, and the earlier entry on a tie: with
        // 100, 200 and 300 offered and 150 current, 100 and 200 are both 50 away and 100 stays
        // selected.
        if (best < 0 || std::abs(r - current) < std::abs(m_resolutionValues[static_cast<std::size_t>(best)] - current))
            best = i;
    }
    if (best >= 0)
        m_resolutions->SetSelection(best);
    m_resolutions->Enable(!m_resolutionValues.empty());
}

void CDlgScan::OnDevice(wxCommandEvent&)
{
    // The switch is made as soon as a device is picked, not on OK. The lists are refilled
    // afterwards because they describe the device now current.
    m_module.SwitchSource(m_devices->GetSelection());
    FillOptions();
    // Scanning can be confirmed only while the chosen source is open; picking one that opens
    // enables the button again.
    FindWindow(wxID_OK)->Enable(m_module.IsSourceOpen());
}

void CDlgScan::ApplyChoices()
{
    CScanDevice& device = m_module.GetDevice();
    // With nothing selected the index is negative, and the device keeps its mode; the resolution
    // below follows the same rule.
    if (const int m = m_modes->GetSelection(); m >= 0 && m < static_cast<int>(m_modeValues.size()))
        device.SetString("mode", m_modeValues[static_cast<std::size_t>(m)]);
    if (const int r = m_resolutions->GetSelection(); r >= 0 && r < static_cast<int>(m_resolutionValues.size()))
        device.SetNumber("resolution", m_resolutionValues[static_cast<std::size_t>(r)]);
}
