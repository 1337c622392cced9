// Whether two path names name one file, the way this system's file names compare. No window
// code.
#pragma once

#include <string>

// Compared in their canonical form (symbolic links, "." and ".." resolved; a missing file by its
// absolute form), with the system's own case rule: on Linux names differing only by case are
// different files.
bool IsSamePath(const std::string& a, const std::string& b);
