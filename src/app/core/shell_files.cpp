/*
 * Writes the list of font names to a text file and deletes leftover temporary files from a folder.
 */
#include "app/core/shell_files.h"

#include "platform/core/file_replace.h"
#include "platform/paths/data_paths.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

// Takes its own copy to sort: "Times", "Arial", "Times" gives "num=2&F1=Arial&F2=Times".
std::string FormatFontList(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    // std::unique drops only neighbours, so this must ignore case just as the sort does.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }),
                names.end());
    std::string out = "num=" + std::to_string(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        out += "&F" + std::to_string(i + 1) + "=" + names[i];
    return out;
}

bool WriteFontList(const std::string& folder, const std::vector<std::string>& names)
{
    // The folder must end in a separator, as the file name is appended directly.
    return WriteFileReplacing(folder + "fonts.txt", FormatFontList(names), nullptr, false);
}

std::string FontListPath() { return GetUserDataPath() + "fonts.txt"; }

int CleanTempFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // Paths are collected first, so that no file is deleted while the folder is being iterated.
    std::vector<fs::path> victims;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Seven is prefix plus suffix, so "~ze.tmp" is the shortest match and size() - 4 cannot
        // wrap.
        if (name.size() >= 7 && name.compare(0, 3, "~ze") == 0 && name.compare(name.size() - 4, 4, ".tmp") == 0)
            victims.push_back(entry.path());
    }
    for (const fs::path& p : victims) {
        // The first file that cannot be removed ends the pass; the count covers those before it.
        if (!fs::remove(p, ec))
            break;
        ++removed;
    }
    return removed;
}
