// The skins as files: the skin folders beside the program, the movie file of each movie mode
// and the palette sizes of a skin's "skin.ini". No window code.
#pragma once

#include <string>
#include <vector>

// The skins: the sub-folders of skinsFolder whose names do not begin with ".", sorted by name
// so that the first skin is the same on every machine.
std::vector<std::string> FindSkinFolders(const std::string& skinsFolder);

// The movie file name of a mode ("left" for 1 ... "up3" for 12); modes 13 to 16 have the empty
// name, any other mode none (nullptr).
const char* MovieModeName(int mode);
// skinsFolder + skin + "/" + the mode's name + ".dat"; empty for a mode without a file.
std::string MovieFilePath(const std::string& skinsFolder, const std::string& skin, int mode);

// A bar's default size by its first movie's mode, from the section "size" of skin.ini: the
// "_XXL" keys on screens wider than 1000 pixels; -1 for what is missing.
struct SkinSizes {
    int width = -1;
    int height = -1;
    int pageHeight = -1;
};
SkinSizes ReadSkinSizes(const std::string& skinIni, int mode, int screenWidth);
