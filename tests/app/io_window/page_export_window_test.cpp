// The pages of a drawing leaving the program from its File menu: as JPEG files in a folder the
// user picks, and as JPEG attachments handed to the mail program with the chosen recipients.
#include "addressbook/address_book.h"
#include "addressbook/contact.h"
#include "addressbook/contact_mail.h"
#include "addressbook/dialogs/recipients_dialog.h"
#include "app/command_ids.h"
#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/page_export_commands.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/settings/settings_store.h"
#include "resources/file_ids.h"
#include "support/application_run.h"
#include "support/ui_driver.h"
#include "support/temp_folder.h"
#include "ui/file_dialog/preview_file_dialog.h"
#include "view/core/page_export.h"
#include "view/core/view_fixtures.h"
#include "view/draw_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <wx/generic/filectrlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace {

// Answers every modal dialog through the test's function (OK when it has none) and keeps the
// message boxes' texts.
class DialogAnswers : public wxModalDialogHook {
public:
    DialogAnswers() { Register(); }
    ~DialogAnswers() override { Unregister(); }
    std::function<int(wxDialog*)> answer;
    std::vector<std::string> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            messages.push_back(box->GetMessage().utf8_string());
        return answer ? answer(dialog) : wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// A new drawing of two A4 pages, a coloured box on each.
CDrawView* TwoPageDrawing(ApplicationRun& run)
{
    CDrawDocument* doc = run.App().NewDrawing();
    if (!doc)
        return nullptr;
    CDrawDoc& drawing = doc->Doc();
    MakeA4Pages(drawing.GetPaper(), 2);
    AddBox(drawing, CRect(100, 100, 500, 400), 0, RGB(200, 30, 30));
    AddBox(drawing, CRect(300, 600, 700, 1000), 1, RGB(30, 60, 200));
    auto* view = dynamic_cast<CDrawView*>(doc->GetFirstView());
    if (view)
        view->OnUpdate(nullptr, nullptr);
    return view;
}

void RunMenu(CDrawView* view, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    view->GetFrame()->GetEventHandler()->ProcessEvent(command);
}

// The JPEG's pixels against the page as the view renders it: JPEG changes a few levels
// here and there, never the picture.
void ExpectJpegOfPage(const std::string& path, CDrawView* view, int page)
{
    CDibBitmap jpeg;
    ASSERT_TRUE(jpeg.LoadFromFile(path, 24)) << path;
    const SIZE size = view->GetPageSizeOf(page);
    std::unique_ptr<CDibBitmap> painted = view->RenderPage(size.cx, size.cy, page);
    ASSERT_NE(painted, nullptr);
    ASSERT_EQ(jpeg.GetWidth(), painted->GetWidth());
    ASSERT_EQ(jpeg.GetHeight(), painted->GetHeight());
    double total = 0;
    int samples = 0;
    for (int y = 0; y < size.cy; y += 7)
        for (int x = 0; x < size.cx; x += 7) {
            const COLORREF a = jpeg.GetPixelColor(x, y), b = painted->GetPixelColor(x, y);
            total += std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                     std::abs(GetBValue(a) - GetBValue(b));
            ++samples;
        }
    EXPECT_LT(total / samples, 3.0) << path;
}

} // namespace

TEST(PageExportWindow, ExportWritesEveryPageAfterConfirmingTheFilesItReplaces)
{
    UserFolders user;
    TempFolder out;
    // An older export of the same name: its second page is confirmed before it is replaced.
    TempFolder::Write(out.File("voeux-p1.jpg"), "older");
    DialogAnswers dialogs;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CDrawView* view = TwoPageDrawing(run);
    ASSERT_NE(view, nullptr);
    wxMenuBar* menus = static_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
    ASSERT_NE(menus->FindItem(WxCommand(ID_FILE_EXPORT_JPEG)), nullptr);
    ASSERT_NE(menus->FindItem(SendMailCommandId()), nullptr);

    int replaceAnswer = wxID_NO;
    dialogs.answer = [&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<CPreviewFileDialog*>(dialog)) {
            files->GetFileCtrl()->SetDirectory(wxString::FromUTF8(out.Path().string()));
            files->GetFileCtrl()->SetFilename("voeux.jpg");
            return wxID_OK;
        }
        return dynamic_cast<wxMessageDialog*>(dialog) ? replaceAnswer : wxID_OK;
    };
    // Refused: nothing is written, the older file stays.
    RunMenu(view, WxCommand(ID_FILE_EXPORT_JPEG));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("voeux-p1.jpg"), std::string::npos) << dialogs.messages[0];
    EXPECT_EQ(dialogs.messages[0].find("voeux-p0.jpg"), std::string::npos) << dialogs.messages[0];
    EXPECT_FALSE(std::filesystem::exists(out.File("voeux-p0.jpg")));
    EXPECT_EQ(TempFolder::Read(out.File("voeux-p1.jpg")), "older");

    replaceAnswer = wxID_YES;
    RunMenu(view, WxCommand(ID_FILE_EXPORT_JPEG));
    EXPECT_EQ(dialogs.messages.size(), 2u);
    ExpectJpegOfPage(out.File("voeux-p0.jpg"), view, 0);
    ExpectJpegOfPage(out.File("voeux-p1.jpg"), view, 1);
    // Written through temporary files that took the names: nothing else is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()), {}), 2);

    // A page that cannot be written is told by its name; the other is still written.
    std::filesystem::create_directory(out.File("fete-p0.jpg"));
    dialogs.answer = [&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<CPreviewFileDialog*>(dialog)) {
            files->GetFileCtrl()->SetFilename("fete.jpg");
            return wxID_OK;
        }
        return dynamic_cast<wxMessageDialog*>(dialog) ? wxID_YES : wxID_OK;
    };
    RunMenu(view, WxCommand(ID_FILE_EXPORT_JPEG));
    ASSERT_EQ(dialogs.messages.size(), 4u);
    EXPECT_NE(dialogs.messages[3].find("fete-p0.jpg"), std::string::npos) << dialogs.messages[3];
    EXPECT_EQ(dialogs.messages[3].find("fete-p1.jpg"), std::string::npos) << dialogs.messages[3];
    ExpectJpegOfPage(out.File("fete-p1.jpg"), view, 1);
    view->GetDrawDoc()->SetModifiedFlag(FALSE);
}

TEST(PageExportWindow, MailHandsThePagesAndTheAddressesToTheMailCommand)
{
    UserFolders user;
    TempFolder tools;
    // The stand-in mail program: each argument on a line of its own.
    const std::string record = tools.File("args.txt");
    const std::string script = tools.File("mailer.sh");
    TempFolder::Write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\n");
    ::chmod(script.c_str(), 0700);
    DialogAnswers dialogs;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    Settings().WriteProfileString(kMailCommandSection, kMailCommandKey, script);
    {
        CAddressBook book;
        ASSERT_TRUE(book.Open());
        for (const auto& [nom, mail] : std::vector<std::pair<std::string, std::string>>{
                 {"Arnaud", "arnaud@example.org"}, {"Bertin", ""}, {"Chauvet", "--attach"}}) {
            CContact c;
            c.SetNom(nom);
            c.SetMail(mail);
            c.SetDestinataire(1);
            ASSERT_TRUE(book.AddContact(&c));
        }
    }
    CDrawView* view = TwoPageDrawing(run);
    ASSERT_NE(view, nullptr);
    dialogs.answer = [](wxDialog* dialog) -> int {
        if (auto* chooser = dynamic_cast<CDlgRecipients*>(dialog)) {
            chooser->OnTickAll(true);
            chooser->CollectChecked();
        }
        return wxID_OK; // the save-or-send choice starts on sending
    };
    RunMenu(view, SendMailCommandId());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

    std::vector<std::string> args;
    {
        std::istringstream lines(TempFolder::Read(record));
        for (std::string line; std::getline(lines, line);)
            args.push_back(line);
    }
    // Two attachments named after the drawing, then the one address fit to be an argument.
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0], "--attach");
    EXPECT_EQ(args[2], "--attach");
    EXPECT_EQ(args[4], "arnaud@example.org");
    const std::string base = JpegBaseName(view->GetDrawDoc()->GetTitle());
    EXPECT_EQ(std::filesystem::path(args[1]).filename(), base + "-p0.jpg");
    EXPECT_EQ(std::filesystem::path(args[3]).filename(), base + "-p1.jpg");
    // They stay for the mail program to read, in the program's private folder.
    ExpectJpegOfPage(args[1], view, 0);
    ExpectJpegOfPage(args[3], view, 1);

    // Cancelled at the recipients: the pages made for it are gone again.
    std::filesystem::remove(record);
    dialogs.answer = [](wxDialog* dialog) -> int { return dynamic_cast<CDlgRecipients*>(dialog) ? wxID_CANCEL : wxID_OK; };
    RunMenu(view, SendMailCommandId());
    EXPECT_FALSE(std::filesystem::exists(record));
    std::size_t jpegs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(args[1]).parent_path().parent_path()))
        jpegs += entry.path().extension() == ".jpg";
    EXPECT_EQ(jpegs, 2u);
    view->GetDrawDoc()->SetModifiedFlag(FALSE);
}
