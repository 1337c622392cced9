// The resource library: every text, menu, dialog layout, bitmap, icon and cursor of the program
// in one file beside it, addressed by type and numeric id. The program refers to its resources
// only through this. No window code: the windows turn the entries into menus and images.
//
// File form (little-endian): "TSRL", u32 version 1, u32 entry count, then per entry u16 type
// length, type, u16 name length, name, u32 data length, data. Strings are entries of type
// "STRING" named by their decimal id, held as Windows-1252 text.
#pragma once

#include "platform/core/wintypes.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

inline constexpr const char* RES_STRING = "STRING";
inline constexpr const char* RES_XRC = "XRC";       // menus and dialog layouts, one file each
inline constexpr const char* RES_BITMAP = "BITMAP"; // pictures, as XPM text
inline constexpr const char* RES_ICON = "ICON";
inline constexpr const char* RES_CURSOR = "CURSOR"; // "x y\n" hot spot, then the XPM text

class CResourceLibrary {
public:
    // False, with the library left empty, when the file is missing or not a resource library.
    bool Load(const std::string& path);
    bool Parse(std::string_view bytes);
    // The file's bytes; Save writes them through a temporary file renamed over the old one.
    std::string Serialize() const;
    bool Save(const std::string& path) const;

    // False when an entry of that type and name is already there.
    bool Add(std::string type, std::string name, std::string data);
    bool AddString(UINT id, std::string text) { return Add(RES_STRING, std::to_string(id), std::move(text)); }

    // Null when missing. Type names are compared without regard to case, as the system did.
    const std::string* Find(std::string_view type, std::string_view name) const;
    const std::string* Find(std::string_view type, UINT id) const { return Find(type, std::to_string(id)); }
    // Empty when the table has no such string.
    std::string LoadString(UINT id) const;

    bool IsEmpty() const { return m_entries.empty(); }
    // Every entry of a type, in name order.
    template <class F> void ForEach(std::string_view type, F&& f) const
    {
        for (const auto& [key, data] : m_entries)
            if (key.first == Upper(type))
                f(key.second, data);
    }

private:
    static std::string Upper(std::string_view s);
    std::map<std::pair<std::string, std::string>, std::string> m_entries;
};

// The library of the running program, set by the application at start-up (empty until then).
CResourceLibrary& ResourceLibrary();
