// Finding the resource library at start-up: the numbered library first, the plain one after
// it, each failure told to the user in the words the program has always used.
#pragma once

#include "platform/resources/resource_library.h"

#include <string>

inline constexpr int kResourceLibraryNumber = 6218;

// "res_fra6218.res" and "res_fra.res".
std::string NumberedResourceLibraryName();
std::string PlainResourceLibraryName();

// Loads folder + the numbered name; when that fails shows "Impossible de trouver <name>" and
// loads folder + the plain name; when that fails too shows "Impossible de trouver
// res_fra.res" and returns false (the program cannot start without its texts).
bool LoadResourceLibrary(const std::string& folder, CResourceLibrary& library);
