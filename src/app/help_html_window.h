// The window of the help view: the program's own HTML pages, read as UTF-8 text, whose links
// to other pages of the help folder lead there and whose "*" links post their command to the
// main window instead (the view stays on its page).
#pragma once

#include <functional>
#include <string>
#include <wx/html/htmlwin.h>

class CHelpHtmlWindow : public wxHtmlWindow {
public:
    // post: the program command a "*" link names.
    CHelpHtmlWindow(wxWindow* parent, std::function<void(int)> post);

    // Shows the page file (UTF-8 path) and scrolls to the anchor when one is given; false,
    // the page shown staying, when the file cannot be read.
    bool ShowPage(const std::string& path, const std::string& anchor = {});
    const std::string& GetPagePath() const { return m_strPage; }

protected:
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    // Pages are read by ShowPage alone; what the HTML itself would open (pictures, frames)
    // must stay inside the help folder.
    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString* redirect) const override;

private:
    std::function<void(int)> m_post;
    std::string m_strPage;
};
