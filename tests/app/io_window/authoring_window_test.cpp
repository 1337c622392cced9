// The authoring commands from the drawing window's menu: each asks for its file (or, for
// pictures, the kind of file and the database number) and stops when that is cancelled,
// leaving no database open between commands.
#include "app/command_ids.h"
#include "app/draw_document.h"
#include "app/main_app.h"
#include "support/application_run.h"
#include "support/ui_driver.h"
#include "ui/file_dialog/preview_file_dialog.h"
#include "view/draw_view.h"

#include <gtest/gtest.h>

#include <wx/generic/filectrlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/textdlg.h>

namespace {

class CancelEveryDialog : public wxModalDialogHook {
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }
    std::vector<std::string> asked; // "file:<filter>" or the dialog's kind

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* files = dynamic_cast<CPreviewFileDialog*>(dialog))
            asked.push_back("file:" + files->GetFileCtrl()->GetWildcard().utf8_string());
        else if (dynamic_cast<wxTextEntryDialog*>(dialog))
            asked.push_back("extension");
        else
            asked.push_back("other");
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST(AuthoringWindow, EachImportAsksForItsInputAndStopsWhenCancelled)
{
    UserFolders user;
    CancelEveryDialog dialogs;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CDrawDocument* doc = run.App().NewDrawing();
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CDrawView*>(doc->GetFirstView());
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ui::Pump(200);
    dialogs.asked.clear();
    for (int id : {32902, 33038, 32950, 32902, 32891, 32911}) {
        ASSERT_NE(frame->GetMenuBar()->FindItem(WxCommand(id)), nullptr) << id;
        wxCommandEvent command(wxEVT_MENU, WxCommand(id));
        frame->GetEventHandler()->ProcessEvent(command);
    }
    const std::string csv = "file:Fichier CVS Excel (*.csv)|*.csv";
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{csv, csv, csv, csv, "extension", "extension"}));
}
