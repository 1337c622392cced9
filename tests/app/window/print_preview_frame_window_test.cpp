// The print preview has the main frame to itself: its palettes, bars and document strip make
// room while it is shown, and closing it brings back exactly the ones that were shown before.
#include "scenarios/scenario_program.h"
#include "support/cups_scheduler.h"
#include "support/scenario_drivers.h"

#include "app/flash_tool_bar.h"
#include "platform/print/printer_settings.h"
#include "print/page_preview.h"
#include "view/doc_strip.h"

#include <wx/statusbr.h>

namespace {

// Which of the frame's bars are shown, and where, in the order of Bars().
struct BarState {
    std::vector<bool> shown;
    std::vector<wxRect> rects;
    bool operator==(const BarState&) const = default;
};

std::vector<wxWindow*> Bars(CMainFrame* main)
{
    return {main->GetTopBar(), main->GetToolPalette(), main->GetPropertyPalette(), main->GetDocStrip()};
}

BarState StateOf(CMainFrame* main)
{
    BarState state;
    for (wxWindow* bar : Bars(main)) {
        state.shown.push_back(bar->IsShown());
        state.rects.push_back(bar->IsShown() ? bar->GetRect() : wxRect());
    }
    return state;
}

void OpenPreview(CMainApp& app)
{
    ui::Click(app.GetMainFrame()->GetStatusBar()); // the keyboard to the frame, off any palette
    ui::MenuKeys('F', "A");                        // Fichier > Aperçu avant impression
    ASSERT_TRUE(ui::PumpUntil([] { return CPagePreviewView::Current() != nullptr; }));
    ui::Pump(300);
}

void ClosePreview()
{
    CPagePreviewView* preview = CPagePreviewView::Current();
    ASSERT_NE(preview, nullptr);
    ui::Click(ui::FindShown(preview, wxID_CLOSE));
    ASSERT_TRUE(ui::PumpUntil([] { return CPagePreviewView::Current() == nullptr; }));
    ui::Pump(300);
}

} // namespace

TEST(PrintPreviewFrame, ThePreviewHasTheFrameToItselfAndGivesTheBarsBackOnClose)
{
    PrivateCupsScheduler cups;
    REQUIRE_CUPS(cups);
    ASSERT_FALSE(cups.AddQueue("Atelier", true).empty());
    ThePrinterSettings() = CPrinterSettings{};
    UserFolders user;
    ScenarioProgram program;
    ASSERT_TRUE(program.Started());
    CMainApp& app = program.App();
    CMainFrame* main = app.GetMainFrame();
    ASSERT_TRUE(main->HasFlashBars());
    ASSERT_NE(ui::NewDrawingOnPaper(program.drivers, app, "Photo 10 x 15 cm"), nullptr);
    const BarState before = StateOf(main);
    ASSERT_EQ(before.shown, (std::vector<bool>{true, true, true, true}));

    OpenPreview(app);
    CPagePreviewView* preview = CPagePreviewView::Current();
    ui::Screenshot("print_preview_whole_frame");
    for (wxWindow* bar : Bars(main))
        EXPECT_FALSE(bar->IsShown()) << bar->GetClassInfo()->GetClassName();
    EXPECT_TRUE(main->GetStatusBar()->IsShown());
    EXPECT_FALSE(main->GetClientWindow()->IsShown());
    EXPECT_EQ(preview->GetRect(), wxRect(wxPoint(0, 0), main->GetClientSize())) << "the whole of the frame's room";

    ClosePreview();
    EXPECT_TRUE(main->GetClientWindow()->IsShown());
    EXPECT_EQ(StateOf(main), before);
    ui::Screenshot("print_preview_closed");

    // A palette hidden before the preview stays hidden after it, even when the drawing asks
    // for it meanwhile; the others come back.
    main->ShowPropertyPalette(false);
    ui::Pump(200);
    const BarState withoutProperties = StateOf(main);
    OpenPreview(app);
    main->ShowToolPalette(true); // what an activation of the drawing asks for
    ui::Pump(100);
    EXPECT_FALSE(main->GetToolPalette()->IsShown()) << "not while the preview is up";
    ClosePreview();
    EXPECT_EQ(StateOf(main), withoutProperties);
    app.GetOpenDocuments()[0]->Modify(false);
}
