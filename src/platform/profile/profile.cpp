/*
 * Serves reads and writes of INI values on top of CIniText, loading a file through LoadIniFile for
 * reads and changing it through EditIniFile for writes. The string reads and the integer read
 * share one lookup, which settles quotes and defaults, so they agree on what a key holds and
 * differ only in how they cut or convert it. A write becomes a single edit callback whose result
 * decides between TRUE and FALSE.
 */
#include "platform/profile/profile.h"

#include "platform/profile/ini_file.h"

#include <algorithm>
#include <cstring>

std::string ProfileValueText(std::string_view raw)
{
    // The size test keeps a lone quote from counting as its own pair. Only one pair goes: ''a''
    // gives 'a'.
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
        raw = raw.substr(1, raw.size() - 2);
    return std::string(raw);
}

int ProfileValueInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned arithmetic lets an overflow wrap instead of being undefined: 4294967295 comes out
    // as -1. For "-5abc" the loop stops at 5 and the negation gives -5.
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

namespace {

std::string LookUp(const char* section, const char* key, const char* defaultValue, const char* file,
                   bool& found)
{
    found = false;
    if (section && key && file) {
        const auto ini = LoadIniFile(file);
        if (const auto raw = ini->Find(section, key)) {
            found = true;
            return ProfileValueText(*raw);
        }
    }
    // The default does not go through ProfileValueText, so its quotes and leading blanks stay.
    std::string def = defaultValue ? defaultValue : "";
    while (!def.empty() && (def.back() == ' ' || def.back() == '\t'))
        def.pop_back();
    return def;
}

std::string OneLine(const char* value)
{
    std::string v = value;
    std::replace(v.begin(), v.end(), '\r', ' ');
    std::replace(v.begin(), v.end(), '\n', ' ');
    return v;
}

} // namespace

DWORD GetPrivateProfileString(ProfileArg section, ProfileArg key, ProfileArg defaultValue,
                              char* out, DWORD size, ProfileArg file)
{
    if (out == nullptr || size == 0)
        return 0;
    bool found;
    const std::string value = LookUp(section.get(), key.get(), defaultValue.get(), file.get(), found);
    // size - 1 leaves room for the terminator; a size of 0, which would wrap to a huge limit here,
    // has been turned away above.
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return static_cast<DWORD>(n);
}

DWORD GetPrivateProfileString(ProfileArg section, ProfileArg key, ProfileArg defaultValue,
                              std::string& out, DWORD size, ProfileArg file)
{
    bool found;
    out = LookUp(section.get(), key.get(), defaultValue.get(), file.get(), found);
    if (size == 0)
        out.clear();
    else if (out.size() > size - 1)
        out.resize(size - 1);
    return static_cast<DWORD>(out.size());
}

int GetPrivateProfileInt(ProfileArg section, ProfileArg key, int defaultValue, ProfileArg file)
{
    bool found;
    const std::string value = LookUp(section.get(), key.get(), "", file.get(), found);
    // A key that is present but empty gives the default, while text without digits, such as "abc",
    // gives 0.
    if (!found || value.empty())
        return defaultValue;
    return ProfileValueInt(value);
}

BOOL WritePrivateProfileString(ProfileArg sectionArg, ProfileArg keyArg, ProfileArg valueArg, ProfileArg fileArg)
{
    const char* section = sectionArg.get();
    const char* key = keyArg.get();
    const char* value = valueArg.get();
    const char* file = fileArg.get();
    if (file == nullptr)
        return FALSE;
    if (section == nullptr)
        return key == nullptr && value == nullptr;   // the system's "flush": nothing is held back here
    const bool ok = EditIniFile(file, [&](CIniText& ini) {
        // The null key is tested first, so it removes the section even when a value is given.
        if (key == nullptr)
            return ini.RemoveSection(section);
        if (value == nullptr)
            return ini.RemoveKey(section, key);
        ini.Set(section, OneLine(key), OneLine(value));
        return true;
    });
    return ok ? TRUE : FALSE;
}
