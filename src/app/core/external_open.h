// Web addresses and help pages named by the data files ("URL.dat", "Help.dat"): checked before
// the desktop opens them, and opened through an argument vector, never a shell line.
#pragma once

#include <string>
#include <vector>

// An http:// or https:// address (scheme without regard to case) with a host and no blank or
// control character.
bool IsWebAddress(const std::string& address);

// The canonical path of the page inside plusFolder, or "" when the name is empty, leaves the
// folder (".." or a link out of it) or names no file.
std::string ResolveHelpPage(const std::string& plusFolder, const std::string& page);

// "adresse" (at most 255 characters) of the section of "URL.dat" in the data folder.
std::string ReadWebAddress(const std::string& dataFolder, const std::string& section);
// Help.dat [URL] key ("index", "tour", "plus").
std::string ReadHelpUrl(const std::string& plusFolder, const std::string& key);
// The page of a help id: Help.dat [Index] "Page%d" with the low 16 bits of the data, default
// "default.htm", no default when admin is set (the caller then reports the missing key).
std::string ReadHelpIndexPage(const std::string& plusFolder, unsigned long data, bool admin, std::string& key);

// The argument vector that hands a checked target to the desktop: {"xdg-open", target}.
std::vector<std::string> DesktopOpenCommand(const std::string& target);
