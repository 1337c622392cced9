// Finding the content CDs: "Volume.dat" in the data folder names the volume label of each
// content CD (CD 1 is the data folder itself), and the mounted removable volumes are matched
// against it. A setting may stand a folder in for a content CD ("ContentCD", key "Folder<n>"),
// for content copied to disk. The table is what the CD-aware dialogs keep; it knows no window.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <vector>

// The content-CD number whose label in "Volume.dat" equals label without regard to case,
// trying the highest number first; 0 when none does (labels are UTF-8 on the volume and
// Windows-1252 in the file).
int FindContentCD(const std::string& label);

class CContentCDTable {
public:
    CContentCDTable() = default;
    virtual ~CContentCDTable() = default;

    // Rescans the volumes (and the folders set in for CDs); TRUE when the table changed.
    BOOL ScanContentCDs();
    // A scan, and the refresh when it changed something.
    void RescanContentCDs();
    // A device arrived (0x8000) or was removed (0x8004): as RescanContentCDs. TRUE.
    BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    // For the owner's idle time or timer: rescans when the system's mount table changed.
    void PollVolumeChanges();

    // TRUE for CD 1, for every CD before the first scan, and for the CDs the last scan found.
    BOOL IsContentCDAvailable(int n) const;
    // The result root becomes the root of CD n (the first entry when two hold it); empty for
    // CD 1, before a scan, and for a CD that is not there.
    void SelectCDRoot(int n);
    const std::string& GetResultRoot() const { return m_strResultRoot; }
    int GetDriveCount() const { return m_nDriveCount; }

    // Called after a scan found a change; the base does nothing.
    virtual void RefreshContentCDs() {}

    static constexpr UINT kDeviceArrival = 0x8000;
    static constexpr UINT kDeviceRemoveComplete = 0x8004;

private:
    struct Entry {
        int number;
        std::string root;
    };
    std::string m_strResultRoot;
    int m_nDriveCount = -1;
    std::vector<Entry> m_entries;
};
