// The help view: the program's HTML pages in the one help window of the main frame, their
// "*" links driving the program.
#include "app/shell_views.h"

#include "app/command_ids.h"
#include "app/help_html_window.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "resources/app_ids.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CInternetView, wxView);

namespace {

// A link's command goes to the main window as the menus' commands do, after the click.
void PostToMainFrame(int command)
{
    CMainFrame* main = TheApp().GetMainFrame();
    if (!main)
        return;
    const int id = command == 57600 ? CMD_FILE_NEW : WxCommand(command);
    main->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, id));
}

} // namespace

int CInternetView::ViewModeContext() const { return VIEWMODE_HTML; }

bool CInternetView::OnCreate(wxDocument* doc, long flags)
{
    if (!CBrowserView::OnCreate(doc, flags))
        return false;
    if (wxWindow* frame = GetFrame()) {
        m_html = new CHelpHtmlWindow(frame, PostToMainFrame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_html, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        const wxString path = doc->GetFilename();
        if (!path.empty())
            Navigate(path);
    }
    return true;
}

void CInternetView::Navigate(const wxString& path)
{
    if (m_html)
        m_html->ShowPage(path.utf8_string());
}
