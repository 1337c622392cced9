// The open dialog with its preview, reached from the File menu as the user reaches it.
#include "app/command_ids.h"
#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/wx_resources.h"
#include "document/draw_image.h"
#include "document/draw_rect.h"
#include "document/style/draw_effect.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "support/application_run.h"
#include "support/ui_driver.h"
#include "support/picture_files.h"
#include "ui/file_dialog/preview_file_dialog.h"

#include <gtest/gtest.h>

#include <wx/generic/filectrlg.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

namespace {

// Shows the open dialog, moves it to the folder, clicks the file's line in the list, waits
// for the preview and answers OK (or Cancel) as the dialog stands then.
class OpenDialogDriver : public wxModalDialogHook {
public:
    OpenDialogDriver(std::string folder, std::string file) : m_folder(std::move(folder)), m_file(std::move(file))
    {
        // The hook sees dialogs from here until the destructor, so the driver has to exist before
        // the command that opens the dialog is sent.
        Register();
    }
    ~OpenDialogDriver() override { Unregister(); }
    bool seen = false;
    std::string previewPath;
    // Stays invalid when there is no thumbnail, so the colour comparison in the test then fails.
    COLORREF previewCentre = CLR_INVALID;
    int answer = wxID_OK;

protected:
    // wxWidgets calls this before a dialog's modal loop. Returning anything but wxID_NONE becomes
    // the result of ShowModal and the loop never runs, so all the user's actions must happen in
    // here.
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<CPreviewFileDialog*>(dialog);
        if (!files)
            return wxID_OK;
        seen = true;
        EXPECT_EQ(CPreviewFileDialog::Running(), files);
        // Shown by hand, since the modal loop will not do it; the list needs a real place on the
        // screen for the mouse to reach it.
        dialog->Show();
        files->GetFileCtrl()->SetDirectory(wxString::FromUTF8(m_folder));
        ui::Pump(300);
        wxFileListCtrl* list = files->GetFileCtrl()->GetFileList();
        const long item = list->FindItem(-1, wxString::FromUTF8(m_file));
        // This check does not end the function, so the item is tested again before its rectangle
        // is asked for.
        EXPECT_GE(item, 0);
        wxRect rect;
        if (item >= 0 && list->GetItemRect(item, rect)) {
            wxUIActionSimulator sim;
            sim.MouseMove(list->ClientToScreen(rect.GetPosition() + wxPoint(8, rect.height / 2)));
            ui::Pump(100);
            sim.MouseClick();
            ui::Pump(100);
            // The click may reach the display only with the simulator's next event, so the pointer
            // moves on by one pixel.
            sim.MouseMove(list->ClientToScreen(rect.GetPosition() + wxPoint(9, rect.height / 2)));
            // The preview follows the selection with a delay; waiting for the file's name in its
            // path keeps the reading below from catching an earlier state.
            ui::PumpUntil([&] { return files->GetPreview()->GetPath().find(m_file) != std::string::npos; });
        }
        ui::Pump(300);
        previewPath = files->GetPreview()->GetPath();
        if (const CDibBitmap* thumb = files->GetPreview()->GetThumbnail())
            previewCentre = thumb->GetPixelColor(thumb->GetWidth() / 2, thumb->GetHeight() / 2);
        ui::Screenshot("file-dialog-" + m_file);
        // Undoes the Show() above, as no modal loop will close the dialog.
        dialog->Hide();
        return answer;
    }
    void Exit(wxDialog*) override {}

private:
    std::string m_folder;
    std::string m_file;
};

} // namespace

TEST(FileDialogWindow, OpenPictureShowsThePreviewAndOpensTheChosenFile)
{
    UserFolders user;
    TempFolder pictures;
    // A second picture in another colour, so that previewing the wrong file shows in both the path
    // and the colour.
    WriteSolidPng(pictures, "ciel.png", 60, 40, RGB(30, 90, 220));
    const std::string sea = WriteSolidPng(pictures, "mer.png", 60, 40, RGB(20, 160, 60));
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CMainFrame* frame = run.App().GetMainFrame();
    ASSERT_NE(frame->GetMenuBar()->FindItem(WxCommand(33432)), nullptr);

    OpenDialogDriver driver(pictures.Path().string(), "mer.png");
    wxCommandEvent open(wxEVT_MENU, WxCommand(33432));
    frame->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(driver.seen);
    EXPECT_EQ(driver.previewPath, sea);
    EXPECT_EQ(driver.previewCentre, RGB(20, 160, 60));
    // The running dialog is known only while it lasts; the driver found it set during the call.
    EXPECT_EQ(CPreviewFileDialog::Running(), nullptr);
    // The chosen picture became a drawing.
    ASSERT_EQ(run.App().GetOpenDocuments().size(), 1u);
    CDrawDocument* doc = run.App().GetOpenDocuments()[0];
    EXPECT_EQ(doc->Doc().GetPathName(), sea);
    // Clears the modified state so that closing the program has no changes to ask about.
    doc->Modify(false);
}

TEST(FileDialogWindow, OpenShowsTheFirstPageOfTheSelectedDrawing)
{
    UserFolders user;
    TempFolder drawings;
    const std::string card = drawings.File("carte.tsl");
    {
        // The document lives only in this block: the program started afterwards knows the drawing
        // from its file alone.
        CDrawDoc doc;
        doc.OnNewDocument();
        // The box has to cover the middle of the page, where the driver reads the preview's
        // colour.
        auto* box = doc.Add(std::make_unique<CDrawRect>(CRect(0, 0, 2000, 2000)), 0);
        box->CreateShape(3);
        // A solid fill without shadow leaves one exact colour to compare.
        box->GetEffect()->m_nFillType = FILL_SOLID;
        box->GetEffect()->m_crFill1 = RGB(200, 40, 160);
        box->GetEffect()->m_nShadowDistance = 0;
        ASSERT_TRUE(doc.OnSaveDocument(card));
    }
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    OpenDialogDriver driver(drawings.Path().string(), "carte.tsl");
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    run.App().GetMainFrame()->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(driver.seen);
    EXPECT_EQ(driver.previewPath, card);
    EXPECT_EQ(driver.previewCentre, RGB(200, 40, 160));
    ASSERT_EQ(run.App().GetOpenDocuments().size(), 1u);
    EXPECT_EQ(run.App().GetOpenDocuments()[0]->Doc().GetPathName(), card);
}
