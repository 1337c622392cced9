#include "addressbook/dialogs/addressbook_windows.h"

#include "addressbook/address_book.h"
#include "addressbook/address_book_globals.h"
#include "addressbook/contact_dates.h"
#include "addressbook/date_reminders.h"
#include "addressbook/dialogs/address_book_dialog.h"
#include "addressbook/dialogs/recipients_dialog.h"
#include "addressbook/dialogs/reminders_dialog.h"
#include "addressbook/dialogs/sender_dialog.h"
#include "app/core/app_settings.h"
#include "view/core/open_doc_set.h"

void RunAddressBookDialog(wxWindow* parent, bool hideSenderCard)
{
    CDlgAddressBook dialog(parent);
    dialog.m_bHideSenderCard = hideSenderCard;
    dialog.ShowModal();
}

void RunSenderCardDialog(wxWindow* parent, bool hideAddressBook)
{
    CDlgSender dialog(parent);
    dialog.m_bHideAddressBook = hideAddressBook;
    dialog.ShowModal();
}

void RunRemindersDialog(wxWindow* parent)
{
    CDlgReminders dialog(parent);
    dialog.ShowModal();
}

bool ShowRemindersAtStart(wxWindow* parent)
{
    if (!g_bReminderAtStart)
        return false;
    {
        CAddressBook book;
        g_bAddressBookUnavailable = book.Open() ? 0 : 1;
        if (g_bAddressBookUnavailable)
            return false;
        const ReminderWindow window = MakeReminderWindow(CurrentDateTime(), g_nReminderDays);
        if (!HasEventWithin(book, REMINDER_BIRTHDAYS, window) && !HasEventWithin(book, REMINDER_NAME_DAYS, window))
            return false;
    }
    RunRemindersDialog(parent);
    return true;
}

bool ChooseRecipients(wxWindow* parent, bool mailMode, COpenDocSet& documents)
{
    CDlgRecipients dialog(parent, mailMode, documents.GetRecipientRefs());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    if (dialog.m_pCheckedRefs)
        documents.SetRecipientRefs(std::move(dialog.m_pCheckedRefs));
    else
        documents.DeleteRecipientRefs();
    return true;
}
