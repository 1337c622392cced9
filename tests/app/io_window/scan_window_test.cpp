// Scanning from the program's menus and its scan tool, through SANE's test backend.
#include "app/command_ids.h"
#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/scan_dialog.h"
#include "document/draw_image.h"
#include "platform/scan/twain_module.h"
#include "resources/app_ids.h"
#include "resources/tool_ids.h"
#include "support/application_run.h"
#include "support/ui_driver.h"
#include "support/temp_folder.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

namespace {

// Answers the scan dialog: shown for a moment (and photographed once), its mode set to colour
// by the user's hand, then scanned or cancelled; message boxes are kept and answered OK.
class ScanDialogAnswer : public wxModalDialogHook {
public:
    ScanDialogAnswer() { Register(); }
    ~ScanDialogAnswer() override { Unregister(); }
    int answer = wxID_OK;
    int shown = 0;
    std::vector<std::string> messages;
    std::string shot;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(box->GetMessage().utf8_string());
            return wxID_OK;
        }
        auto* scan = dynamic_cast<CDlgScan*>(dialog);
        if (!scan)
            return wxID_OK;
        ++shown;
        scan->Show();
        ui::Pump(300);
        wxChoice* modes = scan->GetModes();
        modes->SetFocus();
        modes->SetSelection(modes->FindString("Couleur"));
        ui::Pump(100);
        if (!shot.empty())
            ui::Screenshot(shot);
        scan->Hide();
        return answer;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

namespace {

// SANE's test backend alone. SANE reads the configuration folder's name once per process, so
// one folder serves every run of the program in this test process.
struct SaneTestConfig {
    SaneTestConfig()
    {
        static TempFolder folder;
        TempFolder::Write(folder.File("dll.conf"), "test\n");
        setenv("SANE_CONFIG_DIR", folder.Path().c_str(), 1);
    }
};

struct ScanProgram {
    SaneTestConfig sane;
    UserFolders user;
    ScanDialogAnswer dialogs;
    ApplicationRun run{{"-nosplash"}};
};

CDrawView* NewDrawingView(ApplicationRun& run)
{
    CDrawDocument* doc = run.App().NewDrawing();
    auto* view = doc ? dynamic_cast<CDrawView*>(doc->GetFirstView()) : nullptr;
    if (view)
        ui::PumpUntil([view] { return view->GetCanvas()->IsShownOnScreen() && view->GetCanvas()->GetClientSize().x > 200; });
    ui::Pump(300);
    return view;
}

std::vector<CDrawImage*> Pictures(CDrawView* view)
{
    std::vector<CDrawImage*> pictures;
    const CDrawObjList& objects = view->GetDrawDoc()->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (CDrawObj* obj = objects.GetNext(pos); obj->IsImage())
            pictures.push_back(static_cast<CDrawImage*>(obj));
    return pictures;
}

void Command(wxWindow* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, WxCommand(id));
    frame->GetEventHandler()->ProcessEvent(command);
}

// A click on the page at a point in document units, as the user clicks.
void ClickPage(CDrawView* view, POINT at)
{
    view->DocToClientPoint(at, FALSE);
    const wxPoint screen = view->GetCanvas()->ClientToScreen(wxPoint(at.x, at.y));
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    ui::Pump(100);
    sim.MouseClick();
    ui::Pump(50);
    // The simulator's last event reaches the display with the next one.
    sim.MouseMove(screen + wxPoint(1, 0));
    ui::PumpUntil([view] { return !view->HasCapture(); });
}

} // namespace

TEST(ScanWindow, TheAcquireCommandPlacesTheScannedPictureInTheDrawing)
{
    ScanProgram program;
    ASSERT_TRUE(program.run.Started());
    CDrawView* view = NewDrawingView(program.run);
    ASSERT_NE(view, nullptr);
    CMainFrame* main = program.run.App().GetMainFrame();
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame->GetMenuBar()->FindItem(WxCommand(ID_TWAIN_ACQUIRE)), nullptr);
    ASSERT_NE(frame->GetMenuBar()->FindItem(WxCommand(ID_SELECT_TWAIN_SOURCE)), nullptr);

    program.dialogs.shot = "scan-dialog";
    Command(main, ID_TWAIN_ACQUIRE);
    EXPECT_EQ(program.dialogs.shown, 1);
    ASSERT_TRUE(ui::PumpUntil([&] { return !Pictures(view).empty(); }, 20000));
    ui::Pump(200);
    const std::vector<CDrawImage*> pictures = Pictures(view);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0]->HasPicture());
    EXPECT_TRUE(pictures[0]->IsRasterPicture());
    EXPECT_GT(pictures[0]->GetFrameSize().cx, 20);
    EXPECT_TRUE(view->IsSelected(pictures[0]));
    EXPECT_TRUE(main->IsEnabled());
    EXPECT_TRUE(program.dialogs.messages.empty()) << program.dialogs.messages.front();
    ui::Screenshot("scan-placed");
    // One undo takes the picture away again.
    ASSERT_TRUE(view->GetUndo().CanUndo());
    view->Undo();
    EXPECT_TRUE(Pictures(view).empty());
    view->GetDrawDoc()->SetModifiedFlag(FALSE);
}

TEST(ScanWindow, TheScanToolFillsItsFrameOrTakesItAwayWhenTheDialogIsClosed)
{
    ScanProgram program;
    ASSERT_TRUE(program.run.Started());
    CDrawView* view = NewDrawingView(program.run);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());

    // Closed without scanning: the frame placed for the picture goes again.
    program.dialogs.answer = wxID_CANCEL;
    Command(frame, 33090);
    ClickPage(view, CPoint(200, 200));
    EXPECT_EQ(program.dialogs.shown, 1);
    ui::Pump(300);
    EXPECT_TRUE(Pictures(view).empty());
    EXPECT_FALSE(view->GetUndo().CanUndo());
    ASSERT_EQ(program.dialogs.messages.size(), 1u);
    EXPECT_NE(program.dialogs.messages[0].find("sans image"), std::string::npos) << program.dialogs.messages[0];
    program.dialogs.messages.clear();

    program.dialogs.answer = wxID_OK;
    Command(frame, 33090);
    ClickPage(view, CPoint(300, 250));
    EXPECT_EQ(program.dialogs.shown, 2);
    ASSERT_TRUE(ui::PumpUntil([&] { return !Pictures(view).empty() && Pictures(view)[0]->HasPicture(); }, 20000));
    const std::vector<CDrawImage*> pictures = Pictures(view);
    ASSERT_EQ(pictures.size(), 1u);
    const CPoint* corners = pictures[0]->GetFrame();
    EXPECT_NEAR(corners[0].x, 300, 2); // the frame stayed where it was placed
    EXPECT_GT(pictures[0]->GetFrameSize().cx, 100);
    ASSERT_EQ(view->GetUndo().GetOps().size(), 1u);
    EXPECT_TRUE(program.dialogs.messages.empty()) << program.dialogs.messages.front();
    view->GetDrawDoc()->SetModifiedFlag(FALSE);
}
