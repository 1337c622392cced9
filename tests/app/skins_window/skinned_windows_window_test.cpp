// Skinned dialogs and picture buttons, and the Format bar and the drawing's bottom bar that stand
// in for the palettes, in the program's window with the simulated mouse and keyboard.
#include "support/application_run.h"
#include "support/ui_driver.h"

#include "app/command_ids.h"
#include "app/draw_document.h"
#include "document/flash_style.h"
#include "app/format_tool_bar.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "platform/paths/data_paths.h"
#include "platform/settings/settings_store.h"
#include "resources/app_ids.h"
#include "resources/tool_ids.h"
#include "resources/view_ids.h"
#include "ui/skin_button.h"
#include "ui/skinned_windows.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"
#include "view/edit_menus.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/wrapsizer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The icons of the test: a square of a colour that tells the id.
wxBitmap TestIcon(int id)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour((id * 40) % 256, 120, 200)));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Message boxes answered No, their texts kept; any other modal window fails the test.
struct NoAnswers : ui::ModalDrivers {
    NoAnswers() { answer = wxID_NO; }
};

class TestDialog : public CSkinDialog {
public:
    explicit TestDialog(wxWindow* parent, int marked)
    {
        Create(parent, wxID_ANY, "Boutons", wxDefaultPosition, wxSize(520, 360));
        auto* sizer = new wxWrapSizer(wxHORIZONTAL);
        sizer->Add(new wxButton(this, wxID_OK, "#12#OK", wxDefaultPosition, wxSize(110, 60)), 0, wxALL, 4);
        sizer->Add(new wxCheckBox(this, 500, wxString::FromUTF8("#20#Coché")), 0, wxALL, 4);
        for (const char* plain : {"#0#Text", "#x#Text", "#12"})
            sizer->Add(new wxButton(this, wxID_ANY, plain), 0, wxALL, 4);
        sizer->Add(new wxButton(this, 501, "#30#Bas", wxDefaultPosition, wxSize(90, 60), wxBU_LEFT | wxBU_BOTTOM), 0,
                   wxALL, 4);
        for (int i = 0; i < marked; ++i)
            sizer->Add(new wxButton(this, 600 + i, wxString::Format("#%d#B%d", 40 + i, i)), 0, wxALL, 2);
        SetSizer(sizer);
    }
};

// A skin without the property palette's movie, chosen in the settings: the program falls back
// on its classic bars. Removed at the end.
struct SkinWithoutPropertyPalette {
    std::filesystem::path folder = std::filesystem::path(GetDataPath(kSkinsFolder)) / "zz-no-properties";
    SkinWithoutPropertyPalette()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(folder.parent_path() / "Classique", folder);
        std::filesystem::remove(folder / "mdefault.dat");
        Settings().WriteProfileString("Options", "Skin", "zz-no-properties");
    }
    ~SkinWithoutPropertyPalette() { std::filesystem::remove_all(folder); }
};

// The program started on that skin, with its classic bars.
class ClassicBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.Started());
        EXPECT_FALSE(run.App().GetMainFrame()->HasFlashBars());
    }
    // A new drawing in a frame of its final size; null when it cannot be made.
    CDrawView* NewDrawing()
    {
        run.App().GetMainFrame()->SetSize(1240, 1000);
        CDrawDocument* doc = run.App().NewDrawing();
        auto* view = doc ? dynamic_cast<CDrawView*>(doc->GetFirstView()) : nullptr;
        if (view) {
            ui::PumpUntil([view] { return view->GetCanvas()->GetClientSize().x > 300; });
            ui::Pump(300);
        }
        return view;
    }

    UserFolders user;
    SkinWithoutPropertyPalette skin;
    NoAnswers boxes;
    ApplicationRun run{{"-nosplash"}};
};

} // namespace

TEST(SkinnedWindows, MarkedButtonsBecomePictureButtonsThatHoverTickAndCount)
{
    UserFolders user;
    NoAnswers boxes;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    std::vector<int> asked;
    SetSkinIconLoader([&asked](int id) {
        asked.push_back(id);
        return TestIcon(id);
    });
    auto* dialog = new TestDialog(run.App().GetMainFrame(), 0);
    dialog->InitDialog();
    dialog->Show();
    ui::Pump(300);
    EXPECT_EQ(3, dialog->SkinnedButtonCount());
    auto* ok = dynamic_cast<CSkinButton*>(dialog->FindWindow(wxID_OK));
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ("OK", ok->GetLabel());
    EXPECT_EQ(CSkinButton::PUSH, ok->GetMode());
    EXPECT_EQ((std::vector<int>{13, 12, 21, 20, 31, 30}), asked);
    int plain = 0;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child)) {
            ++plain;
            EXPECT_TRUE(button->GetLabel() == "#0#Text" || button->GetLabel() == "#x#Text" || button->GetLabel() == "#12");
        }
    EXPECT_EQ(3, plain);
    auto* bottom = dynamic_cast<CSkinButton*>(dialog->FindWindow(501));
    ASSERT_NE(nullptr, bottom);
    EXPECT_EQ(1, bottom->GetAlign());
    EXPECT_EQ(4, bottom->SetAlign(5));
    EXPECT_EQ(1, bottom->GetAlign());

    // Pointed at: the hover look; a double click counts twice.
    int clicks = 0;
    dialog->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent& e) { clicks += e.GetId() == wxID_OK; });
    wxUIActionSimulator mouse;
    const wxPoint centre = ok->GetScreenRect().GetPosition() + ok->GetSize() / 2;
    mouse.MouseMove(centre);
    ui::Pump(100);
    mouse.MouseMove(centre + wxPoint(1, 1));
    EXPECT_TRUE(ui::PumpUntil([ok] { return ok->IsHovered(); }));
    ui::Screenshot("skinned-dialog-hover");
    mouse.MouseDblClick();
    mouse.MouseMove(centre);
    EXPECT_TRUE(ui::PumpUntil([&clicks] { return clicks == 2; }));
    // Disabled while pointed at: the hover goes.
    ok->Enable(false);
    EXPECT_FALSE(ok->IsHovered());
    ok->Enable(true);

    // The check button stays pressed while ticked.
    auto* check = dynamic_cast<CSkinButton*>(dialog->FindWindow(500));
    ASSERT_NE(nullptr, check);
    EXPECT_EQ(CSkinButton::CHECK, check->GetMode());
    const wxPoint at = check->GetScreenRect().GetPosition() + check->GetSize() / 2;
    ui::Pump(600);
    mouse.MouseMove(at);
    ui::Pump(60);
    mouse.MouseClick();
    mouse.MouseMove(at + wxPoint(1, 0));
    EXPECT_TRUE(ui::PumpUntil([check] { return check->GetCheck(); }));
    EXPECT_TRUE(check->IsPressedLook());
    dialog->Destroy();

    // Twenty-five marks give twenty picture buttons.
    auto* many = new TestDialog(run.App().GetMainFrame(), 22);
    many->InitDialog();
    EXPECT_EQ(20, many->SkinnedButtonCount());
    EXPECT_NE(nullptr, dynamic_cast<wxButton*>(many->FindWindow(600 + 21)));
    many->Destroy();
    ui::Pump(100);
    SetSkinIconLoader(nullptr);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ClassicBars, WithoutThePropertyPaletteTheFormatBarSetsTheTextFontAndSize)
{
    CMainFrame* main = run.App().GetMainFrame();
    EXPECT_EQ(nullptr, main->GetPropertyPalette());
    CFormatToolBar* format = main->GetFormatBar();
    ASSERT_NE(nullptr, format);
    EXPECT_FALSE(format->FontCombo()->IsEnabled());

    CDrawView* view = NewDrawing();
    ASSERT_NE(nullptr, view);
    wxCommandEvent textTool(wxEVT_MENU, WxCommand(ID_TOOL_TEXT));
    view->GetFrame()->GetEventHandler()->ProcessEvent(textTool);
    wxUIActionSimulator mouse;
    POINT p{200, 200};
    view->DocToClientPoint(p, FALSE);
    const wxPoint at = view->GetCanvas()->ClientToScreen(wxPoint(p.x, p.y));
    mouse.MouseMove(at);
    ui::Pump(60);
    mouse.MouseClick();
    mouse.MouseMove(at + wxPoint(1, 0));
    ASSERT_TRUE(ui::PumpUntil([format] { return format->GetTarget() != nullptr; }));
    EXPECT_TRUE(format->SizeCombo()->IsEnabled());
    CDrawText* text = format->GetTarget();
    const size_t records = view->GetUndo().GetOps().size();

    // A size typed and confirmed with Enter; a size out of range refused with its message.
    format->SizeCombo()->SetFocus();
    format->SizeCombo()->SelectAll();
    ui::Pump(100);
    mouse.Text("20");
    mouse.Char(WXK_RETURN);
    ui::Pump(200);
    CFlashStyle style;
    text->GetStyle(&style);
    EXPECT_EQ(20, style.m_nTextSize);
    ASSERT_EQ(records + 1, view->GetUndo().GetOps().size());
    EXPECT_EQ(UNDO_TEXT_FORMAT, view->GetUndo().GetOps().back()->code);
    format->SizeCombo()->SelectAll();
    mouse.Text("1");
    mouse.Char(WXK_RETURN);
    EXPECT_TRUE(ui::PumpUntil([this] { return !boxes.messages.empty(); }));
    EXPECT_EQ("La taille doit être comprise entre 2 et 1000 points.", boxes.messages.front());
    EXPECT_EQ("20", format->SizeCombo()->GetValue()) << "the last valid size comes back";

    // A face chosen from the list.
    ASSERT_TRUE(format->FontCombo()->SetStringSelection("DejaVu Sans"));
    wxCommandEvent chosen(wxEVT_COMBOBOX, IDC_FORMAT_FONT);
    chosen.SetEventObject(format->FontCombo());
    format->FontCombo()->GetEventHandler()->ProcessEvent(chosen);
    text->GetStyle(&style);
    EXPECT_EQ("DejaVu Sans", style.m_strFont);
    ui::Pump(200);
    ui::Screenshot("format-bar");
}

TEST_F(ClassicBars, TheDrawingsBottomBarNamesTheCurrentPage)
{
    CDrawView* view = NewDrawing();
    ASSERT_NE(nullptr, view);
    view->SetPaper(1005, 1); // a card folded once, printed on both sides: three pages
    wxWindow* frame = view->GetFrame();
    const auto* label = dynamic_cast<wxStaticText*>(frame->FindWindow(IDC_SPLIT_BAR_PAGE));
    ASSERT_NE(nullptr, label);
    ui::Pump(200);
    EXPECT_EQ("Page 1", label->GetLabel().utf8_string());
    for (const auto& [command, shown] : std::vector<std::pair<int, const char*>>{
             {ID_PAGE_2, "Page 2"}, {ID_PAGE_3, "Page 3"}, {ID_PAGE_1, "Page 1"}}) {
        wxCommandEvent page(wxEVT_MENU, WxViewCommand(command));
        frame->GetEventHandler()->ProcessEvent(page);
        ui::Pump(100);
        EXPECT_EQ(shown, label->GetLabel().utf8_string()) << command;
        if (command == ID_PAGE_3)
            ui::Screenshot("classic-bar-page-3");
    }
    // Undoing the page change goes back to the page before, and so does the bar.
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    frame->GetEventHandler()->ProcessEvent(undo);
    ui::Pump(100);
    EXPECT_EQ(2, view->m_nCurrentPage);
    EXPECT_EQ("Page 3", label->GetLabel().utf8_string());
}
