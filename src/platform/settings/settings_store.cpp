/*
 * Keeps settings in two INI files: the user's, which is read and written, and the machine's, which
 * is only read. The getters fetch text through RawValue and then convert it; the writers convert
 * first and pass the text to WriteRaw, which edits the user file. Strings and binary data have a
 * stored form of their own, so each encoder and its decoder must change together. Settings hands
 * out one shared store, made on first use, and SetSettings replaces it.
 */
#include "platform/settings/settings_store.h"

#include "platform/profile/ini_file.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool NeedsQuotes(const std::string& v)
{
    if (v.empty())
        return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    // A value with a double quote at either end is always encoded, so a plain stored value is
    // never mistaken by DecodeString for an encoded one. A quote in the middle, as in a"b, needs
    // nothing.
    return blank(v.front()) || blank(v.back()) || v.front() == '"' || v.back() == '"' ||
           v.front() == '\'' || v.find_first_of("\r\n") != std::string::npos;
}

// Strings that the INI form would change (blanks at the ends, quotes, line breaks) are stored
// quoted with backslash escapes; every other string is stored as it is.
std::string EncodeString(const std::string& v)
{
    if (!NeedsQuotes(v))
        return v;
    std::string out = "\"";
    for (char c : v) {
        // Backslashes are doubled so that decoding cannot take the \n in a quoted C:\new for a
        // line break. An unquoted value keeps single backslashes, since DecodeString leaves it
        // alone.
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

std::string DecodeString(std::string_view raw)
{
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return std::string(raw);
    raw = raw.substr(1, raw.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // An unknown escape such as \t keeps its backslash, and so does a backslash at the very
        // end.
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            const char n = raw[i + 1];
            if (n == '\\' || n == '"') { out += n; ++i; continue; }
            if (n == 'r') { out += '\r'; ++i; continue; }
            if (n == 'n') { out += '\n'; ++i; continue; }
        }
        out += raw[i];
    }
    return out;
}

std::optional<std::string> RawValue(const std::string& file, const char* section, const char* entry)
{
    if (section == nullptr || entry == nullptr)
        return std::nullopt;
    const auto ini = LoadIniFile(file);
    const auto raw = ini->Find(section, entry);
    if (!raw)
        return std::nullopt;
    return std::string(*raw);
}

int ReadInt(const std::string& file, ProfileArg section, ProfileArg entry, int defaultValue)
{
    const auto raw = RawValue(file, section.get(), entry.get());
    // An empty entry counts as missing here, while ReadString returns it as an empty string. Other
    // text goes to ProfileValueInt, and the default is no longer used.
    if (!raw || raw->empty())
        return defaultValue;
    return ProfileValueInt(*raw);
}

std::string ReadString(const std::string& file, ProfileArg section, ProfileArg entry, ProfileArg defaultValue)
{
    const auto raw = RawValue(file, section.get(), entry.get());
    // A null default becomes an empty string, because a std::string cannot be built from a null
    // pointer.
    if (!raw)
        return defaultValue.get() ? defaultValue.get() : "";
    return DecodeString(*raw);
}

std::string EnvPath(const char* name)
{
    const char* v = std::getenv(name);
    // Relative paths are not valid in these variables and are ignored.
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string HomeFolder()
{
    // An empty HOME counts as unset; the user database is asked next, and the last resort is the
    // working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return ".";
}

} // namespace

CSettingsStore::CSettingsStore(std::string userFile, std::string machineFile)
    : m_userFile(std::move(userFile)), m_machineFile(std::move(machineFile))
{
}

std::string CSettingsStore::DefaultUserFile()
{
    // With XDG_CONFIG_HOME at /cfg the file lies under /cfg; a relative value such as cfg comes
    // back empty and gives way to .config in the home folder.
    std::string base = EnvPath("XDG_CONFIG_HOME");
    if (base.empty())
        base = HomeFolder() + "/.config";
    return base + "/tessaline/settings.ini";
}

std::string CSettingsStore::DefaultMachineFile()
{
    // The override is taken as it stands, without checking that the file exists or that the path
    // is absolute.
    if (const char* v = std::getenv("TESSALINE_MACHINE_SETTINGS"); v && *v)
        return v;
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string list = dirs && *dirs ? dirs : "/etc/xdg";
    std::string first;
    std::size_t pos = 0;
    // The last part sets pos to size + 1, which ends the loop. For /a:rel:/b, /a is tried, rel is
    // skipped and /b is tried; if neither file is readable, the path under /a is returned.
    while (pos <= list.size()) {
        std::size_t colon = list.find(':', pos);
        if (colon == std::string::npos)
            colon = list.size();
        const std::string dir = list.substr(pos, colon - pos);
        pos = colon + 1;
        if (dir.empty() || dir[0] != '/')
            continue;
        const std::string candidate = dir + "/tessaline/machine.ini";
        if (first.empty())
            first = candidate;
        if (::access(candidate.c_str(), R_OK) == 0)
            return candidate;
    }
    return first.empty() ? "/etc/xdg/tessaline/machine.ini" : first;
}

int CSettingsStore::GetProfileInt(ProfileArg section, ProfileArg entry, int defaultValue) const
{
    return ReadInt(m_userFile, section, entry, defaultValue);
}

std::string CSettingsStore::GetProfileString(ProfileArg section, ProfileArg entry, ProfileArg defaultValue) const
{
    return ReadString(m_userFile, section, entry, defaultValue);
}

bool CSettingsStore::GetProfileBinary(ProfileArg section, ProfileArg entry, std::vector<BYTE>& data) const
{
    // Cleared first and filled only at the end, so a failure leaves data empty, never half
    // decoded. An entry that exists but is empty succeeds with no bytes.
    data.clear();
    const auto raw = RawValue(m_userFile, section.get(), entry.get());
    if (!raw || raw->size() % 2 != 0)
        return false;
    // The framework's INI form: two letters 'A'..'P' per byte, low half first.
    std::vector<BYTE> out;
    out.reserve(raw->size() / 2);
    for (std::size_t i = 0; i < raw->size(); i += 2) {
        const char lo = (*raw)[i];
        const char hi = (*raw)[i + 1];
        if (lo < 'A' || lo > 'P' || hi < 'A' || hi > 'P')
            return false;
        // "BE" gives low half 1 and high half 4, so the byte is 0x41.
        out.push_back(static_cast<BYTE>(((hi - 'A') << 4) | (lo - 'A')));
    }
    data = std::move(out);
    return true;
}

// The null pointers choose the action: no entry removes the whole section, an entry without raw
// removes that key, and both together store the value. A null section is refused.
BOOL CSettingsStore::WriteRaw(const char* section, const char* entry, const std::string* raw)
{
    if (section == nullptr)
        return FALSE;
    const std::filesystem::path folder = std::filesystem::path(m_userFile).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        // Only the last folder is made with 0700; one that already exists keeps its mode. Errors
        // are ignored here, and the result rests on EditIniFile.
        std::filesystem::create_directories(folder.parent_path(), ec);
        ::mkdir(folder.c_str(), 0700);   // settings are the user's own
    }
    const bool ok = EditIniFile(
        m_userFile,
        [&](CIniText& ini) {
            if (entry == nullptr)
                return ini.RemoveSection(section);
            if (raw == nullptr)
                return ini.RemoveKey(section, entry);
            ini.Set(section, entry, *raw);
            return true;
        },
        "\n");
    return ok ? TRUE : FALSE;
}

BOOL CSettingsStore::WriteProfileInt(ProfileArg section, ProfileArg entry, int value)
{
    const std::string raw = std::to_string(value);
    // A null entry is refused here, because WriteRaw would take it as an order to remove the
    // section.
    return entry.get() ? WriteRaw(section.get(), entry.get(), &raw) : FALSE;
}

BOOL CSettingsStore::WriteProfileString(ProfileArg section, ProfileArg entry, ProfileArg value)
{
    // A null value removes the key, while an empty string stores an empty entry. A null entry
    // removes the section, whatever the value.
    if (value.get() == nullptr)
        return WriteRaw(section.get(), entry.get(), nullptr);
    const std::string raw = EncodeString(value.get());
    return WriteRaw(section.get(), entry.get(), &raw);
}

BOOL CSettingsStore::WriteProfileBinary(ProfileArg section, ProfileArg entry, const BYTE* data, UINT bytes)
{
    // Null data with a length of 0 is allowed and stores an empty entry, which GetProfileBinary
    // reads back as no bytes.
    if (entry.get() == nullptr || (data == nullptr && bytes > 0))
        return FALSE;
    std::string raw;
    raw.reserve(std::size_t{bytes} * 2);
    for (UINT i = 0; i < bytes; ++i) {
        // Low half first, as the reader expects: 0x3F becomes "PD".
        raw += static_cast<char>('A' + (data[i] & 0x0F));
        raw += static_cast<char>('A' + (data[i] >> 4));
    }
    return WriteRaw(section.get(), entry.get(), &raw);
}

// The machine getters look only in the machine file; neither file stands in for the other, so a
// caller wanting precedence must ask both.
int CSettingsStore::GetMachineInt(ProfileArg section, ProfileArg entry, int defaultValue) const
{
    return ReadInt(m_machineFile, section, entry, defaultValue);
}

std::string CSettingsStore::GetMachineString(ProfileArg section, ProfileArg entry, ProfileArg defaultValue) const
{
    return ReadString(m_machineFile, section, entry, defaultValue);
}

namespace {

// Guards the pointer below, not the use of the store it points to.
std::mutex g_settingsMutex;
std::unique_ptr<CSettingsStore> g_settings;

std::unique_ptr<CSettingsStore> MakeDefault()
{
    return std::make_unique<CSettingsStore>(CSettingsStore::DefaultUserFile(), CSettingsStore::DefaultMachineFile());
}

} // namespace

// The reference outlives the lock: it holds until SetSettings replaces the store and the returned
// old one is destroyed.
CSettingsStore& Settings()
{
    std::lock_guard lock(g_settingsMutex);
    if (!g_settings)
        g_settings = MakeDefault();
    return *g_settings;
}

std::unique_ptr<CSettingsStore> SetSettings(std::unique_ptr<CSettingsStore> store)
{
    std::lock_guard lock(g_settingsMutex);
    std::unique_ptr<CSettingsStore> previous = std::move(g_settings);
    // A null store brings back the default files, so g_settings is set after every call. The
    // caller owns the previous store, which is null if none had been made yet.
    g_settings = store ? std::move(store) : MakeDefault();
    return previous;
}
