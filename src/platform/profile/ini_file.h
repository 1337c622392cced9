// INI files on disk, shared by the profile functions and the settings store: read once and
// kept while the file does not change, written back whole through a temporary file.
#pragma once

#include "platform/profile/ini_text.h"

#include <functional>
#include <memory>
#include <string>

// The file's text as last read (empty when the file is missing or unreadable).
std::shared_ptr<const CIniText> LoadIniFile(const std::string& path);

// Applies edit to the file's current text and writes it back (creating the file); false when
// the file cannot be written, in which case it is left as it was. edit returns false to
// write nothing.
bool EditIniFile(const std::string& path, const std::function<bool(CIniText&)>& edit,
                 const char* eolForNewFile = "\r\n");
