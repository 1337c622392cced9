// Contacts: a vCard file and a CSV file imported through the address book, a contact found by
// search and its birthday moved to tomorrow; the program started again shows the reminder.
#include "support/application_run.h"
#include "support/scenario_drivers.h"
#include "support/ui_driver.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>

namespace {

// Control ids of the address book, the contact sheet and the reminders.
enum { kModifyButton = 1001, kViewTabs = 1006, kSearchText = 1009, kBirthDate = 1050, kRemindBirth = 1048, kBirthdays = 495 };

wxString ShortDate(const wxDateTime& date) { return date.Format(wxLocale::GetInfo(wxLOCALE_SHORT_DATE_FMT)); }

} // namespace

TEST(ContactsScenario, ImportedContactWithABirthdayTomorrowIsRemindedAtTheNextStart)
{
    ui::StepClock clock("contacts");
    UserFolders user;
    const std::string vcf = user.dir.File("telephone.vcf");
    const std::string csv = user.dir.File("amis.csv");
    std::ofstream(vcf, std::ios::binary) << "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lefort;Anne\r\nTEL;CELL:0611223344\r\nEND:VCARD\r\n"
                                            "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Moreau;Luc\r\nEMAIL:luc@exemple.fr\r\nEND:VCARD\r\n";
    std::ofstream(csv, std::ios::binary) << "Nom;Prenom;Ville\r\nBernard;Julie;Lyon\r\nPetit;Marc;Nantes\r\n";
    const wxDateTime tomorrow = wxDateTime::Today() + wxDateSpan::Day();
    {
        ui::ModalDrivers drivers;
        drivers.answer = wxID_OK;
        ApplicationRun run({"-nosplash"});
        ASSERT_TRUE(run.Started());
        ui::Pump(300); // an empty address book: no reminders at start

        drivers.Then([&](wxDialog* book) {
            wxListCtrl* list = dynamic_cast<wxListCtrl*>(book->FindWindow(ui::kContactList));
            ui::ImportThroughTheWizard(drivers, book, 1, vcf, {}, "scenario_contacts");
            ASSERT_TRUE(ui::PumpUntil([list] { return list->FindItem(-1, "Moreau") >= 0; }));
            ui::ImportThroughTheWizard(drivers, book, 0, csv, {{"Nom", "Nom"}, {"Prenom", "Pr\xC3\xA9nom"}, {"Ville", "Ville"}},
                                             "scenario_contacts");
            ASSERT_TRUE(ui::PumpUntil([list] { return list->FindItem(-1, "Petit") >= 0; }));
            EXPECT_EQ(list->GetItemCount(), 4);
            ui::Screenshot("scenario_contacts_imported");

            // Found by search, opened, its birthday set to tomorrow with a reminder.
            ui::ClickTab(dynamic_cast<wxBookCtrlBase*>(book->FindWindow(kViewTabs)), 1);
            ui::Screenshot("scenario_contacts_search_tab");
            ui::TypeInto(book->FindWindow(kSearchText), "Bern");
            ui::Key(WXK_RETURN);
            ASSERT_TRUE(ui::PumpUntil([list] { return list->GetItemCount() == 1; }));
            EXPECT_EQ(list->GetItemText(0, 1), "Julie");
            drivers.Then([&](wxDialog* sheet) {
                auto* pages = ui::FindChild<wxBookCtrlBase>(sheet);
                ui::ClickTab(pages, 2); // Personnel
                wxWindow* personal = pages->GetCurrentPage();
                auto* birth = dynamic_cast<wxDatePickerCtrl*>(personal->FindWindow(kBirthDate));
                ASSERT_NE(birth, nullptr);
                ui::TypeDate(birth, ShortDate(wxDateTime(tomorrow.GetDay(), tomorrow.GetMonth(), 1990)).utf8_string());
                auto* remind = dynamic_cast<wxCheckBox*>(personal->FindWindow(kRemindBirth));
                ASSERT_NE(remind, nullptr);
                if (!remind->GetValue())
                    ui::Click(remind);
                ui::Screenshot("scenario_contacts_birthday");
                ui::Click(sheet->FindWindow(wxID_OK));
            });
            wxRect row;
            ASSERT_TRUE(list->GetItemRect(0, row));
            ui::ClickAt(list->ClientToScreen(row.GetPosition() + wxPoint(10, row.height / 2)));
            ui::Click(book->FindWindow(kModifyButton));
            ui::Click(book->FindWindow(wxID_OK));
        });
        ui::MenuKeys('O', "C"); // Outils > Carnet d'adresses
        ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));
        EXPECT_EQ(drivers.messages.size(), 1u); // the CSV import's report
    }
    // The program again, in its own process: the reminders open at start with Julie Bernard.
    EXPECT_EQ(ui::RunThisTestProgram("ContactsScenario.DISABLED_RemindersAtStart"), 0);
}

// Run by the scenario above, in a second process started on the same user folders.
TEST(ContactsScenario, DISABLED_RemindersAtStart)
{
    ui::ModalDrivers drivers;
    std::vector<std::string> shown;
    drivers.Then([&](wxDialog* reminders) {
        auto* list = dynamic_cast<wxListCtrl*>(reminders->FindWindow(kBirthdays));
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GetItemCount(); ++row)
            shown.push_back(list->GetItemText(row, 0).utf8_string() + " " + list->GetItemText(row, 1).utf8_string());
        ui::Screenshot("scenario_contacts_reminder_at_start");
        ui::Click(reminders->FindWindow(wxID_CANCEL));
    });
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));
    EXPECT_EQ(shown, std::vector<std::string>{"Bernard Julie"});
}
