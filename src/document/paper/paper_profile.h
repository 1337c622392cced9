// The few profile-file calls the paper files make, in one place.
#pragma once

#include <string>

namespace paper_profile {

int GetInt(const std::string& file, const std::string& section, const std::string& key, int def);
// At most 255 characters, as the paper files allow.
std::string GetText(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& def = {});
bool HasKey(const std::string& file, const std::string& section, const std::string& key);
bool WriteText(const std::string& file, const std::string& section, const std::string& key,
               const std::string& value);
bool WriteInt(const std::string& file, const std::string& section, const std::string& key, int value);

} // namespace paper_profile
