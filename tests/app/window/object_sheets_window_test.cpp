// The object-properties sheet and the options sheet under the simulated mouse and keyboard: a
// shape's shadow set through its sheet (opened by a double click and by the Properties
// command), recorded for undo; the grid size changed in the options and the grid drawn so.
#include "drawing_frame_driver.h"

#include "app/core/app_settings.h"
#include "document/draw_image.h"
#include "document/draw_rect.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/kit/kit_formats.h"
#include "document/undo_op.h"
#include "resources/app_ids.h"
#include "resources/command_ids.h"
#include "resources/object_sheet_ids.h"
#include "resources/tool_ids.h"
#include "view/core/mouse_tool.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/image.h>
#include <wx/propdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <vector>

namespace {

template <class T>
T* Control(wxWindow* parent, int id)
{
    return parent ? dynamic_cast<T*>(parent->FindWindow(wxXmlResource::GetXRCID(wxString::Format("%d", id)))) : nullptr;
}

// The steps run one per tick of a timer while the sheet is shown modally; a sheet still open
// some seconds after its steps is cancelled, so that a failure cannot hang the run.
class SheetScript {
public:
    using Step = std::function<void(wxPropertySheetDialog&)>;
    explicit SheetScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(150);
    }
    ~SheetScript() { m_timer.Stop(); }
    bool Finished() const { return done == m_steps.size(); }
    bool shown = false;
    size_t done = 0;
    int pages = 0;

private:
    void Tick()
    {
        wxPropertySheetDialog* sheet = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxPropertySheetDialog*>(w); d && d->IsShown())
                sheet = d;
        if (!sheet)
            return;
        shown = true;
        pages = static_cast<int>(sheet->GetBookCtrl()->GetPageCount());
        if (done < m_steps.size()) {
            m_steps[done++](*sheet);
            return;
        }
        if (++m_idle > 30)
            sheet->EndModal(wxID_CANCEL);
    }
    std::vector<Step> m_steps;
    wxTimer m_timer;
    int m_idle = 0;
};

wxPoint Centre(wxWindow* w) { return w->ClientToScreen(wxPoint(w->GetSize().x / 2, w->GetSize().y / 2)); }

SheetScript::Step ShowPage(int index)
{
    return [index](wxPropertySheetDialog& sheet) { sheet.GetBookCtrl()->SetSelection(index); };
}

// Its text selected, then typed over.
SheetScript::Step TypeInto(wxUIActionSimulator& input, int page, int id, const char* text)
{
    return [&input, page, id, text](wxPropertySheetDialog& sheet) {
        auto* field = Control<wxTextCtrl>(sheet.GetBookCtrl()->GetPage(page), id);
        ASSERT_NE(nullptr, field) << id;
        field->SetFocus();
        field->SelectAll();
        input.Text(text);
    };
}

SheetScript::Step ClickButton(wxUIActionSimulator& input, int wxId)
{
    return [&input, wxId](wxPropertySheetDialog& sheet) {
        wxWindow* button = sheet.FindWindow(wxId);
        ASSERT_NE(nullptr, button);
        input.MouseMove(Centre(button));
        input.MouseClick();
    };
}

SheetScript::Step ChooseRadio(int page, int id, int item)
{
    return [page, id, item](wxPropertySheetDialog& sheet) {
        auto* box = Control<wxRadioBox>(sheet.GetBookCtrl()->GetPage(page), id);
        ASSERT_NE(nullptr, box);
        box->SetSelection(item);
    };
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
    DrawingFrameDriver w(run.App());
    ASSERT_TRUE(w.Ok());
    w.Command(ID_TOOL_RECT);
    w.Drag(w.Screen(CPoint(100, 100)), w.Screen(CPoint(300, 250)));
    ASSERT_EQ(1, w.Drawing().GetObjects().GetCount());
    CDrawObj* shape = w.Drawing().GetObjects().GetTail();
    const int id = shape->GetId();
    ASSERT_TRUE(w.view->IsSelected(shape));
    EXPECT_EQ(0, shape->GetEffect()->m_nShadowDistance);
    const size_t records = w.view->GetUndo().GetOps().size();

    // A double click opens the sheet: the shadow page, a distance typed, a direction, OK.
    {
        SheetScript script({ShowPage(1), TypeInto(w.mouse, 1, IDC_PAGE_VALUE, "20"), ChooseRadio(1, IDC_SHADOW_DIRECTION, 7),
                            [&](wxPropertySheetDialog&) { w.Shot("sheets-1-shadow-page"); }, ClickButton(w.mouse, wxID_OK)});
        w.DoubleClick(w.Screen(CPoint(200, 170)));
        EXPECT_TRUE(PumpFor([&] { return script.Finished(); }, 8000));
        Settle(300);
        EXPECT_TRUE(script.shown);
        // A shape: fill, shadow, size, transparency, mirror.
        EXPECT_EQ(5, script.pages);
    }
    shape = w.Drawing().FindObject(id);
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(20, shape->GetEffect()->m_nShadowDistance);
    EXPECT_EQ(180, shape->GetEffect()->m_nShadowAngle);
    ASSERT_GT(w.view->GetUndo().GetOps().size(), records);
    EXPECT_EQ(UNDO_PROPERTIES, w.view->GetUndo().GetOps().back()->code);
    w.Shot("sheets-2-shadow");

    // The Properties command of the Edit menu opens it too; cancelled, nothing changes.
    ASSERT_NE(nullptr, w.frame->GetMenuBar()->FindItem(WxCommand(ID_EDIT_PROPERTIES)));
    {
        SheetScript script({ShowPage(1), TypeInto(w.mouse, 1, IDC_PAGE_VALUE, "40"), ClickButton(w.mouse, wxID_CANCEL)});
        w.Command(ID_EDIT_PROPERTIES);
        EXPECT_TRUE(PumpFor([&] { return script.Finished(); }, 8000));
        Settle(200);
        EXPECT_TRUE(script.shown);
    }
    EXPECT_EQ(20, w.Drawing().FindObject(id)->GetEffect()->m_nShadowDistance);

    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    w.frame->GetEventHandler()->ProcessEvent(undo);
    Settle(100);
    EXPECT_EQ(0, w.Drawing().FindObject(id)->GetEffect()->m_nShadowDistance);
    w.Drawing().SetModifiedFlag(FALSE);
}

// A photo's sheet opens on the frame shape page from a double click on its frame's shape
// command; the shape chosen by its name sets the frame, whose flips the shape does not allow.
TEST(ObjectSheets, APhotosFrameShapeIsChosenFromItsList)
{
    UserFolders user;
    SettingsRestored restored;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingFrameDriver w(run.App());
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
    Settle(200);

    // The type 45 shape (the list's twelfth) takes no flip at all.
    bool flipsOff = false;
    SheetScript script({[](wxPropertySheetDialog& sheet) {
                            auto* book = sheet.GetBookCtrl();
                            for (size_t i = 0; i < book->GetPageCount(); ++i)
                                if (Control<wxListBox>(book->GetPage(i), IDC_SHAPE_NAMES))
                                    book->SetSelection(i);
                        },
                        [&](wxPropertySheetDialog& sheet) {
                            wxWindow* page = sheet.GetBookCtrl()->GetCurrentPage();
                            auto* names = Control<wxListBox>(page, IDC_SHAPE_NAMES);
                            ASSERT_NE(nullptr, names);
                            ASSERT_EQ(56u, names->GetCount());
                            names->SetFocus();
                            names->SetSelection(0);
                            // Down the list by the keyboard to the twelfth entry.
                            for (int i = 0; i < 11; ++i)
                                w.mouse.Char(WXK_DOWN);
                        },
                        [](wxPropertySheetDialog&) {}, // the keys reach the list
                        [&](wxPropertySheetDialog& sheet) {
                            wxWindow* page = sheet.GetBookCtrl()->GetCurrentPage();
                            auto* upsideDown = Control<wxCheckBox>(page, IDC_FLIP_UPSIDE_DOWN);
                            auto* leftRight = Control<wxCheckBox>(page, IDC_FLIP_LEFT_RIGHT);
                            auto* names = Control<wxListBox>(page, IDC_SHAPE_NAMES);
                            EXPECT_EQ(11, names->GetSelection());
                            flipsOff = upsideDown && leftRight && !upsideDown->IsEnabled() && !leftRight->IsEnabled();
                            w.Shot("sheets-4-frame-shape");
                        },
                        ClickButton(w.mouse, wxID_OK)});
    w.Command(ID_EDIT_PROPERTIES);
    EXPECT_TRUE(PumpFor([&] { return script.Finished(); }, 8000));
    Settle(300);
    EXPECT_TRUE(script.shown);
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
    DrawingFrameDriver w(run.App());
    ASSERT_TRUE(w.Ok());
    g_bInch = TRUE;
    g_bGrid = TRUE;
    g_nGridSubDiv = 0;
    w.view->InvalidateAll();
    Settle(200);
    {
        // With a drawing the sheet has its four pages; one inch typed in the grid page.
        SheetScript script({TypeInto(w.mouse, 0, IDC_GRID_SIZE, "1"), ClickButton(w.mouse, wxID_OK)});
        w.Command(ID_OPTIONS);
        EXPECT_TRUE(PumpFor([&] { return script.Finished(); }, 8000));
        Settle(300);
        EXPECT_TRUE(script.shown);
        EXPECT_EQ(4, script.pages);
    }
    EXPECT_EQ(100, g_nGridSize);
    Settle(300);
    w.Shot("sheets-3-grid");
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
    g_bGrid = FALSE;
}
