// The program's own list of recent drawings: section "MRU" of the settings, entries "File1"
// to "File20", newest first.
#pragma once

#include <string>
#include <vector>

class CSettingsStore;

class CRecentDocList {
public:
    static constexpr int kSize = 20;

    void ReadList(const CSettingsStore& store);
    void WriteList(CSettingsStore& store) const;

    // To the front; an entry naming the same file (in canonical form) moves there.
    void Add(const std::string& path);
    // Removes the first entry equal to the path.
    void Remove(const std::string& path);
    // The next non-empty entry after position (start with -1), which it advances; false at the end.
    bool GetNext(int& position, std::string& path) const;

    const std::vector<std::string>& Entries() const { return m_entries; }

private:
    std::vector<std::string> m_entries;
};
