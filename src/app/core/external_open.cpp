/*
 * Reads web addresses and help page names from the data files, and checks such names before they
 * go to the desktop. The Read functions return the text as stored and DesktopOpenCommand accepts
 * what it is given, so the caller must put IsWebAddress or ResolveHelpPage between them.
 */
#include "app/core/external_open.h"

#include "platform/profile/profile.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <strings.h>

namespace fs = std::filesystem;

bool IsWebAddress(const std::string& address)
{
    std::size_t rest = 0;
    if (strncasecmp(address.c_str(), "http://", 7) == 0)
        rest = 7;
    else if (strncasecmp(address.c_str(), "https://", 8) == 0)
        rest = 8;
    else
        return false;
    if (rest >= address.size() || address[rest] == '/')
        return false;
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}

std::string ResolveHelpPage(const std::string& plusFolder, const std::string& page)
{
    if (page.empty() || plusFolder.empty())
        return {};
    std::error_code ec;
    // Both paths are made canonical, with links resolved, so that the containment test below
    // compares real locations.
    const fs::path folder = fs::canonical(plusFolder, ec);
    if (ec)
        return {};
    const fs::path target = fs::canonical(folder / page, ec);
    if (ec || !fs::is_regular_file(target, ec))
        return {};
    // Compared by path components: for folder "/plus", "/plus2/a" gives "../plus2/a" and is
    // refused, where a text prefix test would accept it.
    const auto rel = target.lexically_relative(folder);
    if (rel.empty() || *rel.begin() == "..")
        return {};
    return target.string();
}

std::string ReadWebAddress(const std::string& dataFolder, const std::string& section)
{
    std::string address;
    GetPrivateProfileString(section, "adresse", "", address, 256, dataFolder + "URL.dat");
    return address;
}

std::string ReadHelpUrl(const std::string& plusFolder, const std::string& key)
{
    std::string page;
    GetPrivateProfileString("URL", key, "", page, 256, plusFolder + "Help.dat");
    return page;
}

std::string ReadHelpIndexPage(const std::string& plusFolder, unsigned long data, bool admin, std::string& key)
{
    char name[32];
    // Only the low 16 bits count: 0x10005 gives "Page5".
    std::snprintf(name, sizeof name, "Page%lu", data & 0xFFFF);
    key = name;
    std::string page;
    GetPrivateProfileString("Index", key, admin ? "" : "default.htm", page, 256, plusFolder + "Help.dat");
    return page;
}

std::vector<std::string> DesktopOpenCommand(const std::string& target) { return {"xdg-open", target}; }
