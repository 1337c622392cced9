// The text sources the resource library is built from, read by the build's resource compiler.
//
// The manifest has one entry a line, "TYPE NAME FILE" (files relative to the manifest), with two
// more numbers after a CURSOR's file for its hot spot, and "STRINGS - FILE" for a string table;
// '#' starts a comment. A string table has one string a line, "ID<tab>text", UTF-8, with \n,
// \t, \r and \\ escapes; its texts are stored in Windows-1252.
#pragma once

#include "platform/resources/resource_library.h"

#include <string>
#include <string_view>

// Each returns false with "<source>:<line>: <reason>" in error on the first fault; a string id
// or an entry given twice is a fault, so that a copy-paste slip cannot shadow a text.
bool AddStringTable(std::string_view text, const std::string& source, CResourceLibrary& library, std::string& error);
bool CompileManifest(const std::string& manifestPath, CResourceLibrary& library, std::string& error);
