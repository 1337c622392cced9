// The scan dialog standing for the source's own interface: the device, the mode (colour, grey,
// line art) and the resolution, read from the device and set on it when the user scans.
#pragma once

#include <string>
#include <vector>
#include <wx/dialog.h>

class CTwainModule;
class wxChoice;

class CDlgScan : public wxDialog {
public:
    CDlgScan(wxWindow* parent, CTwainModule& module);
    wxChoice* GetDevices() const { return m_devices; }
    wxChoice* GetModes() const { return m_modes; }
    wxChoice* GetResolutions() const { return m_resolutions; }
    // After OK: the mode and resolution chosen are set on the device.
    void ApplyChoices();

private:
    // The mode and resolution lists of the device open now.
    void FillOptions();
    void OnDevice(wxCommandEvent&);

    CTwainModule& m_module;
    wxChoice* m_devices = nullptr;
    wxChoice* m_modes = nullptr;
    wxChoice* m_resolutions = nullptr;
    std::vector<std::string> m_modeValues;
    std::vector<int> m_resolutionValues;
};
