// The object-properties sheet and the options sheet under the simulated mouse and keyboard: a
// shape's shadow set through its sheet (opened by a double click and from the Edit menu),
// recorded for undo; a photo's frame shape chosen from its icons and its names; the grid size
// changed in the options and the grid drawn so; another skin chosen and the palettes playing it.
#include "drawing_window.h"

#include "app/core/app_settings.h"
#include "app/core/skin_files.h"
#include "app/flash_tool_bar.h"
#include "app/main_frame.h"
#include "document/dialogs/icon_grid.h"
#include "document/draw_image.h"
#include "document/draw_rect.h"
#include "document/undo_op.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/kit/kit_formats.h"
#include "platform/paths/data_paths.h"
#include "resources/app_ids.h"
#include "resources/object_sheet_ids.h"
#include "support/application_run.h"
#include "support/ui_driver.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/propdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

namespace {

template <class T>
T* Control(wxWindow* parent, int id)
{
    return parent ? dynamic_cast<T*>(parent->FindWindow(wxXmlResource::GetXRCID(wxString::Format("%d", id)))) : nullptr;
}

wxBookCtrlBase* BookOf(wxDialog* dialog)
{
    auto* sheet = dynamic_cast<wxPropertySheetDialog*>(dialog);
    return sheet ? sheet->GetBookCtrl() : nullptr;
}

// The page of the book that holds the control id.
int PageWith(wxBookCtrlBase* book, int id)
{
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (Control<wxWindow>(book->GetPage(i), id))
            return static_cast<int>(i);
    return -1;
}

// The next sheet's driver: the sheet's book turned to the page that holds the control `id`, by
// a click on its tab where another page shows, then `drive` on that page.
void OnSheetPage(ui::ModalDrivers& modal, int id, std::function<void(wxDialog*, wxBookCtrlBase*, wxWindow*)> drive)
{
    modal.Then([id, drive](wxDialog* dialog) {
        wxBookCtrlBase* book = BookOf(dialog);
        ASSERT_NE(nullptr, book);
        const int at = PageWith(book, id);
        ASSERT_GE(at, 0) << "no page holds the control " << id;
        if (at != book->GetSelection())
            ui::ClickTab(book, at);
        drive(dialog, book, book->GetPage(at));
    });
}

// A sheet opened by its menu command, chosen from the keyboard, and driven to its end.
void OpenSheetFromMenu(DrawingWindow& w, ui::ModalDrivers& modal, const char* menu, const char* item)
{
    ASSERT_TRUE(ui::MenuItemKeys(w.frame->GetMenuBar(), wxString::FromUTF8(menu), wxString::FromUTF8(item)))
        << menu << " > " << item;
    ASSERT_TRUE(ui::PumpUntil([&] { return modal.AllRan(); }, 10000)) << menu << " > " << item;
}

// What the canvas shows, read back from the virtual screen.
wxImage Capture(wxWindow* canvas, const std::string& folder)
{
    std::signal(SIGCHLD, SIG_DFL);
    const wxSize size = canvas->GetClientSize();
    const wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
    const std::string path = folder + "/canvas.png";
    const std::string command = "import -window root -crop " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                "+" + std::to_string(origin.x) + "+" + std::to_string(origin.y) + " +repage png24:" + path;
    wxImage image;
    if (std::system(command.c_str()) == 0)
        image.LoadFile(path, wxBITMAP_TYPE_PNG);
    return image;
}

// The columns between left and right where a solid grey line runs down the rows y..y+height.
std::vector<int> SolidGreyColumns(const wxImage& image, int left, int right, int y, int height)
{
    std::vector<int> columns;
    for (int x = std::max(0, left); x < std::min(right, image.GetWidth()); ++x) {
        bool solid = true;
        for (int j = y; j < y + height && solid; ++j)
            solid = image.GetRed(x, j) == 192 && image.GetGreen(x, j) == 192 && image.GetBlue(x, j) == 192;
        if (solid)
            columns.push_back(x);
    }
    return columns;
}

} // namespace

TEST(ObjectSheets, AShapesShadowIsSetThroughItsSheetAndUndone)
{
    UserFolders user;
    SettingsRestored restored;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    w.Menu(ID_TOOL_RECT);
    w.Drag(CPoint(100, 100), CPoint(300, 250));
    ASSERT_EQ(1, w.Drawing().GetObjects().GetCount());
    CDrawObj* shape = w.Last();
    const int id = shape->GetId();
    ASSERT_TRUE(w.view->IsSelected(shape));
    EXPECT_EQ(0, shape->GetEffect()->m_nShadowDistance);
    const size_t records = w.view->GetUndo().GetOps().size();

    // A double click opens the sheet: the shadow page, a distance typed, a direction, OK.
    ui::ModalDrivers modal;
    size_t pages = 0;
    OnSheetPage(modal, IDC_SHADOW_DIRECTION, [&](wxDialog* dialog, wxBookCtrlBase* book, wxWindow* shadow) {
        pages = book->GetPageCount();
        EXPECT_EQ(1, book->GetSelection()); // the shadow is the second page
        ui::TypeInto(Control<wxTextCtrl>(shadow, IDC_PAGE_VALUE), "20");
        // The toolkit's radio box keeps its buttons to itself: the choice is made on the box.
        auto* direction = Control<wxRadioBox>(shadow, IDC_SHADOW_DIRECTION);
        ASSERT_NE(nullptr, direction);
        direction->SetSelection(7);
        ui::Screenshot("sheets-1-shadow-page");
        ui::Click(dialog->FindWindow(wxID_OK));
    });
    Pump(600); // no double click with the drawing's last press
    ui::DoubleClickAt(w.Screen(CPoint(200, 170)));
    ASSERT_TRUE(ui::PumpUntil([&] { return modal.AllRan(); }, 10000));
    // A shape: fill, shadow, size, transparency, mirror.
    EXPECT_EQ(5u, pages);
    shape = w.Drawing().FindObject(id);
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(20, shape->GetEffect()->m_nShadowDistance);
    EXPECT_EQ(180, shape->GetEffect()->m_nShadowAngle);
    ASSERT_GT(w.view->GetUndo().GetOps().size(), records);
    EXPECT_EQ(UNDO_PROPERTIES, w.view->GetUndo().GetOps().back()->code);
    ui::Screenshot("sheets-2-shadow");

    // Édition > Propriétés opens it too; cancelled, nothing changes.
    OnSheetPage(modal, IDC_SHADOW_DIRECTION, [&](wxDialog* dialog, wxBookCtrlBase*, wxWindow* shadow) {
        ui::TypeInto(Control<wxTextCtrl>(shadow, IDC_PAGE_VALUE), "40");
        ui::Click(dialog->FindWindow(wxID_CANCEL));
    });
    ASSERT_NO_FATAL_FAILURE(OpenSheetFromMenu(w, modal, "Édition", "Propriétés..."));
    EXPECT_EQ(2u, modal.titles.size());
    EXPECT_EQ(20, w.Drawing().FindObject(id)->GetEffect()->m_nShadowDistance);

    w.Menu(ID_EDIT_UNDO);
    EXPECT_EQ(0, w.Drawing().FindObject(id)->GetEffect()->m_nShadowDistance);
    w.Drawing().SetModifiedFlag(FALSE);
}

// A photo's frame shape: an icon clicked chooses its name, a name chosen shows its icon, and
// the shape taken allows no flip.
TEST(ObjectSheets, APhotosFrameShapeIsChosenFromItsIconsAndNames)
{
    UserFolders user;
    SettingsRestored restored;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    CDibBitmap dib(40, 30, 24);
    dib.Fill(RGB(30, 140, 200), 255);
    const std::string path = user.dir.File("photo.png");
    ASSERT_TRUE(dib.SaveToFile(path, KIT_FORMAT_PNG, 0, -1));
    auto image = std::make_unique<CDrawImage>(RECT{150, 150, 450, 375});
    ASSERT_TRUE(image->LoadFromFile(path));
    CDrawImage* photo = w.Drawing().Add(std::move(image), 0);
    w.view->Select(photo);
    w.view->InvalidateAll();
    Pump(200);

    ui::ModalDrivers modal;
    bool flipsOff = false;
    OnSheetPage(modal, IDC_SHAPE_NAMES, [&](wxDialog* dialog, wxBookCtrlBase*, wxWindow* page) {
        auto* names = Control<wxListBox>(page, IDC_SHAPE_NAMES);
        auto* icons = Control<CIconGrid>(page, IDC_SHAPE_ICONS);
        ASSERT_NE(nullptr, names);
        ASSERT_NE(nullptr, icons);
        ASSERT_EQ(56u, names->GetCount());
        // The icons stand a quarter of their side apart across and four fifths down.
        const int side = icons->Layout().side;
        EXPECT_EQ(side + side / 4, icons->GetIconRect(1).x - icons->GetIconRect(0).x);
        const int columns = icons->Layout().Columns(icons->GetClientSize().x);
        EXPECT_EQ(side + side * 4 / 5, icons->GetIconRect(columns).y - icons->GetIconRect(0).y);

        // The sixth icon (the right triangle) clicked: its name is chosen.
        ui::ClickAt(icons->ClientToScreen(icons->GetIconRect(4).GetPosition() + wxPoint(side / 2, side / 2)));
        EXPECT_TRUE(ui::PumpUntil([&] { return names->GetSelection() == 4; })) << names->GetSelection();
        EXPECT_EQ(4, icons->GetSelection());

        // The twelfth name (type 45) chosen: its icon shows chosen, and it takes no flip.
        ui::SelectListRow(names, 11);
        EXPECT_EQ(11, icons->GetSelection());
        auto* upsideDown = Control<wxCheckBox>(page, IDC_FLIP_UPSIDE_DOWN);
        auto* leftRight = Control<wxCheckBox>(page, IDC_FLIP_LEFT_RIGHT);
        flipsOff = upsideDown && leftRight && !upsideDown->IsEnabled() && !leftRight->IsEnabled();
        ui::Screenshot("sheets-4-frame-shape");
        ui::Click(dialog->FindWindow(wxID_OK));
    });
    ASSERT_NO_FATAL_FAILURE(OpenSheetFromMenu(w, modal, "Édition", "Propriétés..."));
    EXPECT_TRUE(flipsOff);
    EXPECT_EQ(45, photo->GetFrameShapeType());
    w.Drawing().SetModifiedFlag(FALSE);
}

TEST(ObjectSheets, TheGridSizeOfTheOptionsIsTheGridDrawn)
{
    UserFolders user;
    SettingsRestored restored;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    g_bInch = TRUE;
    g_bGrid = TRUE;
    g_nGridSubDiv = 0;
    w.view->InvalidateAll();
    Pump(200);

    // With a drawing the sheet has its four pages; one inch typed in the grid page.
    ui::ModalDrivers modal;
    size_t pages = 0;
    OnSheetPage(modal, IDC_GRID_SIZE, [&](wxDialog* dialog, wxBookCtrlBase* book, wxWindow* grid) {
        pages = book->GetPageCount();
        EXPECT_EQ(0, book->GetSelection()); // the grid's page shows first
        ui::TypeInto(Control<wxTextCtrl>(grid, IDC_GRID_SIZE), "1");
        ui::Click(dialog->FindWindow(wxID_OK));
    });
    ASSERT_NO_FATAL_FAILURE(OpenSheetFromMenu(w, modal, "Outils", "Options..."));
    EXPECT_EQ(4u, pages);
    EXPECT_EQ(100, g_nGridSize);
    Pump(300);
    ui::Screenshot("sheets-3-grid");
    const wxImage image = Capture(w.view->GetCanvas(), user.dir.File(""));
    ASSERT_TRUE(image.IsOk());
    // At actual size an inch of the grid is the screen's inch.
    POINT topLeft{0, 0}, bottomRight{600, 0};
    w.view->DocToClientPoint(topLeft, FALSE);
    w.view->DocToClientPoint(bottomRight, FALSE);
    const std::vector<int> lines = SolidGreyColumns(image, topLeft.x + 2, bottomRight.x, topLeft.y + 120, 20);
    ASSERT_GE(lines.size(), 4u);
    const int ppi = CDrawView::ScreenPixelsPerInch().x;
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR(ppi, lines[i] - lines[i - 1], 2) << i;
}

// Another skin chosen on the skins page: once confirmed, the palettes play its movies.
TEST(ObjectSheets, ASkinChosenInTheOptionsIsPlayedByThePalettes)
{
    UserFolders user;
    SettingsRestored restored;
    // A second skin beside the shipped one, whose tool palette offers the selection only.
    const std::filesystem::path skins = GetDataPath(kSkinsFolder);
    const std::filesystem::path mine = skins / "zz-options-skin";
    std::filesystem::remove_all(mine);
    std::filesystem::copy(skins / "Classique", mine);
    std::ofstream(mine / "left.dat") << "movie\ntool var=_root.reset key=SELECT icon=select send=|type=menuid|menuid=32770|\n";
    {
        ApplicationRun run({"-nosplash"});
        ASSERT_TRUE(run.Started());
        DrawingWindow w(run.App());
        ASSERT_TRUE(w.Ok());
        CFlashToolBar* tools = run.App().GetMainFrame()->GetToolPalette();
        ASSERT_NE(nullptr, tools);
        EXPECT_GT(tools->GetMovie(0)->Player().Movie().items.size(), 50u);

        ui::ModalDrivers modal;
        OnSheetPage(modal, IDC_SKIN_LIST, [&](wxDialog* dialog, wxBookCtrlBase*, wxWindow* page) {
            auto* list = Control<wxListBox>(page, IDC_SKIN_LIST);
            ASSERT_NE(nullptr, list);
            const int row = list->FindString("zz-options-skin");
            ASSERT_NE(wxNOT_FOUND, row);
            ui::SelectListRow(list, row);
            ui::Pump(200);
            // The preview shows the skin's picture, not a plain face.
            const wxImage preview = Capture(Control<wxWindow>(page, IDC_PREVIEW), user.dir.File(""));
            ASSERT_TRUE(preview.IsOk());
            std::set<unsigned long> colours;
            for (int y = 0; y < preview.GetHeight(); y += 3)
                for (int x = 0; x < preview.GetWidth(); x += 3)
                    colours.insert(preview.GetRed(x, y) << 16 | preview.GetGreen(x, y) << 8 | preview.GetBlue(x, y));
            EXPECT_GT(colours.size(), 20u);
            ui::Screenshot("sheets-5-skins");
            ui::Click(dialog->FindWindow(wxID_OK));
        });
        ASSERT_NO_FATAL_FAILURE(OpenSheetFromMenu(w, modal, "Outils", "Options..."));
        EXPECT_EQ("zz-options-skin", g_strSkin);
        EXPECT_TRUE(ui::PumpUntil([&] { return tools->GetMovie(0)->Player().Movie().items.size() == 1; }));
        EXPECT_EQ((mine / "left.dat").string(), tools->GetMovie(0)->GetMovie());
        w.Drawing().SetModifiedFlag(FALSE);
    }
    std::filesystem::remove_all(mine);
}
