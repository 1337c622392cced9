// The Windows profile functions over INI data files, with the semantics the program's data
// files rely on: sections and keys found without regard to case, the first of a name wins,
// defaults for whatever is missing (a missing file included), string results capped at the
// buffer size, integers read as an optional sign and decimal digits, and writes that keep every
// other line and create the file. Texts and names are Windows-1252; file paths as the system
// takes them.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <string>
#include <string_view>

// A name, text or path given either as a C string (which may be null, as the system allows)
// or as a std::string, so that callers holding either need no conversions.
class ProfileArg {
public:
    ProfileArg(const char* s) : m_p(s) {}
    ProfileArg(const std::string& s) : m_p(s.c_str()) {}
    ProfileArg(std::nullptr_t) : m_p(nullptr) {}
    const char* get() const { return m_p; }

private:
    const char* m_p;
};

// Copies the value (or the default, or "") into out, cut to size - 1 characters and
// terminated; returns the number of characters copied. Blanks around the value and one pair of
// matching surrounding quotes are dropped; trailing blanks of the default too.
DWORD GetPrivateProfileString(ProfileArg section, ProfileArg key, ProfileArg defaultValue,
                              char* out, DWORD size, ProfileArg file);
// The same into a string, which receives at most size - 1 characters.
DWORD GetPrivateProfileString(ProfileArg section, ProfileArg key, ProfileArg defaultValue,
                              std::string& out, DWORD size, ProfileArg file);

// The value's leading sign and digits (0 when it has none), or the default when the key is
// missing or empty. Wraps like the system's on overflow.
int GetPrivateProfileInt(ProfileArg section, ProfileArg key, int defaultValue, ProfileArg file);

// Sets the key, creating the section and the file as needed. A null value removes the key, a
// null key the whole section. Line breaks inside a value become spaces, so that a value never
// turns into lines of its own. False when the file cannot be written (it is then unchanged).
BOOL WritePrivateProfileString(ProfileArg section, ProfileArg key, ProfileArg value, ProfileArg file);

// Shared with the settings store: the value as the profile functions read it.
std::string ProfileValueText(std::string_view raw);
int ProfileValueInt(std::string_view text);
