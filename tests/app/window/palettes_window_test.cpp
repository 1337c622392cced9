// The palettes in the program's window: a tool picked in the tool palette, a shape drawn and
// styled through the property palette's widgets with the simulated mouse, the defaults changed
// with nothing selected, and the movies played again when the skin changes.
#include "support/application_run.h"
#include "support/ui_driver.h"
#include "drawing_window.h"

#include "app/child_frames.h"
#include "app/core/app_settings.h"
#include "app/core/skin_files.h"
#include "document/paper/papier.h"
#include "platform/palette/core/movie_player.h"
#include "platform/palette/core/palette_movie.h"
#include "platform/profile/profile.h"
#include "view/core/flash_command.h"
#include "view/core/tool_commands.h"
#include "app/draw_document.h"
#include "app/flash_tool_bar.h"
#include "document/colour_dialog.h"
#include "document/draw_rect.h"
#include "document/style/default_styles.h"
#include "document/undo_op.h"
#include "platform/paths/data_paths.h"
#include "view/core/flash_push.h"
#include "view/core/mouse_tool.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using ui::Pump;
using ui::PumpUntil;

// Answers the colour dialog with one colour, in place of the system's (which reads its colour
// back from its own widgets, so a modal hook cannot answer it).
class ColourAnswer : public IColourDialog {
public:
    explicit ColourAnswer(COLORREF colour) : m_colour(colour) { m_previous = SetColourDialog(this); }
    ~ColourAnswer() override { SetColourDialog(m_previous); }
    bool Choose(COLORREF* colour) override
    {
        ++shown;
        *colour = m_colour;
        return true;
    }
    int shown = 0;

private:
    COLORREF m_colour;
    IColourDialog* m_previous = nullptr;
};

// The question whether to save the drawing, at the end, answered "no", unshown.
class NoToSaving : public wxModalDialogHook {
public:
    NoToSaving() { Register(); }
    ~NoToSaving() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override { return dynamic_cast<wxMessageDialog*>(dialog) ? wxID_NO : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

// A new drawing as it opens, beside the main frame's palettes.
class PaletteWindow : public DrawingWindow {
public:
    explicit PaletteWindow(CMainApp& app) : DrawingWindow(app, {}, Zoom::AsOpened), main(app.GetMainFrame()) {}
    bool Ok() const { return DrawingWindow::Ok() && main->GetToolPalette() && main->GetPropertyPalette(); }

    CFlashCtl& Tools() { return *main->GetToolPalette()->GetMovie(0); }
    CFlashCtl& Properties() { return *main->GetPropertyPalette()->GetMovie(0); }

    // A click in the middle of the item's widget.
    void ClickItem(CFlashCtl& movie, const std::string& variable, const std::string& key = {})
    {
        const int item = movie.FindItem(variable, key);
        ASSERT_GE(item, 0) << variable << " " << key;
        wxWindow* window = movie.ItemWindow(item);
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(window->IsShownOnScreen()) << variable;
        const wxRect r = window->GetScreenRect();
        Click(wxPoint(r.x + std::min(r.width / 2, 10), r.y + r.height / 2));
    }
    void Click(const wxPoint& at)
    {
        Pump(400); // far enough from the last click to be no double click
        mouse.MouseMove(at);
        Pump(60);
        mouse.MouseClick();
        // The simulator's last event leaves the display only with its next one.
        mouse.MouseMove(at + wxPoint(1, 0));
        Pump(200);
    }

    CMainFrame* main;
};

} // namespace

TEST(Palettes, ToolPickedDrawnAndStyledThroughThePalettes)
{
    UserFolders user;
    NoToSaving no;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    ResetDefaultStyles();
    PaletteWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    ASSERT_TRUE(w.main->HasFlashBars());
    EXPECT_TRUE(w.main->GetPropertyPalette()->IsShown());
    EXPECT_EQ(10, w.main->GetTopBar()->m_nMode[0]);
    EXPECT_EQ(2, w.main->GetPropertyPalette()->m_nMode[0]);
    // The page indicator and the paper format of the drawing.
    CFlashCtl* pages = w.main->GetToolPalette()->GetMovie(1);
    ASSERT_NE(nullptr, pages);
    EXPECT_EQ("p1", pages->GetVariable("_root.numPage"));
    EXPECT_NE("", pages->GetVariable("_root.paperFormat"));

    // The rectangle tool from the tool palette, then drawn.
    w.ClickItem(w.Tools(), "_root.reset", "RECT");
    EXPECT_EQ(TOOL_RECT, g_nCurrentTool);
    EXPECT_EQ("RECT", w.Tools().GetVariable("_root.reset"));
    CDrawDoc& doc = w.doc->Doc();
    w.Drag(CPoint(150, 150), CPoint(400, 300));
    ASSERT_EQ(1, doc.GetObjects().GetCount());
    auto* rect = dynamic_cast<CDrawRect*>(doc.GetObjects().GetTail());
    ASSERT_NE(nullptr, rect);
    EXPECT_TRUE(PumpUntil([&] { return w.main->GetPropertyPalette()->m_nMode[0] == 4; })) << "the shape's panel";
    EXPECT_EQ("SELECT", w.Tools().GetVariable("_root.reset"));
    const size_t records = w.view->GetUndo().GetOps().size();

    // Its frame colour through the colour well and its shadow through the toggle.
    {
        ColourAnswer answer(RGB(200, 30, 40));
        w.ClickItem(w.Properties(), "_root.CadreColor");
        EXPECT_EQ(1, answer.shown);
    }
    EXPECT_EQ(RGB(200, 30, 40), rect->GetEffect()->m_crFrame);
    ASSERT_EQ(records + 1, w.view->GetUndo().GetOps().size());
    EXPECT_EQ(UNDO_PROPERTIES, w.view->GetUndo().GetOps().back()->code);
    EXPECT_EQ(rect->GetId(), w.view->GetUndo().GetOps().back()->GetObjectId());
    EXPECT_TRUE(PumpUntil([&] { return w.Properties().GetVariable("_root.CadreColor") == "0xc81e28"; }));

    EXPECT_EQ(0, rect->GetEffect()->m_nShadowDistance);
    w.ClickItem(w.Properties(), "_root.OmbreCB");
    EXPECT_GT(rect->GetEffect()->m_nShadowDistance, 0);
    ASSERT_EQ(records + 2, w.view->GetUndo().GetOps().size());
    EXPECT_EQ(UNDO_PROPERTIES, w.view->GetUndo().GetOps().back()->code);
    EXPECT_TRUE(PumpUntil([&] { return w.Properties().GetVariable("_root.OmbreCB") == "1"; }));
    Pump(300);
    ui::Screenshot("palettes-main-window");

    // Nothing selected: the defaults' panel, and a change goes to the default styles.
    w.Click(w.Screen(CPoint(700, 700)));
    EXPECT_TRUE(PumpUntil([&] { return w.main->GetPropertyPalette()->m_nMode[0] == 2; }));
    {
        ColourAnswer answer(RGB(10, 20, 30));
        w.ClickItem(w.Properties(), "_root.OmbreColor");
    }
    EXPECT_EQ(RGB(10, 20, 30), g_crDefShadow);
    EXPECT_NE(RGB(10, 20, 30), rect->GetEffect()->m_crShadow);
    EXPECT_EQ(0, g_bDefShadow);
    w.ClickItem(w.Properties(), "_root.OmbreCB");
    EXPECT_EQ(1, g_bDefShadow);
    EXPECT_EQ(records + 2, w.view->GetUndo().GetOps().size()) << "the defaults keep no history";
    ResetDefaultStyles();
}

namespace {

// The page buttons of the pages movie, with the page each goes to (-1: the double page).
struct PageButton {
    const char* key;
    int page;
};
constexpr PageButton kPageButtons[] = {{"p1", 0}, {"p2", 1}, {"p3", 2}, {"p4", 3}, {"p0", -1}};

// What the buttons of a paper of pages pages must offer: its own pages, the double page from
// two pages on.
bool Offered(const PageButton& b, int pages) { return b.page < 0 ? pages > 1 : b.page < pages; }

std::string PageButtonsShown(CFlashCtl& pages)
{
    std::string shown;
    for (const PageButton& b : kPageButtons) {
        const int item = pages.FindItem("_root.numPage", b.key);
        wxWindow* window = item < 0 ? nullptr : pages.ItemWindow(item);
        shown += std::string(b.key) + (window && window->IsEnabled() ? "+" : "-");
    }
    return shown;
}

std::string PageButtonsOffered(int pages)
{
    std::string offered;
    for (const PageButton& b : kPageButtons)
        offered += std::string(b.key) + (Offered(b, pages) ? "+" : "-");
    return offered;
}

} // namespace

// A folded card of two pages offers pages 1 and 2 only; a click on page 3 does nothing; the
// buttons follow the paper when it changes and when another drawing becomes active.
TEST(Palettes, ThePagesMovieOffersThePagesOfThePaper)
{
    UserFolders user;
    NoToSaving no;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    PaletteWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    CFlashCtl* pages = w.main->GetToolPalette()->GetMovie(1);
    ASSERT_NE(nullptr, pages);
    CDrawDoc& card = w.doc->Doc();
    ASSERT_EQ(1, card.GetPaper().GetPageCount());
    EXPECT_TRUE(PumpUntil([&] { return PageButtonsShown(*pages) == PageButtonsOffered(1); }))
        << PageButtonsShown(*pages);

    // The drawing's paper becomes the folded card, printed on one side.
    ASSERT_TRUE(card.GetPaper().Load(1005, FALSE));
    card.GetPaper().duplex = 0;
    ASSERT_EQ(2, card.GetPaper().GetPageCount());
    card.SetBarRefresh(FLASHBAR_TOOLS);
    EXPECT_TRUE(PumpUntil([&] { return PageButtonsShown(*pages) == PageButtonsOffered(2); }))
        << PageButtonsShown(*pages);
    Pump(300);
    ui::Screenshot("palettes-pages-folded-card");

    w.ClickItem(*pages, "_root.numPage", "p3");
    Pump(300);
    EXPECT_EQ(0, w.view->m_nCurrentPage) << "the card has no third page";
    EXPECT_EQ("p1", pages->GetVariable("_root.numPage"));
    EXPECT_TRUE(pages->Player().IsPressed(pages->FindItem("_root.numPage", "p1")));
    w.ClickItem(*pages, "_root.numPage", "p2");
    EXPECT_EQ(1, w.view->m_nCurrentPage);
    EXPECT_TRUE(PumpUntil([&] { return pages->GetVariable("_root.numPage") == "p2"; }));

    // A second drawing on the default paper, then the card again.
    CDrawDocument* other = run.App().NewDrawing();
    ASSERT_NE(nullptr, other);
    EXPECT_TRUE(PumpUntil([&] { return PageButtonsShown(*pages) == PageButtonsOffered(1); }))
        << PageButtonsShown(*pages);
    auto* cardFrame = dynamic_cast<CSplitFrame*>(w.view->GetFrame());
    ASSERT_NE(nullptr, cardFrame);
    cardFrame->Activate();
    EXPECT_TRUE(PumpUntil([&] { return PageButtonsShown(*pages) == PageButtonsOffered(2); }))
        << PageButtonsShown(*pages);
    EXPECT_EQ("p2", pages->GetVariable("_root.numPage"));
}

// The shipped pages movie reads the page count of every kind of paper from its format code.
TEST(Palettes, TheDefaultSkinsPageButtonsFollowThePaperFormat)
{
    CMoviePlayer player;
    PaletteMovie movie;
    std::string error;
    ASSERT_TRUE(LoadPaletteMovie(MovieFilePath(GetDataPath(kSkinsFolder), "Classique", 9), movie, error)) << error;
    player.Load(movie);
    const struct {
        int type, pli, zones, rv, duplex;
        BOOL landscape;
    } papers[] = {
        {0, 0, 1, 0, 0, FALSE}, {1, 0, 1, 1, 1, FALSE}, {1, 0, 1, 1, 0, FALSE}, {2, 1, 1, 1, 0, FALSE},
        {2, 1, 1, 1, 1, FALSE}, {2, 1, 1, 1, 1, TRUE},  {4, 2, 1, 1, 1, TRUE},  {5, 2, 1, 1, 0, TRUE},
        {5, 2, 1, 1, 0, FALSE}, {3, 0, 1, 0, 0, FALSE}, {6, 0, 2, 1, 0, FALSE}, {6, 0, 2, 1, 1, FALSE},
        {7, 0, 1, 1, 1, TRUE},  {8, 0, 2, 0, 0, FALSE}, {9, 0, 3, 0, 0, FALSE}, {9, 0, 2, 1, 1, FALSE},
        {9, 0, 3, 1, 1, FALSE}, {9, 0, 4, 0, 0, FALSE},
    };
    for (const auto& p : papers) {
        CPapier paper;
        paper.type = p.type;
        paper.pli = p.pli;
        paper.nbZones = p.zones;
        paper.RV = p.rv;
        paper.duplex = p.duplex;
        const int code = PaperFormatCode(paper, p.landscape, 0);
        player.SetVariable("_root.paperFormat", std::to_string(code));
        for (const PageButton& b : kPageButtons) {
            const int item = [&] {
                for (size_t i = 0; i < movie.items.size(); ++i)
                    if (movie.items[i].variable == "_root.numPage" && movie.items[i].key == b.key)
                        return static_cast<int>(i);
                return -1;
            }();
            ASSERT_GE(item, 0) << b.key;
            EXPECT_EQ(Offered(b, paper.GetPageCount()), player.IsEnabled(item))
                << b.key << " on type " << p.type << ", " << paper.GetPageCount() << " pages, code " << code;
        }
    }
}

TEST(Palettes, ChangingTheSkinPlaysItsMovies)
{
    UserFolders user;
    // A second skin beside the shipped one, whose tool palette offers the selection only.
    const std::filesystem::path skins = GetDataPath(kSkinsFolder);
    const std::filesystem::path mine = skins / "zz-test-skin";
    std::filesystem::remove_all(mine);
    std::filesystem::copy(skins / "Classique", mine);
    std::ofstream(mine / "left.dat") << "movie\ntool var=_root.reset key=SELECT icon=select send=|type=menuid|menuid=32770|\n";
    {
        ApplicationRun run({"-nosplash"});
        ASSERT_TRUE(run.Started());
        PaletteWindow w(run.App());
        ASSERT_TRUE(w.Ok());
        EXPECT_GT(w.Tools().Player().Movie().items.size(), 50u);
        g_strSkin = "zz-test-skin";
        w.main->ReloadSkin();
        EXPECT_TRUE(PumpUntil([&] { return w.Tools().Player().Movie().items.size() == 1; }));
        EXPECT_EQ((mine / "left.dat").string(), w.Tools().GetMovie());
        EXPECT_EQ((mine / "mdefault.dat").string(), w.Properties().GetMovie());
        // A skin that is gone gives way to the first one.
        g_strSkin = "gone";
        w.main->ReloadSkin();
        EXPECT_EQ("Classique", g_strSkin);
        EXPECT_TRUE(PumpUntil([&] { return w.Tools().Player().Movie().items.size() > 50; }));
    }
    std::filesystem::remove_all(mine);
}

// The shipped skin: every movie file reads, and the tool palette offers every tool.
TEST(Palettes, TheDefaultSkinsMoviesReadAndOfferEveryTool)
{
    const std::filesystem::path skin = std::filesystem::path(GetDataPath(kSkinsFolder)) / "Classique";
    for (int mode = 1; mode <= 12; ++mode) {
        PaletteMovie movie;
        std::string error;
        EXPECT_TRUE(LoadPaletteMovie(MovieFilePath(GetDataPath(kSkinsFolder), "Classique", mode), movie, error))
            << mode << ": " << error;
        for (const PaletteItem& item : movie.items) {
            if (!item.icon.empty()) {
                EXPECT_TRUE(std::filesystem::exists(skin / (item.icon + ".png"))) << item.icon;
            }
        }
    }
    PaletteMovie tools;
    std::string error;
    ASSERT_TRUE(LoadPaletteMovie((skin / "left.dat").string(), tools, error));
    for (const ToolCommand& row : ToolCommands()) {
        bool offered = false;
        for (const PaletteItem& item : tools.items)
            offered = offered || DecodeFlashCommand(item.command, true).id == row.commandId;
        EXPECT_TRUE(offered) << "tool command " << row.commandId;
    }
    EXPECT_GT(GetPrivateProfileInt("size", "left_width_XXL", -1, (skin / "skin.ini").string()), 0);
}
