// The links of the help pages that drive the program instead of leading to a page: a link
// whose file name begins with "*" names a window to open ("*win_model*.htm" the templates,
// for one). Which command such a link posts, and where an ordinary link of a page leads.
#pragma once

#include <string>

// The command a link posts: 0 for a "*" name that only stops the navigation (unknown names,
// "*win_calibrate*" among them), -1 for an ordinary link, which navigates. Names compare
// without regard to case; the link's folder and extension do not count.
int HelpLinkCommand(const std::string& url);

// An ordinary link of the page at pagePath (UTF-8): the page file it leads to, inside
// plusFolder, and its anchor ("" when none). page is "" when the link leaves the help folder,
// names no file, or is not a file link (a web address); a bare "#anchor" stays on pagePath.
struct HelpLinkTarget {
    std::string page;
    std::string anchor;
};
HelpLinkTarget ResolveHelpLink(const std::string& plusFolder, const std::string& pagePath, const std::string& href);
