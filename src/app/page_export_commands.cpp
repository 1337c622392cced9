/*
 * Exports a drawing's pages as JPEG files or hands them to the mail program. Both menu commands
 * have the pages written by WritePageJpegs, which reports failures as indexes into the path list
 * it was given. Sending first checks that the address book opens, then lets the user turn the
 * command into a plain export. Otherwise the pages go into a new temporary folder and
 * SendFilesByMail asks for recipients and runs the mail command. Files that were not handed over
 * are removed.
 */
#include "app/page_export_commands.h"

#include "addressbook/address_book.h"
#include "addressbook/address_book_globals.h"
#include "addressbook/contact.h"
#include "addressbook/contact_mail.h"
#include "addressbook/dialogs/recipients_dialog.h"
#include "app/command_ids.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/save_or_send_dialog.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/mail/mail_message.h"
#include "platform/mail/mail_process.h"
#include "platform/paths/data_paths.h"
#include "platform/settings/settings_store.h"
#include "resources/file_ids.h"
#include "ui/file_dialog/preview_file_dialog.h"
#include "view/core/page_export.h"
#include "view/draw_view.h"

#include <filesystem>
#include <stdlib.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

constexpr const char* kJpegFilter = "JPEG (*.jpg)|*.jpg|";

// Lists bare file names, one per line, converted to code page 1252 for the message text. With only
// given, its values are indexes into paths: for /a/x.jpg and /a/y.jpg with only holding 1, the
// result is y.jpg. The indexes are not range checked.
std::string NameList(const std::vector<std::string>& paths, const std::vector<int>* only = nullptr)
{
    std::string list;
    auto add = [&](const std::string& path) {
        list += (list.empty() ? "" : "\n") + Utf8ToCp1252(std::filesystem::path(path).filename().string());
    };
    if (only)
        for (int i : *only)
            add(paths[static_cast<std::size_t>(i)]);
    else
        for (const std::string& p : paths)
            add(p);
    return list;
}

// The text is put in by plain replacement of the first %s, so a percent sign in a file name is
// never read as a format. A string without the placeholder comes back unchanged.
std::string WithText(UINT id, const std::string& text)
{
    std::string message = LoadResString(id);
    if (const std::size_t at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, text);
    return message;
}

// The error_code overload keeps a file that is missing or cannot be removed from throwing; the
// loop goes on with the next one.
void RemoveFiles(const std::vector<std::string>& paths)
{
    std::error_code ec;
    for (const std::string& p : paths)
        std::filesystem::remove(p, ec);
}

// A new folder of its own inside the program's temporary folder, so that the pages keep the
// drawing's names without meeting the files of another mail.
std::string NewMailFolder()
{
    // mkdtemp replaces the six X characters in place and creates the folder, so it needs the
    // string's own writable buffer, and pattern then holds the real name.
    std::string pattern = (std::filesystem::path(GetProgramTempFolder()) / "mail-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

// The mail addresses of the chosen contacts, in the chooser's order; contacts without one
// are left out.
std::vector<std::string> AddressesOf(const std::vector<LONG>& refs)
{
    std::vector<std::string> addresses;
    CAddressBook book;
    if (!book.Open())
        return addresses;
    // A reference that yields no contact is skipped too, so the result may be shorter than refs or
    // empty.
    for (LONG ref : refs)
        if (std::unique_ptr<CContact> contact = book.QueryRef(ref))
            if (const std::string mail = contact->GetMail(); !mail.empty())
                addresses.push_back(Cp1252ToUtf8(mail));
    book.Close();
    return addresses;
}

// Handed to RunMailCommand as its waiting callback. Pending is asked before each Dispatch because
// Dispatch would block on an empty queue.
void PumpWhileWaiting()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        while (loop->Pending())
            loop->Dispatch();
}

} // namespace

// The framework's number (57612) lies outside the ids wx takes: the menu names it instead.
int SendMailCommandId() { return wxXmlResource::GetXRCID("ID_FILE_SEND_MAIL"); }

void BindPageExportCommands(CDrawView* view)
{
    view->Bind(wxEVT_MENU, [view](wxCommandEvent&) { OnFileExportJpeg(*view); }, WxCommand(ID_FILE_EXPORT_JPEG));
    view->Bind(wxEVT_MENU, [view](wxCommandEvent&) { OnFileSendMail(*view); }, SendMailCommandId());
}

void OnFileExportJpeg(CDrawView& view)
{
    CDrawDoc* doc = view.GetDrawDoc();
    if (!doc)
        return;
    // A drawing without pages ends here, before any dialog opens.
    const int pages = doc->GetPaper().GetPageCount();
    if (pages <= 0)
        return;
    std::string chosen;
    // The dialog does not confirm the name typed: the files written are named from it and
    // are confirmed below, by their real names.
    if (!ChooseFileToSave(kJpegFilter, JpegBaseName(doc->GetTitle()) + ".jpg", "jpg", chosen,
                          view.GetFrame(), 0))
        return;
    const std::vector<std::string> paths = PageExportPaths(chosen, pages);
    std::vector<std::string> existing;
    for (const std::string& p : paths)
        if (std::filesystem::exists(p))
            existing.push_back(p);
    // One question covers all files that would be overwritten; any answer but Yes leaves before
    // the first page is written.
    if (!existing.empty() &&
        AfxMessageBox(WithText(IDS_FILE_REPLACE, NameList(existing)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const std::vector<int> failed = WritePageJpegs(view, paths);
    if (!failed.empty())
        AfxMessageBox(WithText(IDS_EXPORT_FAILED, NameList(paths, &failed)), MB_OK | MB_ICONEXCLAMATION);
}

void OnFileSendMail(CDrawView& view)
{
    CDrawDoc* doc = view.GetDrawDoc();
    if (!doc)
        return;
    // Without the address book there is nobody to send to: nothing is asked, nothing made.
    {
        // This book lives only for the check, closed before the dialogs open; AddressesOf opens
        // its own later.
        CAddressBook book;
        // The flag is set anew on each call and is shared: the print commands read it before they
        // try the book.
        g_bAddressBookUnavailable = book.Open() ? 0 : 1;
        if (g_bAddressBookUnavailable)
            return;
        book.Close();
    }
    CDlgSaveOrSend choice(view.GetFrame());
    choice.m_bExport = true;
    if (choice.DoModal() != wxID_OK)
        return;
    // Choice 1 means saving to files, so the export command takes over with its own file dialog
    // and no mail folder is made.
    if (choice.m_nChoice == 1) {
        OnFileExportJpeg(view);
        return;
    }

    const std::string folder = NewMailFolder();
    if (folder.empty()) {
        AfxMessageBox(IDS_MAIL_FOLDER_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::vector<std::string> paths;
    for (const std::string& name : PageJpegNames(JpegBaseName(doc->GetTitle()), doc->GetPaper().GetPageCount()))
        paths.push_back((std::filesystem::path(folder) / name).string());
    const std::vector<int> failed = WritePageJpegs(view, paths);
    std::vector<std::string> written;
    if (!failed.empty()) {
        // A page that could not be written is told and not sent; the others still go.
        AfxMessageBox(WithText(IDS_EXPORT_FAILED, NameList(paths, &failed)), MB_OK | MB_ICONEXCLAMATION);
        // Keeps the pages whose index is not in failed: of three pages with failed holding 1,
        // pages 0 and 2 are sent.
        for (int i = 0; i < static_cast<int>(paths.size()); ++i)
            if (std::find(failed.begin(), failed.end(), i) == failed.end())
                written.push_back(paths[static_cast<std::size_t>(i)]);
    } else {
        written = paths;
    }
    // Cleanup goes over paths rather than written, so that anything left by a failed page goes
    // too. The files must go first, since remove takes only an empty folder. SendFilesByMail may
    // already have deleted some; removing them again does no harm.
    if (written.empty() || !SendFilesByMail(written, true)) {
        RemoveFiles(paths);
        std::error_code ec;
        std::filesystem::remove(folder, ec);
    }
}

bool SendFilesByMail(const std::vector<std::string>& paths, bool removeUnsent)
{
    // Returns false itself, so each unsuccessful exit can clean up and report in one statement.
    const auto giveUp = [&] {
        if (removeUnsent)
            RemoveFiles(paths);
        return false;
    };
    CDlgRecipients chooser(TheApp().GetMainFrame(), true, TheApp().GetOpenDocSet().GetRecipientRefs());
    if (chooser.ShowModal() != wxID_OK)
        return giveUp();
    CMailMessage message;
    message.attachments = paths;
    // Without checked references the recipient list stays empty and the message is still handed
    // over.
    if (chooser.m_pCheckedRefs)
        message.recipients = AddressesOf(*chooser.m_pCheckedRefs);

    const std::string configured = Settings().GetProfileString(kMailCommandSection, kMailCommandKey, "");
    MailRunResult result;
    {
        // The program's windows wait while the mail program takes the message.
        wxWindowDisabler disabled;
        // The block ends right after the run, so the windows are enabled again before the main
        // frame is raised or a message box appears.
        result = RunMailCommand(MailHandOverCommand(configured, message), PumpWhileWaiting);
    }
    if (CMainFrame* main = TheApp().GetMainFrame())
        main->Raise();
    // Two results count as not handed over, each with its own message; any other leaves the files
    // in place.
    if (result == MAIL_NO_PROGRAM) {
        AfxMessageBox(IDS_MAIL_NO_PROGRAM, MB_OK | MB_ICONEXCLAMATION);
        return giveUp();
    }
    if (result == MAIL_REFUSED) {
        AfxMessageBox(IDS_MAIL_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return giveUp();
    }
    return true;
}
