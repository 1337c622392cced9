/*
 * Decides what a link in a help page does. HelpLinkCommand looks at the file name alone and
 * matches it against a table of window names; its -1 marks an ordinary link, the kind
 * ResolveHelpLink turns into a page file and an anchor. The final check of that file is left to
 * ResolveHelpPage.
 */
#include "app/core/help_links.h"

#include "app/core/external_open.h"
#include "resources/command_ids.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct LinkCommand {
    const char* name;
    int command;
};

// Names stand without extension because HelpLinkCommand strips it before comparing. The asterisks
// are literal characters, not wildcards.
constexpr LinkCommand kLinkCommands[] = {
    {"*win_model*", 32892},     // template browser
    {"*win_creations*", 33113}, // recent creations
    {"*win_exped*", 33091},     // sender card
    {"*win_dest*", 32871},      // address book
    {"*win_format*", 57600},    // new drawing
};

bool SameNoCase(const std::string& a, const char* b)
{
    const std::string other(b);
    // The sizes are compared first because std::equal reads as many characters from the second
    // string as the first one has.
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

int HelpLinkCommand(const std::string& url)
{
    std::string name = url.substr(url.find_last_of("/\\") == std::string::npos ? 0 : url.find_last_of("/\\") + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    if (name.empty() || name.front() != '*')
        return -1;
    for (const LinkCommand& link : kLinkCommands)
        if (SameNoCase(name, link.name))
            return link.command;
    return 0;
}

HelpLinkTarget ResolveHelpLink(const std::string& plusFolder, const std::string& pagePath, const std::string& href)
{
    HelpLinkTarget target;
    std::string file = href;
    // The anchor is split off before the scheme test, so a colon inside it cannot make the link
    // look like a web address.
    if (const std::size_t hash = file.find('#'); hash != std::string::npos) {
        target.anchor = file.substr(hash + 1);
        file.erase(hash);
    }
    if (file.empty()) {
        target.page = pagePath;
        return target;
    }
    // A scheme ("http:", "file:", "mailto:") is no page of the help folder.
    if (const std::size_t colon = file.find(':'); colon != std::string::npos && file.find('/') > colon)
        return {};
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(plusFolder, ec);
    // The link is relative to its page, not to the help folder: "../b.htm" on "/h/a/p.htm" gives
    // "/h/b.htm", which is "b.htm" relative to "/h".
    const fs::path wanted = (fs::path(pagePath).parent_path() / file).lexically_normal();
    const fs::path relative = wanted.lexically_relative(folder);
    target.page = relative.empty() ? std::string() : ResolveHelpPage(plusFolder, relative.string());
    // A refused page drops its anchor too, so the caller gets an entirely empty target.
    if (target.page.empty())
        target.anchor.clear();
    return target;
}
