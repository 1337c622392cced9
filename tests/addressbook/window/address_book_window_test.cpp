// The address book's windows in the running program: reached from the main frame's commands,
// driven with simulated mouse and keys while their modal loops run.
#include "addressbook/address_book.h"
#include "addressbook/address_book_globals.h"
#include "addressbook/contact_dates.h"
#include "addressbook/contact_mail.h"
#include "addressbook/dialogs/address_book_dialog.h"
#include "addressbook/dialogs/addressbook_windows.h"
#include "addressbook/dialogs/contact_sheet_dialog.h"
#include "addressbook/dialogs/date_picker_locale.h"
#include "addressbook/dialogs/dialog_support.h"
#include "addressbook/dialogs/picture_box.h"
#include "app/wx_text.h"
#include "addressbook/dialogs/recipients_dialog.h"
#include "addressbook/dialogs/reminders_dialog.h"
#include "addressbook/wab_import.h"
#include "app/core/app_settings.h"
#include "resources/addressbook_dialog_ids.h"
#include "resources/app_ids.h"
#include "resources/command_ids.h"
#include "support/application_run.h"
#include "support/ui_driver.h"

#include <clocale>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wizard.h>

namespace {

using ui::Click;
using ui::ModalDrivers;
using ui::Pump;
using ui::PumpUntil;
using ui::Screenshot;

// Types with simulated keys, which go to whichever window has the focus, so the focus is waited
// for first. Text already in the field is not cleared. A failed assertion leaves only this helper,
// and the calling test goes on.
void TypeInto(wxWindow* parent, int id, const char* text)
{
    wxWindow* field = parent->FindWindow(id);
    ASSERT_NE(field, nullptr) << id;
    Click(field);
    ASSERT_TRUE(PumpUntil([field] { return wxWindow::FindFocus() == field; })) << id;
    wxUIActionSimulator sim;
    sim.Text(text);
    Pump(120);
}

// ProcessEvent runs the command's handler before it returns, so a command that opens a modal
// dialog comes back only once that dialog is closed. The drivers for it must therefore be queued
// before this call.
void Menu(CMainApp& app, int command)
{
    wxCommandEvent e(wxEVT_MENU, WxCommand(command));
    app.GetMainFrame()->GetEventHandler()->ProcessEvent(e);
}

// Searches depth first, because the picture may sit several levels down inside a page. Gives the
// first box found, or null if there is none.
CPictureBox* PictureIn(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* box = dynamic_cast<CPictureBox*>(child))
            return box;
        if (CPictureBox* inner = PictureIn(child))
            return inner;
    }
    return nullptr;
}

// Null if the id is absent or belongs to another kind of control.
wxListCtrl* ListOf(wxWindow* dialog, int id) { return dynamic_cast<wxListCtrl*>(dialog->FindWindow(id)); }

// One run of the program serves every test: the toolkit keeps widgets of its own across runs
// in one process, which a second run would paint with. A birthday tomorrow is in the address
// book before the program starts, on the sender card, so that the lists of recipients do not
// show it.
class ProgramEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Made before the book is opened and the program started, and released in TearDown only
        // after the run has ended.
        m_user = std::make_unique<UserFolders>();
        {
            // The inner block closes this book before the program starts.
            CAddressBook book;
            ASSERT_TRUE(book.Open());
            CContact c;
            c.SetNom("Durand");
            c.SetPrenom("Paul");
            c.SetDestinataire(0);
            // m_dt counts days, so adding 1 moves to tomorrow even across a month or year end: 31
            // December gives 1 January. Only the month and day are used below, and 1980 is a leap
            // year, so 29 February is a valid birthday too.
            const COleDateTime tomorrow(CurrentDateTime().m_dt + 1);
            // The personal fields are edited in a copy, which has no effect on the contact until
            // SetPersonal puts it back.
            ContactPersonal p = c.GetPersonal();
            p.datenaissance = COleDateTime(1980, tomorrow.GetMonth(), tomorrow.GetDay());
            p.rappelnaissance = 1;
            c.SetPersonal(p);
            ASSERT_TRUE(book.AddContact(&c));
            // The card is read back from the book to learn the ref it was stored under, which then
            // makes it the signing card.
            auto card = book.QueryByRecipientFlag(FALSE);
            ASSERT_NE(card, nullptr);
            g_nSenderRef = card->GetRef();
        }
        m_drivers = std::make_unique<ModalDrivers>();
        // Queued before the program starts, because the reminders open during start-up. The rows
        // are only recorded here, as name and date, and the first test compares them.
        m_drivers->Then([this](wxDialog* reminders) {
            if (auto* list = dynamic_cast<wxListCtrl*>(reminders->FindWindow(495)))
                for (int row = 0; row < list->GetItemCount(); ++row)
                    startupBirthdays.push_back(list->GetItemText(row, 0).utf8_string() + " " +
                                               list->GetItemText(row, 2).utf8_string());
            Click(reminders->FindWindow(wxID_CANCEL));
        });
        m_run = std::make_unique<ApplicationRun>(std::vector<std::string>{"-nosplash"});
        ASSERT_TRUE(m_run->Started());
        // SetUp must not end while the start-up reminders are still open. Once their driver has
        // run, this set is dropped, and each test makes its own.
        ASSERT_TRUE(PumpUntil([this] { return m_drivers->AllRan(); }));
        m_drivers.reset();
        Pump(200);
    }
    void TearDown() override
    {
        // The program ends before the user folders it was started with are released.
        m_run.reset();
        m_user.reset();
    }
    // Valid only between SetUp and TearDown, while m_run exists.
    static CMainApp& App() { return s_env->m_run->App(); }
    std::vector<std::string> startupBirthdays;
    static ProgramEnvironment* s_env;

private:
    std::unique_ptr<UserFolders> m_user;
    std::unique_ptr<ModalDrivers> m_drivers;
    std::unique_ptr<ApplicationRun> m_run;
};
// Initialising this static registers the environment before main runs the tests. The framework
// takes ownership of the object, so nothing here deletes it.
ProgramEnvironment* ProgramEnvironment::s_env =
    static_cast<ProgramEnvironment*>(::testing::AddGlobalTestEnvironment(new ProgramEnvironment));

wxString TomorrowShown()
{
    // Rebuilt from year, month and day to drop the time of day. The year is tomorrow's and not
    // 1980, since the reminder shows the coming birthday.
    const COleDateTime tomorrow(CurrentDateTime().m_dt + 1);
    return Wx1252(FormatShortDate(COleDateTime(tomorrow.GetYear(), tomorrow.GetMonth(), tomorrow.GetDay())));
}

} // namespace

TEST(AddressBookWindows, ABirthdayTomorrowShowsInTheRemindersAtStartAndFromTheMenu)
{
    // Exactly one row is expected, made of the nom and the date as SetUp joined them with a space.
    ASSERT_EQ(ProgramEnvironment::s_env->startupBirthdays,
              std::vector<std::string>{"Durand " + TomorrowShown().utf8_string()});
    ModalDrivers drivers;
    drivers.Then([&](wxDialog* reminders) {
        wxListCtrl* births = ListOf(reminders, 495);
        ASSERT_EQ(births->GetItemCount(), 1);
        EXPECT_EQ(births->GetItemText(0, 0), "Durand");
        EXPECT_EQ(births->GetItemText(0, 1), "Paul");
        EXPECT_EQ(births->GetItemText(0, 2), TomorrowShown());
        EXPECT_EQ(ListOf(reminders, 496)->GetItemCount(), 0);
        Screenshot("reminders");
        // No day ahead: nothing in the window.
        auto* days = dynamic_cast<wxTextCtrl*>(reminders->FindWindow(141));
        Click(days);
        // Selecting everything makes the typed digit replace the old number instead of being added
        // to it. With 0 days ahead, tomorrow is out of range, and the list empties without OK
        // being pressed.
        days->SelectAll();
        wxUIActionSimulator().Text("0");
        EXPECT_TRUE(PumpUntil([&] { return ListOf(reminders, 495)->GetItemCount() == 0; }));
        // The days to store: 12, and no reminder at start-up.
        auto* saved = dynamic_cast<wxTextCtrl*>(reminders->FindWindow(142));
        Click(saved);
        saved->SelectAll();
        wxUIActionSimulator().Text("12");
        // The check starts on, so one click turns it off, and OK then carries both this and the 12
        // days into the globals.
        Click(reminders->FindWindow(159));
        Click(reminders->FindWindow(wxID_OK));
    });
    Menu(ProgramEnvironment::App(), ID_REMINDERS);
    ASSERT_TRUE(drivers.AllRan());
    EXPECT_EQ(g_nReminderDays, 12);
    EXPECT_EQ(g_bReminderAtStart, 0);
    // The settings are globals shared by every test in this one run, so they are put back.
    g_nReminderDays = 5;
    g_bReminderAtStart = 1;
}

// The steps build on one another: the contact made in the first is searched for, ticked and
// finally deleted, which leaves no recipient in the book for later tests.
TEST(AddressBookWindows, AContactTypedIntoTheSheetIsFoundTickedAsARecipientAndDeleted)
{
    ModalDrivers drivers;
    // An empty layout makes the address book start from its default columns.
    g_aContactColumns.clear();

    // Options > address book; New; the sheet typed into; OK.
    drivers.Then([&](wxDialog* book) {
        // The sheet's driver is queued from inside the book's driver, just before the click on New
        // that opens the sheet over the book.
        drivers.Then([&](wxDialog* sheet) {
            TypeInto(sheet, 1012, "Martin");
            TypeInto(sheet, 1014, "Claire");
            TypeInto(sheet, 1033, "01 23 45 67 89");
            TypeInto(sheet, 1037, "claire@exemple.fr");
            Screenshot("contact_sheet");
            Click(sheet->FindWindow(wxID_OK));
        });
        Click(book->FindWindow(1000));
        wxListCtrl* list = ListOf(book, 1011);
        // The list is refilled after the sheet closes, so the new row is waited for before its
        // texts are read.
        ASSERT_TRUE(PumpUntil([list] { return list->GetItemCount() == 1; }));
        EXPECT_EQ(list->GetItemText(0, 0), "Martin");
        EXPECT_EQ(list->GetItemText(0, 2), "01 23 45 67 89");
        EXPECT_EQ(list->GetColumnCount(), 7); // the default columns became the layout
        Click(book->FindWindow(wxID_OK));
    });
    Menu(ProgramEnvironment::App(), ID_ADDRESS_BOOK);
    ASSERT_TRUE(drivers.AllRan());
    EXPECT_EQ(g_aContactColumns[0], 3402);

    // Found by search: the search view, the text typed, Enter.
    drivers.Then([&](wxDialog* book) {
        auto* views = dynamic_cast<wxNotebook*>(book->FindWindow(1006));
        ASSERT_NE(views, nullptr);
        // SetSelection sends the page-changed event as a user's click on the tab would, so the
        // dialog switches its view. ChangeSelection would not send it.
        views->SetSelection(1);
        Pump(100);
        wxListCtrl* list = ListOf(book, 1011);
        EXPECT_EQ(list->GetItemCount(), 1); // before any search, every recipient
        TypeInto(book, 1009, "Mar");
        wxUIActionSimulator().Char(WXK_RETURN);
        ASSERT_TRUE(PumpUntil([list] { return list->GetItemCount() == 1; }));
        EXPECT_EQ(list->GetItemText(0, 1), "Claire");
        Screenshot("address_book_search");
        // A text that matches nobody empties the list and disables modify and delete.
        auto* text = dynamic_cast<wxTextCtrl*>(book->FindWindow(1009));
        Click(text);
        text->SelectAll();
        wxUIActionSimulator().Text("zz");
        wxUIActionSimulator().Char(WXK_RETURN);
        // A failure prints the text in the field, which tells keys that never arrived from a
        // search that went wrong.
        EXPECT_TRUE(PumpUntil([list] { return list->GetItemCount() == 0; })) << text->GetValue().utf8_string();
        EXPECT_FALSE(book->FindWindow(1002)->IsEnabled());
        EXPECT_FALSE(book->FindWindow(1003)->IsEnabled()); // nothing to print
        EXPECT_FALSE(book->FindWindow(1025)->IsEnabled());
        Click(book->FindWindow(wxID_OK));
    });
    Menu(ProgramEnvironment::App(), ID_ADDRESS_BOOK);
    ASSERT_TRUE(drivers.AllRan());

    // Ticked as a recipient: the chooser feeds the open-document set.
    drivers.Then([&](wxDialog* chooser) {
        wxListCtrl* list = ListOf(chooser, 485);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), "Martin Claire");
        EXPECT_FALSE(list->IsItemChecked(0));
        Click(chooser->FindWindow(490)); // tick every row
        EXPECT_TRUE(list->IsItemChecked(0));
        Screenshot("recipients");
        Click(chooser->FindWindow(wxID_OK));
    });
    // The running program's own document set, taken by reference, so that the choice made in the
    // first chooser is still there for the second.
    COpenDocSet& documents = ProgramEnvironment::App().GetOpenDocSet();
    EXPECT_TRUE(ChooseRecipients(ProgramEnvironment::App().GetMainFrame(), false, documents));
    ASSERT_TRUE(drivers.AllRan());
    ASSERT_NE(documents.GetRecipientRefs(), nullptr);
    ASSERT_EQ(documents.GetRecipientRefs()->size(), 1u);
    // Kept to show below that Cancel returns false and leaves the earlier choice as it was.
    const LONG ref = documents.GetRecipientRefs()->front();

    // The second opening starts with the first choice ticked.
    drivers.Then([&](wxDialog* chooser) {
        EXPECT_TRUE(ListOf(chooser, 485)->IsItemChecked(0));
        Click(chooser->FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ChooseRecipients(ProgramEnvironment::App().GetMainFrame(), false, documents));
    EXPECT_EQ(documents.GetRecipientRefs()->front(), ref);

    // Deleted, after the confirmation.
    drivers.Then([&](wxDialog* book) {
        wxListCtrl* list = ListOf(book, 1011);
        ASSERT_EQ(list->GetItemCount(), 1);
        // No driver is queued for the confirmation. Its text turns up in drivers.messages, and the
        // row disappearing shows that it was answered with yes.
        Click(book->FindWindow(1002));
        EXPECT_TRUE(PumpUntil([list] { return list->GetItemCount() == 0; }));
        EXPECT_FALSE(book->FindWindow(1001)->IsEnabled());
        Click(book->FindWindow(wxID_OK));
    });
    Menu(ProgramEnvironment::App(), ID_ADDRESS_BOOK);
    ASSERT_TRUE(drivers.AllRan());
    // The same drivers served every step, so a count of one also means that nothing before the
    // deletion raised a message.
    ASSERT_EQ(drivers.messages.size(), 1u);
    EXPECT_EQ(drivers.messages[0], ResString(IDS_CONFIRM_DELETE_CONTACTS).utf8_string());
    // Asks a newly opened book rather than the dialog's list, so the contact must be gone from
    // storage and not just from view.
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    EXPECT_EQ(book.QueryByRecipientFlag(TRUE), nullptr);
}

TEST(AddressBookWindows, TheSheetRefusesAFieldAndKeepsTheFocusInIt)
{
    ModalDrivers drivers;
    CContact contact;
    drivers.Then([&](wxDialog* sheet) {
        TypeInto(sheet, 1012, "Martin");
        // OK is expected to stop at this field: the sheet stays open and the focus is back in the
        // phone field, although the click had gone to the button.
        TypeInto(sheet, 1033, "1234"); // too short for a phone number
        Click(sheet->FindWindow(wxID_OK));
        EXPECT_TRUE(sheet->IsShown());
        // Checked before the pages are turned, since that hides the field.
        EXPECT_EQ(wxWindow::FindFocus(), sheet->FindWindow(1033));
        // The other pages, as the user sees them.
        auto* pages = dynamic_cast<CContactSheet*>(sheet);
        ASSERT_NE(pages, nullptr);
        pages->GetBookCtrl()->SetSelection(1);
        Pump(100);
        Screenshot("contact_sheet_professional");
        pages->GetBookCtrl()->SetSelection(2);
        Pump(100);
        Screenshot("contact_sheet_personal");
        Click(sheet->FindWindow(wxID_CANCEL));
    });
    // Called directly and not through a menu. The sheet is left with Cancel, so the result is
    // false and the typed nom must not reach the contact.
    EXPECT_FALSE(RunContactSheet(ProgramEnvironment::App().GetMainFrame(), contact, nullptr, IDS_NEW_CONTACT));
    // The single message comes from the refused phone number. It also proves that the driver ran,
    // because a sheet that never opened would leave the list empty.
    ASSERT_EQ(drivers.messages.size(), 1u);
    EXPECT_EQ(drivers.messages[0], ResString(IDS_BAD_PHONE).utf8_string());
    EXPECT_EQ(contact.GetNom(), ""); // nothing written back
}

// g_nSenderRef holds the ref of the card that signs, and 0 means that none does. The test follows
// it through a new card, the check turned off, and the check turned on for another card.
TEST(AddressBookWindows, TheFirstSenderCardMadeSignsAndItsCheckTogglesIt)
{
    // Durand's card from the environment's SetUp. The ref is put back at the end, because the
    // other tests share it.
    const LONG before = g_nSenderRef;
    g_nSenderRef = 0;
    ModalDrivers drivers;
    LONG made = 0;
    drivers.Then([&](wxDialog* senders) {
        wxListCtrl* list = ListOf(senders, 1011);
        ASSERT_EQ(list->GetItemCount(), 1); // Durand's card
        auto* check = dynamic_cast<wxCheckBox*>(senders->FindWindow(159));
        EXPECT_FALSE(check->GetValue());
        drivers.Then([&](wxDialog* sheet) {
            TypeInto(sheet, 1012, "Moi");
            TypeInto(sheet, 1014, "Aussi");
            Click(sheet->FindWindow(wxID_OK));
        });
        Click(senders->FindWindow(1000));
        ASSERT_TRUE(PumpUntil([list] { return list->GetItemCount() == 2; }));
        // No card signed before: the first by name now does.
        EXPECT_EQ(g_nSenderRef, before);
        EXPECT_EQ(list->GetItemText(0, 0), "Durand");
        EXPECT_TRUE(check->GetValue()); // row 0 is selected after the refill
        Click(check);                   // the sender card no longer signs
        EXPECT_EQ(g_nSenderRef, 0);
        EXPECT_FALSE(check->GetValue());
        // The other card, selected with the mouse, becomes the sender card.
        wxRect row;
        ASSERT_TRUE(list->GetItemRect(1, row));
        wxUIActionSimulator sim;
        // The simulator works in screen coordinates, while GetItemRect gives them relative to the
        // list. The point is 20 pixels in from the left of the row and halfway down it.
        sim.MouseMove(list->ClientToScreen(row.GetPosition() + wxPoint(20, row.height / 2)));
        Pump(50);
        sim.MouseClick();
        // The check acts on the selected row, so clicking it before the selection has moved would
        // change Durand's card instead.
        ASSERT_TRUE(PumpUntil([list] { return list->GetItemState(1, wxLIST_STATE_SELECTED) != 0; }));
        Click(check);
        // Kept outside the lambda, so that the card can be found by its ref and deleted after the
        // dialog has closed.
        made = g_nSenderRef;
        EXPECT_NE(made, 0);
        EXPECT_NE(made, before);
        Screenshot("sender_cards");
        Click(senders->FindWindow(wxID_OK));
    });
    Menu(ProgramEnvironment::App(), ID_SENDER_CARD);
    ASSERT_TRUE(drivers.AllRan());
    EXPECT_EQ(g_nSenderRef, made);

    // The recipients list no sender card, signing or not.
    drivers.Then([&](wxDialog* chooser) {
        EXPECT_EQ(ListOf(chooser, 485)->GetItemCount(), 0);
        Click(chooser->FindWindow(wxID_CANCEL));
    });
    COpenDocSet documents;
    EXPECT_FALSE(ChooseRecipients(ProgramEnvironment::App().GetMainFrame(), true, documents));

    CAddressBook book;
    ASSERT_TRUE(book.Open());
    CContact card;
    // QueryByRecipientFlag gives the first card and GetNext the following ones, until null. The
    // match is copied because c moves on. If no card matched, card would stay blank and the check
    // of its nom would fail.
    for (auto c = book.QueryByRecipientFlag(FALSE); c; c = book.GetNext())
        if (c->GetRef() == made)
            card = *c;
    EXPECT_EQ(card.GetNom(), "Moi");
    EXPECT_TRUE(book.DeleteContact(&card));
    g_nSenderRef = before;
}

TEST(AddressBookWindows, ColumnsCardAndAContactDeletedElsewhere)
{
    {
        // This block stores the contact and closes its book before the dialog opens.
        CAddressBook book;
        ASSERT_TRUE(book.Open());
        CContact c;
        c.SetNom("Zola");
        c.SetPrenom("Emile");
        c.SetVille("Paris");
        c.SetDestinataire(1);
        // A photo: a small PNG file's bytes, red over blue.
        wxImage picture(30, 40);
        picture.SetRGB(wxRect(0, 0, 30, 20), 200, 0, 0);
        picture.SetRGB(wxRect(0, 20, 30, 20), 0, 0, 200);
        wxMemoryOutputStream out;
        ASSERT_TRUE(picture.SaveFile(out, wxBITMAP_TYPE_PNG));
        // The stream is asked for its size first, so that the vector has room for the whole PNG
        // when CopyTo fills it.
        std::vector<BYTE> bytes(out.GetSize());
        out.CopyTo(bytes.data(), bytes.size());
        c.SetPhoto(bytes);
        ASSERT_TRUE(book.AddContact(&c));
    }
    ModalDrivers drivers;
    drivers.Then([&](wxDialog* dialog) {
        wxListCtrl* list = ListOf(dialog, 1011);
        ASSERT_EQ(list->GetItemCount(), 1);
        // The header menu's column command: the chooser adds the town's company twin.
        drivers.Then([&](wxDialog* chooser) {
            auto* available = dynamic_cast<wxListBox*>(chooser->FindWindow(265));
            ASSERT_NE(available, nullptr);
            // The list of available columns runs in field-id order, so an id minus the first id
            // gives its row.
            available->SetSelection(CONTACT_FIELD_SVILLE - kFirstContactField);
            Click(chooser->FindWindow(249));
            auto* chosen = dynamic_cast<wxListBox*>(chooser->FindWindow(270));
            // The seven default columns plus the one just added. Adding the same field again must
            // leave the count at 8.
            EXPECT_EQ(chosen->GetCount(), 8u);
            Click(chooser->FindWindow(249)); // a second time: nothing
            EXPECT_EQ(chosen->GetCount(), 8u);
            Screenshot("columns");
            Click(chooser->FindWindow(wxID_OK));
        });
        wxCommandEvent columns(wxEVT_MENU, CommandWindowId(ID_CHOOSE_COLUMNS));
        // Sent straight to the dialog, without opening the header's popup menu. The call returns
        // after the chooser has closed, so the list can be checked at once.
        dialog->GetEventHandler()->ProcessEvent(columns);
        EXPECT_EQ(list->GetColumnCount(), 8);
        // Column 6 still shows the town, so the added column went to the end and moved none of the
        // others.
        EXPECT_EQ(list->GetItemText(0, 6), "Paris");
        // The card of the selected contact, with its photo.
        auto* views = dynamic_cast<wxNotebook*>(dialog->FindWindow(1006));
        views->SetSelection(2);
        Pump(150);
        EXPECT_FALSE(list->IsShown());
        // The card puts the prenom first, unlike the recipients chooser further down, which shows
        // "Zola Emile".
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(290))->GetValue(), "Emile Zola");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(294))->GetValue(), "Paris");
        EXPECT_FALSE(dialog->FindWindow(1002)->IsEnabled());
        CPictureBox* photo = PictureIn(dialog);
        ASSERT_NE(photo, nullptr);
        EXPECT_TRUE(photo->HasPicture());
        EXPECT_TRUE(photo->IsShownOnScreen());
        Screenshot("address_book_card");
        views->SetSelection(0);
        Pump(100);
        Click(dialog->FindWindow(wxID_OK));
    });
    Menu(ProgramEnvironment::App(), ID_ADDRESS_BOOK);
    ASSERT_TRUE(drivers.AllRan());
    // Index 7 is the eighth column, so the choice reached the shared layout. Clearing it
    // afterwards gives later tests the default columns again.
    EXPECT_EQ(g_aContactColumns[7], CONTACT_FIELD_SVILLE);
    g_aContactColumns.clear();

    // A recipient that another program deletes while the chooser is open: a double click on it
    // brings the list up to date and opens nothing.
    drivers.Then([&](wxDialog* chooser) {
        wxListCtrl* list = ListOf(chooser, 485);
        ASSERT_EQ(list->GetItemCount(), 1);
        const int zola = 0;
        EXPECT_EQ(list->GetItemText(zola, 0), "Zola Emile");
        {
            // A second CAddressBook plays the other program. It deletes the row's contact while
            // the chooser still shows it.
            CAddressBook other;
            ASSERT_TRUE(other.Open());
            // Each row carries its contact's ref as item data, which leads from the list back to
            // the book.
            auto c = other.QueryRef(static_cast<LONG>(list->GetItemData(zola)));
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(other.DeleteContact(c.get()));
        }
        wxRect row;
        ASSERT_TRUE(list->GetItemRect(zola, row));
        wxUIActionSimulator sim;
        sim.MouseMove(list->ClientToScreen(row.GetPosition() + wxPoint(20, row.height / 2)));
        Pump(50);
        sim.MouseDblClick();
        // No driver is queued for a contact sheet, and the row must go as a result of the double
        // click alone. The deletion also leaves the book without this test's contact.
        EXPECT_TRUE(PumpUntil([list] { return list->GetItemCount() == 0; }));
        Click(chooser->FindWindow(wxID_CANCEL));
    });
    COpenDocSet documents;
    EXPECT_FALSE(ChooseRecipients(ProgramEnvironment::App().GetMainFrame(), false, documents));
    EXPECT_TRUE(drivers.AllRan());
}

TEST(AddressBookWindows, MailGoesToTheSettingsProgramAsOneEncodedArgumentAndOnlyWebSitesOpen)
{
    // A stand-in mail program that writes down the arguments it was given, one a line.
    TempFolder dir;
    const std::string script = dir.File("mail.sh"), record = dir.File("args.txt");
    // The loop writes each argument on a line of its own, so an address split into two arguments
    // would show up as two lines in the record.
    TempFolder::Write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\n");
    // The script needs execute permission to be started as a program.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // This setting decides which program gets the mail. It is emptied again after the sheet
    // closes, so that later tests do not start the script.
    Settings().WriteProfileString(kMailCommandSection, kMailCommandKey, script);

    ModalDrivers drivers;
    CContact contact;
    drivers.Then([&](wxDialog* sheet) {
        TypeInto(sheet, 1012, "Martin");
        TypeInto(sheet, 1037, "claire?cc=x@exemple.fr");
        Click(sheet->FindWindow(279));
        // The mail program runs as a separate process, so its record is polled for. Existence
        // alone is not enough, because the shell creates the file before the loop has written to
        // it.
        EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(record) && !TempFolder::Read(record).empty(); }));
        // A site of another scheme is refused with a message and nothing is started.
        TypeInto(sheet, 1016, "file:///etc/passwd");
        Click(sheet->FindWindow(1024));
        Click(sheet->FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(RunContactSheet(ProgramEnvironment::App().GetMainFrame(), contact, nullptr, IDS_NEW_CONTACT));
    Settings().WriteProfileString(kMailCommandSection, kMailCommandKey, "");
    EXPECT_EQ(TempFolder::Read(record), "mailto:claire%3Fcc%3Dx@exemple.fr\n");
    // Only the refused site gives a message; sending the mail gives none.
    ASSERT_EQ(drivers.messages.size(), 1u);
    EXPECT_NE(drivers.messages[0].find("file:///etc/passwd"), std::string::npos);
}

TEST(AddressBookWindows, LetterTabsSortingAndASenderChooserWithoutSelection)
{
    {
        CAddressBook book;
        ASSERT_TRUE(book.Open());
        // Added out of alphabetical order, so the sorted list seen below cannot simply be the
        // order of insertion.
        for (const char* nom : {"Hugo", "Balzac", "Zweig"}) {
            CContact c;
            c.SetNom(nom);
            c.SetDestinataire(1);
            ASSERT_TRUE(book.AddContact(&c));
        }
    }
    ModalDrivers drivers;
    drivers.Then([&](wxDialog* dialog) {
        wxListCtrl* list = ListOf(dialog, 1011);
        // Reads the first column from top to bottom each time it is called, so every check sees
        // the list as it is at that moment.
        auto names = [list] {
            std::vector<std::string> n;
            for (int row = 0; row < list->GetItemCount(); ++row)
                n.push_back(list->GetItemText(row, 0).utf8_string());
            return n;
        };
        EXPECT_EQ(names(), (std::vector<std::string>{"Balzac", "Hugo", "Zweig"}));
        auto* dlg = dynamic_cast<CDlgAddressBook*>(dialog);
        ASSERT_NE(dlg, nullptr);
        // Descending by the first column, from the header menu's command.
        dlg->SetClickedColumn(0);
        wxCommandEvent down(wxEVT_MENU, CommandWindowId(ID_SORT_DESCENDING));
        dialog->GetEventHandler()->ProcessEvent(down);
        EXPECT_EQ(names(), (std::vector<std::string>{"Zweig", "Hugo", "Balzac"}));
        auto* letters = dynamic_cast<wxNotebook*>(dialog->FindWindow(1010));
        letters->SetSelection(8); // XYZ
        Pump(100);
        EXPECT_EQ(names(), (std::vector<std::string>{"Zweig"}));
        letters->SetSelection(3); // GHIJK
        Pump(100);
        EXPECT_EQ(names(), (std::vector<std::string>{"Hugo"}));
        // The first tab shows all letters again.
        letters->SetSelection(0);
        Pump(100);

        // The sender chooser from here, with its own address-book button hidden.
        drivers.Then([&](wxDialog* senders) {
            EXPECT_FALSE(senders->FindWindow(521)->IsShown());
            wxListCtrl* cards = ListOf(senders, 1011);
            ASSERT_GE(cards->GetItemCount(), 1);
            // The state is 0 and the mask is the selected flag, so this call takes the selection
            // off row 0.
            cards->SetItemState(0, 0, wxLIST_STATE_SELECTED);
            Pump(100);
            const LONG sender = g_nSenderRef;
            auto* check = dynamic_cast<wxCheckBox*>(senders->FindWindow(159));
            // Nothing selected: the check says nothing and Change opens nothing.
            EXPECT_FALSE(check->IsEnabled());
            // A disabled check box cannot be clicked, so its event is sent by hand. The handler
            // has to cope with an empty selection itself and leave the signing card alone.
            wxCommandEvent click(wxEVT_CHECKBOX, 159);
            senders->GetEventHandler()->ProcessEvent(click);
            EXPECT_EQ(g_nSenderRef, sender);
            // No driver is queued for a contact sheet here, since Change must not open one without
            // a selected card.
            Click(senders->FindWindow(1001));
            Click(senders->FindWindow(wxID_OK));
        });
        Click(dialog->FindWindow(521));
        Click(dialog->FindWindow(wxID_OK));
    });
    Menu(ProgramEnvironment::App(), ID_ADDRESS_BOOK);
    EXPECT_TRUE(drivers.AllRan());

    CAddressBook book;
    ASSERT_TRUE(book.Open());
    // The query starts afresh after each deletion instead of stepping on with GetNext, and ends
    // when no recipient is left. A deletion that fails leaves the test through the assertion, so
    // the loop cannot repeat for ever.
    for (auto c = book.QueryByRecipientFlag(TRUE); c; c = book.QueryByRecipientFlag(TRUE))
        ASSERT_TRUE(book.DeleteContact(c.get()));
}

// The import and export buttons open the wizards: a vCard file's entry comes into the list.
TEST(AddressBookWindows, TheImportButtonBringsAVCardEntryIntoTheList)
{
    // The folder comes from XDG_DATA_HOME, which must be set when this runs.
    const std::string vcf = (std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "telephone.vcf").string();
    std::ofstream(vcf, std::ios::binary) << "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Vcard;Vera\r\nTEL;CELL:0600000001\r\nEND:VCARD\r\n";
    // Makes the file the importer's default, so no path has to be typed in the wizard.
    CWabImport::SetDefaultPath(vcf);
    ModalDrivers drivers;
    drivers.Then([&](wxDialog* book) {
        // Drivers are queued one at a time, each just before the click that opens its wizard:
        // import here, export after the list has been checked.
        drivers.Then([&](wxDialog* dialog) {
            auto* wizard = dynamic_cast<wxWizard*>(dialog);
            ASSERT_NE(wizard, nullptr);
            // The same button moves on and, on the last page, finishes. The wait therefore ends
            // either when the current page changes or when the wizard is no longer shown.
            auto next = [wizard] {
                wxWindow* before = wizard->GetCurrentPage();
                Click(wizard->FindWindow(wxID_FORWARD));
                ASSERT_TRUE(PumpUntil([&] { return !wizard->IsShown() || wizard->GetCurrentPage() != before; }));
            };
            next();
            auto* sources = dynamic_cast<wxListBox*>(wizard->GetCurrentPage()->FindWindow(326));
            ASSERT_NE(sources, nullptr);
            // Looks for the second entry by testing one pixel row after another. The first y that
            // hits item 1 is its top edge, and the click lands 4 pixels below that, inside the
            // entry.
            for (int y = 1; y < sources->GetClientSize().y; ++y)
                if (sources->HitTest(wxPoint(10, y)) == 1) {
                    wxUIActionSimulator sim;
                    sim.MouseMove(sources->ClientToScreen(wxPoint(20, y + 4)));
                    Pump(50);
                    sim.MouseClick();
                    break;
                }
            // The next page depends on the source chosen, so the selection must have arrived
            // before moving on.
            ASSERT_TRUE(PumpUntil([sources] { return sources->GetSelection() == 1; }));
            next();
            Click(wizard->GetCurrentPage()->FindWindow(647));
            next();
            next();
        });
        Click(book->FindWindow(1004));
        wxListCtrl* list = ListOf(book, 1011);
        // FindItem searches from the top when given -1 and returns -1 if nothing matches, so any
        // index from 0 up means that the entry has arrived.
        ASSERT_TRUE(PumpUntil([list] { return list->FindItem(-1, "Vcard") >= 0; }));
        // The export wizard is only shown to open, then cancelled.
        drivers.Then([&](wxDialog* wizard) {
            ASSERT_NE(dynamic_cast<wxWizard*>(wizard), nullptr);
            Click(wizard->FindWindow(wxID_CANCEL));
        });
        Click(book->FindWindow(1005));
        Click(book->FindWindow(wxID_OK));
    });
    Menu(ProgramEnvironment::App(), ID_ADDRESS_BOOK);
    ASSERT_TRUE(drivers.AllRan());
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    // Checks the stored contact as well as the list: the first part of N became the nom, and the
    // CELL number the mobile phone.
    auto vera = book.QueryFieldEquals("nom", "Vcard", "nom", TRUE);
    ASSERT_NE(vera, nullptr);
    EXPECT_EQ(vera->GetTelmob(), "0600000001");
    // Leaves the address book as the other tests expect it.
    ASSERT_TRUE(book.DeleteContact(vera.get()));
}

// The date pickers of the contact page show a date as the program's date texts show it: in the
// user's short form, and in the French day/month/year where the user's locale is the plain one
// and the system has French. The French locale is made for the test in a folder of its own.
TEST(AddressBookWindows, DatePickersShowDatesAsTheDateTextsDo)
{
    TempFolder locales;
    const std::string make = "localedef -i fr_FR -f UTF-8 '" + locales.File("fr_FR.UTF-8") + "'";
    // Needs localedef and the French locale source on the machine. If that fails, the test stops
    // here, before it has touched any environment variable.
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    const char* lcAll = std::getenv("LC_ALL");
    // The text is copied because setenv may overwrite what getenv points to. lcAll itself is used
    // later only to tell a variable that was unset from one that was empty.
    const std::string keptLcAll = lcAll ? lcAll : "";
    // With a null second argument setlocale only reports the current locale. The result is copied,
    // since later calls may reuse its buffer.
    const std::string process = std::setlocale(LC_ALL, nullptr);
    const COleDateTime birth(1975, 4, 23);
    // Tells the C library to look for locales in the test's folder, where fr_FR.UTF-8 was just
    // built.
    setenv("LOCPATH", locales.Path().c_str(), 1);
    // The same French form is expected both for a French user and for the plain C.UTF-8 one.
    for (const char* user : {"fr_FR.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(user);
        setenv("LC_ALL", user, 1);
        // Called after LC_ALL is changed and before the picker is made, so that both the picker
        // and FormatShortDate use the date form of this round's user.
        UseUserDateLocale();
        EXPECT_EQ(std::setlocale(LC_ALL, nullptr), process) << "the C library's locale is left alone";
        auto* picker = new wxDatePickerCtrl(ProgramEnvironment::App().GetMainFrame(), wxID_ANY,
                                            wxDateTime(23, wxDateTime::Apr, 1975), wxDefaultPosition, wxDefaultSize,
                                            wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
        const wxTextCtrl* text = ui::FindChild<wxTextCtrl>(picker);
        ASSERT_NE(text, nullptr);
        // Day 23 cannot be a month, so this text shows the order of day and month beyond doubt.
        EXPECT_EQ(text->GetValue().utf8_string(), "23/04/1975");
        EXPECT_EQ(FormatShortDate(birth), "23/04/1975");
        // The picker belongs to the main frame, which outlives the test, so each round removes its
        // own.
        picker->Destroy();
    }
    // The environment is restored first and the date locale chosen again after it. The other way
    // round, later tests would keep the date form of this test's last user.
    unsetenv("LOCPATH");
    if (lcAll)
        setenv("LC_ALL", keptLcAll.c_str(), 1);
    else
        unsetenv("LC_ALL");
    UseUserDateLocale();
    Pump(50);
}
