/*
 * Holds the list in memory between ReadList and WriteList. Add and Remove change only the vector,
 * so a change reaches the settings store with the next WriteList.
 */
#include "app/core/recent_documents.h"

#include "app/core/open_rules.h"
#include "platform/settings/settings_store.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "MRU";

std::string EntryName(int i) { return "File" + std::to_string(i + 1); }

} // namespace

void CRecentDocList::ReadList(const CSettingsStore& store)
{
    m_entries.clear();
    for (int i = 0; i < kSize; ++i) {
        // Empty entries are skipped and the gap closes: "File1" and "File3" become the first two
        // entries and are written back as "File1" and "File2".
        std::string path = store.GetProfileString(kSection, EntryName(i), "");
        if (!path.empty())
            m_entries.push_back(std::move(path));
    }
}

void CRecentDocList::WriteList(CSettingsStore& store) const
{
    // A null key clears the whole section, as in the Windows profile functions, so a shortened
    // list leaves no old entries behind.
    store.WriteProfileString(kSection, nullptr, nullptr);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        store.WriteProfileString(kSection, EntryName(static_cast<int>(i)), m_entries[i]);
}

void CRecentDocList::Add(const std::string& path)
{
    if (path.empty())
        return;
    // Erasing before inserting keeps one entry per file, in its newest spelling, and lets the size
    // check drop only the oldest.
    std::erase_if(m_entries, [&](const std::string& e) { return IsSamePath(e, path); });
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > static_cast<std::size_t>(kSize))
        m_entries.resize(kSize);
}

void CRecentDocList::Remove(const std::string& path)
{
    // Exact text comparison, unlike Add: another spelling of the same file is not found.
    const auto it = std::find(m_entries.begin(), m_entries.end(), path);
    if (it != m_entries.end())
        m_entries.erase(it);
}

bool CRecentDocList::GetNext(int& position, std::string& path) const
{
    for (int i = position + 1; i < static_cast<int>(m_entries.size()); ++i) {
        if (!m_entries[i].empty()) {
            position = i;
            path = m_entries[i];
            return true;
        }
    }
    // Parked at the end, so further calls also return false until the caller restarts from -1.
    position = static_cast<int>(m_entries.size());
    return false;
}
