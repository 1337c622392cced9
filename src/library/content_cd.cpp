/*
 * Keeps the list of content CDs at hand: mounted volumes whose label matches a numbered name in
 * Volume.dat, then folders from the settings. Device events and polling both lead to a rescan,
 * which replaces the list and refreshes only when something changed. The lookups read that list
 * without scanning. Number 1 needs no entry: it counts as available and has an empty root.
 */
#include "library/content_cd.h"

#include "library/db_dialect.h"
#include "platform/core/encoding.h"
#include "platform/paths/data_paths.h"
#include "platform/profile/profile.h"
#include "platform/settings/settings_store.h"
#include "platform/volumes/volumes.h"

#include <filesystem>

namespace {

std::string VolumeFile() { return GetDataPath(kDataFolder) + "Volume.dat"; }

} // namespace

int FindContentCD(const std::string& label)
{
    const std::string file = VolumeFile();
    const int highest = GetPrivateProfileInt("CDInfo", "CDNumber", 1, file);
    const std::string wanted = Utf8ToCp1252(label);
    // Counts down, so the highest number wins when two entries bear the same name. It stops at 2,
    // so number 1 is never returned.
    for (int n = highest; n >= 2; --n) {
        std::string name;
        GetPrivateProfileString("CDInfo", "CDName" + std::to_string(n), "", name, 100, file);
        if (CompareNoCase1252(name, wanted) == 0)
            return n;
    }
    return 0;
}

BOOL CContentCDTable::ScanContentCDs()
{
    const int oldCount = m_nDriveCount;
    std::vector<MountedVolume> volumes;
    if (!Volumes().List(volumes)) {
        m_nDriveCount = 0;
        m_entries.clear();
        return oldCount != 0;
    }
    std::vector<Entry> found;
    for (const MountedVolume& v : volumes)
        if (const int n = FindContentCD(v.label); n > 0)
            found.push_back({n, v.root});
    // Folders standing in for content CDs come after the real ones.
    const int highest = GetPrivateProfileInt("CDInfo", "CDNumber", 1, VolumeFile());
    for (int n = 2; n <= highest; ++n) {
        std::string folder = Settings().GetProfileString("ContentCD", "Folder" + std::to_string(n), "");
        // With the error code a folder that cannot be examined is skipped instead of throwing an
        // exception.
        std::error_code ec;
        if (folder.empty() || !std::filesystem::is_directory(folder, ec))
            continue;
        if (folder.back() != '/')
            folder += '/';
        found.push_back({n, folder});
    }
    // A count of -1 differs from every scan's count, so a scan starting from it reports a change
    // even when it finds nothing.
    bool changed = static_cast<int>(found.size()) != oldCount;
    // Compared position by position, so the same CDs in another order count as a change, as does a
    // CD under a new root.
    for (size_t i = 0; i < found.size() && !changed; ++i)
        changed = i >= m_entries.size() || m_entries[i].number != found[i].number || m_entries[i].root != found[i].root;
    m_entries = std::move(found);
    m_nDriveCount = static_cast<int>(m_entries.size());
    return changed ? TRUE : FALSE;
}

void CContentCDTable::RescanContentCDs()
{
    if (ScanContentCDs())
        RefreshContentCDs();
}

BOOL CContentCDTable::OnDeviceChange(UINT event, DWORD_PTR)
{
    if (event == kDeviceArrival || event == kDeviceRemoveComplete)
        RescanContentCDs();
    return TRUE;
}

void CContentCDTable::PollVolumeChanges()
{
    if (Volumes().Changed())
        RescanContentCDs();
}

BOOL CContentCDTable::IsContentCDAvailable(int n) const
{
    // While the count is -1 every number is taken as available; a scan sets it to 0 or more.
    if (n == 1 || m_nDriveCount == -1)
        return TRUE;
    for (const Entry& e : m_entries)
        if (e.number == n)
            return TRUE;
    return FALSE;
}

void CContentCDTable::SelectCDRoot(int n)
{
    m_strResultRoot.clear();
    if (n == 1)
        return;
    // The first entry with the number wins, so a mounted CD goes before a folder set for the same
    // number. With no match the root stays empty.
    for (const Entry& e : m_entries)
        if (e.number == n) {
            m_strResultRoot = e.root;
            return;
        }
}
