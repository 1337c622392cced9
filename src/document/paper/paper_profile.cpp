// Until the profile functions are in, the paper files read as empty and cannot be written.
#include "document/paper/paper_profile.h"

namespace paper_profile {

int GetInt(const std::string&, const std::string&, const std::string&, int def) { return def; }
std::string GetText(const std::string&, const std::string&, const std::string&, const std::string& def)
{
    return def;
}
bool HasKey(const std::string&, const std::string&, const std::string&) { return false; }
bool WriteText(const std::string&, const std::string&, const std::string&, const std::string&) { return false; }
bool WriteInt(const std::string&, const std::string&, const std::string&, int) { return false; }

} // namespace paper_profile
