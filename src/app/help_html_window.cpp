/*
 * Shows help pages and decides where a clicked link leads: to a program command, a place on the
 * same page or another page. Links are resolved from m_strPage, which ShowPage sets once a file
 * has been read.
 */
#include "app/help_html_window.h"

#include "app/core/external_open.h"
#include "app/core/help_links.h"
#include "platform/core/encoding.h"
#include "platform/core/file_read.h"
#include "platform/paths/data_paths.h"

#include <wx/filename.h>

CHelpHtmlWindow::CHelpHtmlWindow(wxWindow* parent, std::function<void(int)> post)
    : wxHtmlWindow(parent, wxID_ANY), m_post(std::move(post))
{
}

bool CHelpHtmlWindow::ShowPage(const std::string& path, const std::string& anchor)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    // The shipped pages are UTF-8; a page that is not (one of an older content CD) is read as
    // Windows-1252, so that its accents still show.
    wxString text = wxString::FromUTF8(bytes);
    // FromUTF8 gives an empty string for invalid UTF-8, so empty text from a file with bytes means
    // another encoding.
    if (text.empty() && !bytes.empty())
        text = wxString::FromUTF8(Cp1252ToUtf8(bytes));
    // Set before SetPage, because pictures met while parsing are resolved against it in
    // OnOpeningURL.
    m_strPage = path;
    SetPage(text);
    if (!anchor.empty())
        ScrollToAnchor(wxString::FromUTF8(anchor));
    return true;
}

void CHelpHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    const std::string href = link.GetHref().utf8_string();
    const int command = HelpLinkCommand(href);
    // A negative number is an ordinary link; 0 ends the click without posting anything.
    if (command >= 0) {
        if (command > 0 && m_post)
            m_post(command);
        return;
    }
    const HelpLinkTarget target = ResolveHelpLink(GetDataPath(kPlusFolder), m_strPage, href);
    if (target.page.empty())
        return;
    // An anchor on the shown page only scrolls, without reading the file again.
    if (target.page == m_strPage && !target.anchor.empty())
        ScrollToAnchor(wxString::FromUTF8(target.anchor));
    else
        ShowPage(target.page, target.anchor);
}

wxHtmlOpeningStatus CHelpHtmlWindow::OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString*) const
{
    if (type == wxHTML_URL_PAGE)
        return wxHTML_OPEN;
    return ResolveHelpLink(GetDataPath(kPlusFolder), m_strPage, url.utf8_string()).page.empty() ? wxHTML_BLOCK
                                                                                              : wxHTML_OPEN;
}
