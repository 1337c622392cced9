// The text-art style dialog, opened from the tool palette's text-art tool: the large preview
// shows the sample in every figure of the list.
#include "scenarios/scenario_program.h"
#include "support/scenario_drivers.h"

#include "app/flash_tool_bar.h"
#include "resources/text_art_ids.h"
#include "text/text_art_choices.h"
#include "view/preview_tiles.h"

namespace {

// Pixels of the image that are clearly not white.
int InkOf(const wxImage& image)
{
    // Each comparison adds 1 when the three channels sum to less than 705, which is 3 * 255 less a
    // margin of 60. A pixel of 235, 235, 235 sums to exactly 705 and is not counted, while 234,
    // 235, 235 is.
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            ink += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 255 - 60;
    return ink;
}

} // namespace

TEST(TextArtStylePreview, EveryFigureOfTheListShowsInThePreview)
{
    UserFolders user;
    ScenarioProgram program;
    ASSERT_TRUE(program.Started());
    CMainApp& app = program.App();
    CDrawView* view = ui::NewDrawingOnPaper(program.drivers, app, "Photo 10 x 15 cm");
    ASSERT_NE(view, nullptr);
    CFlashCtl& tools = *app.GetMainFrame()->GetToolPalette()->GetMovie(0);
    const int tool = tools.FindItem("_root.reset", "TEXTART");
    ASSERT_GE(tool, 0);
    ui::Click(tools.ItemWindow(static_cast<size_t>(tool)));

    // Starts at -1 so that a figure the handler never measured fails the check for more than 300
    // pixels at the end.
    std::vector<int> ink(TEXTART_FIGURES, -1);
    // Queued before the drag below, because it is the drag that brings up the dialog this handler
    // answers.
    program.drivers.Then([&](wxDialog* style) {
        auto* tiles = dynamic_cast<CPreviewTiles*>(style->FindWindow(IDC_TEXT_ART_LIST));
        wxWindow* preview = style->FindWindow(IDC_TEXT_ART_PREVIEW);
        ASSERT_TRUE(tiles && preview);
        for (int figure = 0; figure < TEXTART_FIGURES; ++figure) {
            const wxRect tile = tiles->TileRect(figure);
            ui::ClickAt(tiles->ClientToScreen(tile.GetPosition() + tile.GetSize() / 2));
            // The ink is read from the screen, so the click must first have changed the selection,
            // and the further pumping gives the preview time to paint. Otherwise the previous
            // figure could be measured.
            ui::PumpUntil([&] { return tiles->GetSelection() == figure; });
            ui::Pump(200);
            ink[figure] = InkOf(ui::ScreenPixels(preview->GetScreenRect()));
            if (kTextArtFigures[figure].kind == 6)
                ui::Screenshot("text_art_style_upper_arc");
        }
        ui::Click(style->FindWindow(wxID_CANCEL));
    });
    // The page size places the drag; the object count is taken before it, as the count to come
    // back to after the cancel.
    const CSize page = view->m_sizePage;
    const int objects = view->GetDrawDoc()->GetObjects().GetCount();
    ui::Drag(ui::OnScreen(view, CPoint(page.cx / 10, page.cy / 10)), ui::OnScreen(view, CPoint(page.cx * 9 / 10, page.cy / 3)));
    ASSERT_TRUE(ui::PumpUntil([&] { return program.drivers.AllRan(); }, 60000));
    for (int figure = 0; figure < TEXTART_FIGURES; ++figure)
        EXPECT_GT(ink[figure], 300) << "figure " << figure << " (kind " << kTextArtFigures[figure].kind << ")";
    EXPECT_EQ(view->GetDrawDoc()->GetObjects().GetCount(), objects) << "cancelled, the new text goes";
}
