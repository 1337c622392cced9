// The help pages in the help view, from the Help menu: shown as pages with their accents, their
// ordinary links leading to other pages and their "*" links opening the program's windows.
#include "app/command_ids.h"
#include "app/help_html_window.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/shell_views.h"
#include "support/application_run.h"
#include "support/ui_driver.h"

#include <gtest/gtest.h>

#include <wx/html/htmlcell.h>
#include <wx/uiaction.h>

namespace {

CInternetView* HelpView(CMainApp& app)
{
    auto* frame = dynamic_cast<wxDocMDIChildFrame*>(app.m_pInternetFrame);
    return frame ? dynamic_cast<CInternetView*>(frame->GetView()) : nullptr;
}

// The first cell of the page that links to href.
const wxHtmlCell* LinkCell(const wxHtmlCell* cell, const wxString& href)
{
    for (; cell; cell = cell->GetNext()) {
        if (const wxHtmlLinkInfo* link = cell->GetLink(); link && link->GetHref() == href && !cell->GetFirstChild())
            return cell;
        if (const wxHtmlCell* inside = LinkCell(cell->GetFirstChild(), href))
            return inside;
    }
    return nullptr;
}

// Scrolls the link into sight and clicks it as the user does.
bool ClickLink(CHelpHtmlWindow* html, const wxString& href)
{
    const wxHtmlCell* cell = LinkCell(html->GetInternalRepresentation(), href);
    if (!cell)
        return false;
    const wxPoint abs = cell->GetAbsPos();
    int unitX = 1, unitY = 1;
    html->GetScrollPixelsPerUnit(&unitX, &unitY);
    html->Scroll(-1, unitY > 0 ? std::max(0, abs.y - 40) / unitY : 0);
    ui::Pump(200);
    const wxPoint client = html->CalcScrolledPosition(abs + wxPoint(cell->GetWidth() / 2, cell->GetHeight() / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(html->ClientToScreen(client));
    ui::Pump(100);
    sim.MouseClick();
    ui::Pump(100);
    sim.MouseMove(html->ClientToScreen(client + wxPoint(1, 1)));
    ui::Pump(200);
    return true;
}

} // namespace

TEST(HelpViewWindow, PagesShowAsPagesAndTheirLinksDriveTheProgram)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CMainFrame* frame = run.App().GetMainFrame();
    ASSERT_NE(frame->GetMenuBar()->FindItem(wxID_HELP_CONTENTS), nullptr);
    wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTENTS);
    frame->GetEventHandler()->ProcessEvent(help);
    CInternetView* view = HelpView(run.App());
    ASSERT_NE(view, nullptr);
    CHelpHtmlWindow* html = view->GetHtmlWindow();
    ASSERT_NE(html, nullptr);
    ASSERT_TRUE(ui::PumpUntil([&] { return html->IsShownOnScreen(); }));
    ui::Pump(300);
    const std::string text = html->ToText().utf8_string();
    EXPECT_NE(text.find("Sommaire de l'aide"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("Créer et ouvrir"), std::string::npos);
    EXPECT_EQ(text.find("<h1>"), std::string::npos);
    ui::Screenshot("help-index");

    // An ordinary link leads to its page.
    ASSERT_TRUE(ClickLink(html, "visite.htm"));
    ASSERT_TRUE(ui::PumpUntil([&] { return html->GetPagePath().find("visite.htm") != std::string::npos; }));
    EXPECT_NE(html->ToText().utf8_string().find("Visite guidée"), std::string::npos);

    // A "*" link brings the template browser to the front; the view stays on its page.
    int posted = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { ++posted; e.Skip(); }, WxCommand(32892));
    ASSERT_TRUE(ClickLink(html, "*win_model*.htm"));
    EXPECT_TRUE(ui::PumpUntil([&] { return posted == 1; }));
    ui::Pump(200);
    EXPECT_NE(run.App().m_pTemplateBrowserFrame, nullptr);
    EXPECT_TRUE(run.App().m_pTemplateBrowserFrame && run.App().m_pTemplateBrowserFrame->IsShown());
    EXPECT_NE(html->GetPagePath().find("visite.htm"), std::string::npos);
}
