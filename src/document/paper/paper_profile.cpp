// The paper files' profile calls over the program's profile functions.
#include "document/paper/paper_profile.h"

#include "platform/profile/profile.h"

namespace paper_profile {

namespace {
// Texts of a format hold at most 255 characters.
constexpr DWORD kTextBuffer = 256;
// No value of a paper file can hold it, so it tells a missing key from an empty one.
const char* const kMissing = "\x01missing\x01";
} // namespace

int GetInt(const std::string& file, const std::string& section, const std::string& key, int def)
{
    return GetPrivateProfileInt(section, key, def, file);
}

std::string GetText(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& def)
{
    std::string out;
    GetPrivateProfileString(section, key, def, out, kTextBuffer, file);
    return out;
}

bool HasKey(const std::string& file, const std::string& section, const std::string& key)
{
    return GetText(file, section, key, kMissing) != kMissing;
}

bool WriteText(const std::string& file, const std::string& section, const std::string& key,
               const std::string& value)
{
    return WritePrivateProfileString(section, key, value, file) != FALSE;
}

bool WriteInt(const std::string& file, const std::string& section, const std::string& key, int value)
{
    return WriteText(file, section, key, std::to_string(value));
}

} // namespace paper_profile
