// A scanner as SANE shows it: the devices found, one opened device with the options the scan
// dialog offers (mode, resolution) and any other option by name, and the reading of one picture.
// SANE is started by CScanLibrary and must stay started while devices are open. No window code.
#pragma once

#include "platform/scan/scan_image.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// A device's identity: its SANE name ("test:0") and how it presents itself.
struct CScanSource {
    std::string name;
    std::string vendor;
    std::string model;
    std::string type;
    // "Vendor model (name)" for a list.
    std::string Label() const;
};

// sane_init on construction (Started() tells whether it worked), sane_exit on destruction.
class CScanLibrary {
public:
    CScanLibrary();
    ~CScanLibrary();
    CScanLibrary(const CScanLibrary&) = delete;
    CScanLibrary& operator=(const CScanLibrary&) = delete;
    bool Started() const { return m_bStarted; }
    // The devices SANE finds now (this may take a moment: it asks the backends).
    std::vector<CScanSource> ListSources() const;

private:
    bool m_bStarted = false;
};

class CScanDevice {
public:
    CScanDevice() = default;
    ~CScanDevice();
    CScanDevice(const CScanDevice&) = delete;
    CScanDevice& operator=(const CScanDevice&) = delete;

    bool Open(const std::string& name);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }

    // The choices of a string option with a list ("mode"); empty when the device has none.
    std::vector<std::string> GetStringChoices(const std::string& option) const;
    std::string GetString(const std::string& option) const;
    bool SetString(const std::string& option, const std::string& value);
    // A numeric option (integer or fixed point) as a number; false when there is none.
    bool GetNumber(const std::string& option, double& value) const;
    bool SetNumber(const std::string& option, double value);
    // The resolutions to offer: the device's list, or, for a range, the usual values inside it
    // with the current one; in dots per inch, ascending.
    std::vector<int> GetResolutionChoices() const;

    enum ReadResult : int { READ_DONE, READ_CANCELLED, READ_NO_DOCUMENT, READ_FAILED };
    // Scans one picture, every frame of it; progress gets 0 to 100. May run on a worker thread;
    // Cancel from another thread stops it with READ_CANCELLED.
    ReadResult ReadPicture(CScanImage& image, const std::function<void(int)>& progress);
    void Cancel();

private:
    int FindOption(const std::string& name) const;

    void* m_handle = nullptr;
    std::atomic<bool> m_bCancelled{false};
};
