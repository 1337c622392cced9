// The date reminders: the birthdays and name days of the coming days, and the two settings
// that go with them (the days ahead, and whether to remind at start-up), stored on OK.
#pragma once

#include "addressbook/address_book.h"
#include "addressbook/date_reminders.h"

#include <wx/dialog.h>

class wxListCtrl;
class wxTextCtrl;
class wxCheckBox;

class CDlgReminders : public wxDialog {
public:
    explicit CDlgReminders(wxWindow* parent);
    int ShowModal() override;

    // Refills both lists for the window of days from now.
    void Refresh(long long days);
    void OnViewDaysChange();
    wxListCtrl* Birthdays() const { return m_listBirthdays; }
    wxListCtrl* NameDays() const { return m_listNameDays; }

private:
    void FillList(wxListCtrl* list, ReminderKind kind, const ReminderWindow& window);
    void OnOK(wxCommandEvent&);

    CAddressBook m_book;
    wxListCtrl* m_listBirthdays = nullptr;
    wxListCtrl* m_listNameDays = nullptr;
    wxTextCtrl* m_viewDays = nullptr;
    wxTextCtrl* m_savedDays = nullptr;
    wxCheckBox* m_remindAtStart = nullptr;
    bool m_ready = false;
};
