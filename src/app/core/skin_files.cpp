/*
 * Finds the skins on disk and maps a movie mode to a file path and to size keys in skin.ini.
 * Nothing is kept between calls.
 */
#include "app/core/skin_files.h"

#include "platform/profile/profile.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string> FindSkinFolders(const std::string& skinsFolder)
{
    std::vector<std::string> skins;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty list rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(skinsFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(ec) && !name.starts_with('.'))
            skins.push_back(name);
    }
    std::sort(skins.begin(), skins.end());
    return skins;
}

const char* MovieModeName(int mode)
{
    static const char* const kNames[] = {"left", "mdefault", "mclipart", "mshape", "mimage", "mmini",
                                         "mmulti", "mtext", "pictos", "up1", "up2", "up3"};
    // Modes count from 1, the table from 0: mode 9 takes kNames[8], "pictos".
    if (mode >= 1 && mode <= 12)
        return kNames[mode - 1];
    return mode >= 13 && mode <= 16 ? "" : nullptr;
}

std::string MovieFilePath(const std::string& skinsFolder, const std::string& skin, int mode)
{
    const char* name = MovieModeName(mode);
    // No separator is put after skinsFolder, so it must already end in one.
    return name ? skinsFolder + skin + "/" + name + ".dat" : std::string();
}

SkinSizes ReadSkinSizes(const std::string& skinIni, int mode, int screenWidth)
{
    // Exactly 1000 pixels still reads the plain keys. At 1280, mode 6 reads "mmini_width_XXL", and
    // a missing key does not fall back to "mmini_width".
    const std::string suffix = screenWidth > 1000 ? "_XXL" : "";
    const char* prefix = "";
    if (mode == 1)
        prefix = "left";
    else if (mode == 6)
        prefix = "mmini";
    else if (mode == 9)
        prefix = "page";
    else if (mode >= 10 && mode <= 16)
        prefix = "top";
    else if (mode >= 2 && mode <= 8)
        prefix = "mdefault";
    SkinSizes sizes;
    sizes.width = GetPrivateProfileInt("size", std::string(prefix) + "_width" + suffix, -1, skinIni);
    sizes.height = GetPrivateProfileInt("size", std::string(prefix) + "_height" + suffix, -1, skinIni);
    sizes.pageHeight = GetPrivateProfileInt("size", "page_height" + suffix, -1, skinIni);
    return sizes;
}
