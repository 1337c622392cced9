// The pages movie of the tool palette shows all of its buttons, and the double page is reached
// from it on a paper of two pages; on a paper of one page the spread command does nothing,
// however it arrives.
#include "scenarios/scenario_program.h"
#include "support/scenario_drivers.h"

#include "app/flash_tool_bar.h"
#include "resources/view_ids.h"
#include "view/edit_menus.h"

namespace {

// Every tool and button of a movie inside the part of the movie the palette shows; a movie
// that scrolls up and down (the tools) keeps them inside its width.
void ExpectEveryButtonInSight(CFlashCtl& movie, const std::string& name, bool scrolls)
{
    wxRect shown(movie.GetScreenPosition(), movie.GetClientSize());
    if (scrolls)
        shown = wxRect(shown.x, -100000, shown.width, 200000);
    const auto& items = movie.Player().Movie().items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != PaletteItemKind::Tool && items[i].kind != PaletteItemKind::Button)
            continue;
        wxWindow* button = movie.ItemWindow(i);
        ASSERT_NE(button, nullptr);
        const wxRect r = button->GetScreenRect();
        EXPECT_TRUE(shown.Contains(r)) << name << " " << items[i].key << " at " << r.x << "," << r.y << " " << r.width
                                       << "x" << r.height << " outside " << shown.x << "," << shown.y << " "
                                       << shown.width << "x" << shown.height;
    }
}

wxWindow* PageButton(CFlashCtl& pages, const char* key)
{
    const int item = pages.FindItem("_root.numPage", key);
    return item < 0 ? nullptr : pages.ItemWindow(static_cast<size_t>(item));
}

// The program with a new drawing on a paper chosen in the paper chooser, and the pages movie
// of its tool palette.
class PagesPalette : public ::testing::Test {
protected:
    void Open(const wxString& paper)
    {
        ASSERT_TRUE(program.Started());
        palette = program.App().GetMainFrame()->GetToolPalette();
        ASSERT_NE(palette, nullptr);
        view = ui::NewDrawingOnPaper(program.drivers, program.App(), paper);
        ASSERT_NE(view, nullptr);
        pages = palette->GetMovie(1);
        ASSERT_NE(pages, nullptr);
        spread = PageButton(*pages, "p0");
        ASSERT_NE(spread, nullptr);
    }
    void TearDown() override
    {
        if (view)
            view->GetDocument()->Modify(false); // closing asks nothing
    }

    UserFolders user;
    ScenarioProgram program;
    CFlashToolBar* palette = nullptr;
    CDrawView* view = nullptr;
    CFlashCtl* pages = nullptr;
    wxWindow* spread = nullptr;
};

} // namespace

TEST_F(PagesPalette, EveryButtonShowsAndTheDoublePageButtonShowsTheSpread)
{
    ASSERT_NO_FATAL_FAILURE(Open(wxString::FromUTF8("Carte pliée A5 portrait, recto seul")));
    ASSERT_TRUE(ui::PumpUntil([&] { return spread->IsEnabled(); })) << "a folded card has two pages";
    ExpectEveryButtonInSight(*pages, "pages", false);
    ExpectEveryButtonInSight(*palette->GetMovie(0), "tools", true);
    ui::Screenshot("pages_palette_folded_card");

    ui::Click(spread);
    ASSERT_TRUE(ui::PumpUntil([&] { return view->m_bSpread != FALSE; }));
    EXPECT_TRUE(ui::PumpUntil([&] { return pages->GetVariable("_root.numPage") == "p0"; }));
    ui::Pump(300);
    ui::Screenshot("pages_palette_spread");
    ui::Click(PageButton(*pages, "p2"));
    EXPECT_TRUE(ui::PumpUntil([&] { return !view->m_bSpread && view->m_nCurrentPage == 1; }));
}

TEST_F(PagesPalette, TheSpreadCommandDoesNothingOnAOnePagePaper)
{
    ASSERT_NO_FATAL_FAILURE(Open("Photo 10 x 15 cm"));
    ASSERT_TRUE(ui::PumpUntil([&] { return !spread->IsEnabled(); })) << "greyed on one page";
    const CSize scaled = view->m_sizeScaled;
    // Looked at after each way in: two commands that each toggled would hide one another.
    const auto unchanged = [&](const char* how) {
        ui::Pump(300);
        EXPECT_FALSE(view->m_bSpread) << how;
        EXPECT_EQ(view->m_nCurrentPage, 0) << how;
        EXPECT_EQ(view->m_sizeScaled, scaled) << how;
        EXPECT_EQ(pages->GetVariable("_root.numPage"), "p1") << how;
    };

    ui::Click(spread);
    unchanged("a click on the greyed button");
    const int button = pages->FindItem("_root.numPage", "p0");
    palette->OnFlashCommand(pages->Player().Movie().items[static_cast<size_t>(button)].command, 1);
    unchanged("the command text of the button, as its movie raises it");
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    wxMenuBar* menus = frame->GetMenuBar();
    wxMenuItem* item = menus->FindItem(WxViewCommand(ID_VIEW_SPREAD));
    ASSERT_NE(item, nullptr);
    menus->GetMenu(static_cast<size_t>(menus->FindMenu("Affichage")))->UpdateUI(frame->GetEventHandler());
    EXPECT_FALSE(item->IsEnabled());
    wxCommandEvent command(wxEVT_MENU, WxViewCommand(ID_VIEW_SPREAD));
    frame->GetEventHandler()->ProcessEvent(command);
    unchanged("the menu's command");
    ui::Screenshot("pages_palette_one_page_after_spread_command");
}
