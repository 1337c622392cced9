// Disc label: a disc format with its hole chosen in the paper chooser, a picture drawn over the
// whole label with the picture tool, printed from the preview with the outlines: the disc clips
// the picture and nothing is drawn inside the hole.
#include "scenarios/scenario_program.h"
#include "support/scenario_drivers.h"
#include "support/cups_scheduler.h"
#include "support/ink_box.h"
#include "support/picture_files.h"
#include "support/ui_driver.h"

#include "app/child_frames.h"
#include "app/draw_document.h"
#include "document/draw_image.h"
#include "print/page_preview.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"
#include "view/core/mouse_tool.h"

#include <wx/checkbox.h>
#include <wx/generic/filectrlg.h>
#include <wx/statusbr.h>
#include <wx/xrc/xmlres.h>

#include <cmath>

namespace {

constexpr COLORREF kPictureColour = RGB(30, 150, 60); // green

// The test print saves ink, so the green picture comes out pale: green well above the rest.
bool IsPictureColour(uint32_t rgb)
{
    const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    return g - r > 20 && g - b > 10;
}

} // namespace

TEST(DiscScenario, APictureOnADiscLabelIsClippedByTheDiscAndLeavesTheHoleEmpty)
{
    ui::StepClock clock("disc label");
    PrivateCupsScheduler cups;
    REQUIRE_CUPS(cups);
    const std::string pdf = cups.AddQueue("Atelier", true);
    ASSERT_FALSE(pdf.empty());
    UserFolders user;
    TempFolder work;
    const std::string photo = WriteSolidPng(work, "pochette.png", 300, 300, kPictureColour);

    ScenarioProgram program;
    ASSERT_TRUE(program.Started());
    CMainApp& app = program.App();
    ui::ModalDrivers& drivers = program.drivers;

    // File > New: the disc labels of the paper chooser.
    CDrawView* view = ui::NewDrawingOnPaper(drivers, app, wxString::FromUTF8("\xC3\x89tiquettes CD/DVD (2 par feuille)"),
                                            "scenario_disc_paper_chooser");
    ASSERT_NE(view, nullptr);
    CDrawDocument* doc = app.GetOpenDocuments()[0];

    // The picture tool from the drawing tools menu, dragged over the whole label.
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ui::MenuItemKeys(frame->GetMenuBar(), "Outils de dessin", wxString::FromUTF8("Image d'un fichier")));
    ASSERT_EQ(g_nCurrentTool, TOOL_PICTURE_FILE);
    drivers.Then([&](wxDialog* dialog) {
        auto* files = ui::FindChild<wxGenericFileCtrl>(dialog);
        ASSERT_NE(files, nullptr);
        ui::TypeInto(ui::FindChild<wxTextCtrl>(files), photo);
        ui::Key(WXK_RETURN);
    });
    const auto screen = [view](CPoint p) { return ui::OnScreen(view, p); };
    const CSize page = view->m_sizePage;
    ui::Drag(screen(CPoint(page.cx / 50, page.cy / 50)), screen(CPoint(page.cx * 49 / 50, page.cy * 49 / 50)));
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));
    ui::Pump(300);
    bool placed = false;
    const CDrawObjList& objects = doc->Doc().GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* image = dynamic_cast<CDrawImage*>(objects.GetNext(pos));
        placed = placed || (image && image->HasPicture());
    }
    ASSERT_TRUE(placed) << ::testing::PrintToString(drivers.messages);
    ui::Screenshot("scenario_disc_drawing");

    // File > Print preview; a test print, which prints the outlines of the labels with them.
    ui::MenuKeys('F', "A");
    ASSERT_TRUE(ui::PumpUntil([] { return CPagePreviewView::Current() != nullptr; }));
    CPagePreviewView* preview = CPagePreviewView::Current();
    ui::Pump(400);
    ui::Screenshot("scenario_disc_preview");
    drivers.Then([](wxDialog* options) { ui::Click(options->FindWindow(wxID_OK)); });
    drivers.Then([](wxDialog* calibration) { ui::Click(calibration->FindWindow(wxID_CANCEL)); });
    ui::Click(ui::FindShown(preview->GetParent(), XRCID("preview_test_print")));
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }, 60000)) << ::testing::PrintToString(drivers.titles);
    ASSERT_TRUE(ui::PumpUntil([&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }, 60000));
    ASSERT_GE(drivers.titles.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(drivers.titles.end() - 2, drivers.titles.end()),
              (std::vector<std::string>{"Test d'impression", "Calibrage de l'imprimante"}));

    // The printed sheet: the picture's disc, round, with nothing inside its hole.
    if (!ui::OutputFolder().empty())
        std::filesystem::copy_file(pdf, ui::OutputFolder() + "/scenario_disc_print.pdf", std::filesystem::copy_options::overwrite_existing);
    RenderedPdf sheet(pdf, 100, cups.File("tmp"));
    ASSERT_GE(sheet.pages.size(), 1u);
    const wxRect picture =
        InkBox(sheet.Width(0), sheet.Height(0), [&](int x, int y) { return IsPictureColour(sheet.Pixel(0, x, y)); });
    ASSERT_FALSE(picture.IsEmpty()) << "no picture on the sheet";
    // The picture's frame is a square nearly as wide as the disc: only its corners reach
    // past the disc, and its middle covers the hole.
    const double cx = (picture.GetLeft() + picture.GetRight()) / 2.0, cy = (picture.GetTop() + picture.GetBottom()) / 2.0;
    const double disc = 58.5 / 25.4 * 100, hole = 20.5 / 25.4 * 100; // radii at 100 dpi
    EXPECT_NEAR(picture.width, picture.height, 3);
    EXPECT_GT((picture.width - 1) / 2.0, disc * 0.9);
    for (int angle = 0; angle < 360; angle += 15) {
        const double a = angle * M_PI / 180;
        const auto at = [&](double r) { return sheet.Pixel(0, int(cx + r * std::cos(a)), int(cy + r * std::sin(a))); };
        EXPECT_TRUE(IsPictureColour(at((hole + disc) / 2))) << "ring at " << angle;
        EXPECT_FALSE(IsPictureColour(at(hole * 0.8))) << "hole at " << angle;
        if (angle % 90 == 45) {
            EXPECT_FALSE(IsPictureColour(at(disc * 1.15))) << "frame corner outside the disc at " << angle;
        }
    }
    EXPECT_EQ(sheet.Grey(0, int(cx), int(cy)), 255); // the hole's centre: nothing printed
    doc->Modify(false);
}
