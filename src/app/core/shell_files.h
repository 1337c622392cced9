// Files the shell writes and cleans: the font list for the palettes and the program's
// temporary picture files.
#pragma once

#include <string>
#include <vector>

// "num=<count>" then "&F<i>=<name>" from 1, on one line without end; the names sorted without
// regard to case, each name once.
std::string FormatFontList(std::vector<std::string> names);
// Writes the list as "fonts.txt" in folder; false when it cannot be written.
bool WriteFontList(const std::string& folder, const std::vector<std::string>& names);
// Where the program keeps its font list for the palettes: "fonts.txt" in the user's data folder
// (the shipped skins folder may be read-only once installed).
std::string FontListPath();

// Deletes every "~ze*.tmp" file of the folder, stopping at the first that cannot be deleted;
// returns how many went.
int CleanTempFiles(const std::string& folder);
