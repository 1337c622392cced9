/*
 * Connects the drawing view's print commands and the printing windows to the application. One host
 * object answers the printing code's requests for the main frame, the open documents and the
 * message pump. Before merged printing it also settles the sender card and the recipients, asking
 * the user where something is lacking. Menu handlers forward to the printing functions, and update
 * handlers grey the commands out while a preview is shown.
 */
#include "app/print_commands.h"

#include "addressbook/address_book.h"
#include "addressbook/address_book_globals.h"
#include "addressbook/dialogs/addressbook_windows.h"
#include "app/main_app.h"
#include "platform/core/ui_services.h"
#include "resources/print_ids.h"
#include "app/main_frame.h"
#include "print/page_preview.h"
#include "print/print_host.h"
#include "print/view_print.h"
#include "view/draw_view.h"

namespace {

class CAppPrintHost : public IPrintHost {
public:
    COpenDocSet& GetOpenDocSet() override { return TheApp().GetOpenDocSet(); }
    wxFrame* GetMainFrame() override { return TheApp().GetMainFrame(); }
    wxWindow* GetDesk() override
    {
        CMainFrame* main = TheApp().GetMainFrame();
        return main ? main->GetClientWindow() : nullptr;
    }
    void SetPreviewMode(bool preview) override
    {
        if (CMainFrame* main = TheApp().GetMainFrame())
            main->SetPreviewMode(preview);
    }
    bool PumpPendingMessages() override
    {
        CMainFrame* main = TheApp().GetMainFrame();
        // Without a main frame there is nothing to pump and the answer is true.
        return !main || main->PumpPendingMessages();
    }
    bool SettleMergeContacts(CDrawView& view) override;
};

// Whether the address book holds a contact besides the sender card; false when it cannot open.
bool HasContacts()
{
    // When the book is already known to be unavailable, no attempt is made to open it.
    if (g_bAddressBookUnavailable)
        return false;
    CAddressBook book;
    if (!book.Open())
        return false;
    const bool any = book.QueryAllExceptSender("nom") != nullptr;
    book.Close();
    return any;
}

bool CAppPrintHost::SettleMergeContacts(CDrawView& view)
{
    BOOL recipient = FALSE, sender = FALSE;
    // When GetFieldUse returns false there is nothing to settle, and no question is asked.
    if (!view.GetFieldUse(recipient, sender))
        return true;
    CMainFrame* main = TheApp().GetMainFrame();
    // Asked only when the drawing uses sender fields and no sender card is set. Declining does not
    // stop the printing.
    if (sender && g_nSenderRef == 0 && AfxMessageBox(IDS_NO_SENDER_CARD, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        RunSenderCardDialog(main);
        TheApp().RefreshPreviewContacts();
    }
    bool contacts = HasContacts();
    if (!contacts && recipient && !g_bAddressBookUnavailable &&
        AfxMessageBox(IDS_NO_RECIPIENT_CONTACTS, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        RunAddressBookDialog(main);
        TheApp().RefreshPreviewContacts();
        // Counted again because the user may have closed the address book without adding anyone;
        // the chooser opens only if there is now someone to choose.
        contacts = HasContacts();
    }
    // The recipients to print for; cancelling keeps the previous ones and opens no preview.
    if (recipient && contacts)
        return ChooseRecipients(main, false, TheApp().GetOpenDocSet());
    return true;
}

} // namespace

void BindPrintCommands(CDrawView* view)
{
    view->Bind(wxEVT_MENU, [view](wxCommandEvent&) { OnFilePrint(*view); }, wxID_PRINT);
    view->Bind(wxEVT_MENU, [view](wxCommandEvent&) { OnFilePrintPreview(*view); }, wxID_PREVIEW);
    view->Bind(wxEVT_MENU, [view](wxCommandEvent&) { OnFilePrintSetup(*view); }, wxID_PRINT_SETUP);
    // A page-picture drawing has no preview and no page setup; nothing prints while a preview
    // is shown but from the preview itself.
    view->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(!CPagePreviewView::Current()); }, wxID_PRINT);
    // Both commands share one rule; each id gets its own binding, with the view captured to read
    // its page picture.
    for (const int id : {wxID_PREVIEW, wxID_PRINT_SETUP})
        view->Bind(wxEVT_UPDATE_UI, [view](wxUpdateUIEvent& e) {
            e.Enable(!view->m_pPagePicture && !CPagePreviewView::Current());
        }, id);
}

void InstallPrintHost()
{
    // Static, so the pointer handed over stays valid until the program exits.
    static CAppPrintHost host;
    SetPrintHost(&host);
}

void EndPreviewBeforeClosing(wxFrame* main)
{
    main->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
        if (CPagePreviewView* preview = CPagePreviewView::Current())
            preview->ClosePreview();
        // Skip lets the frame's own close handling go on after the preview has ended.
        e.Skip();
    });
}
