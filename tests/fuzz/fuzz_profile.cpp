// INI data files as the profile functions read them: the parsed text's sections and keys,
// values read as text and as numbers, an edit written back and read again.
#include "fuzz_support.h"

#include "platform/profile/ini_text.h"
#include "platform/profile/profile.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CIniText ini = CIniText::Parse(text);
    int reads = 0;
    for (const std::string& section : ini.SectionNames()) {
        for (const std::string& key : ini.KeyNames(section)) {
            if (++reads > 256)
                break;
            if (const auto value = ini.Find(section, key))
                ProfileValueInt(ProfileValueText(*value));
        }
        ini.Set(section, "Ajout", "1");
        ini.RemoveKey(section, "nb");
    }
    const std::string written = ini.ToString();
    CIniText::Parse(written);

    // The same bytes as a file, through the profile functions (a new file each time, so the
    // cache of read files never answers for an older input).
    const std::string path = (FuzzFolder() / "data.ini").string();
    WriteFuzzFile(path + ".new", data, size);
    std::rename((path + ".new").c_str(), path.c_str());
    char buffer[256];
    GetPrivateProfileString("Liste", "nb", "", buffer, sizeof buffer, path.c_str());
    GetPrivateProfileInt("Liste", "nb", 0, path.c_str());
    WritePrivateProfileString("Liste", "nb", "3", path.c_str());
    return 0;
}
