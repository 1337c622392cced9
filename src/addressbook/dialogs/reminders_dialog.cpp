/*
 * Lists the birthdays and name days that fall within a number of days from now, and edits the
 * reminder settings. A change in the view field goes through OnViewDaysChange to Refresh, which
 * makes one window and fills both lists from m_book. The saved field and the check box have no
 * effect until OnOK writes them to the global settings; the view field's number is not stored. If
 * the book does not open, ShowModal returns cancel at once.
 */
#include "addressbook/dialogs/reminders_dialog.h"

#include "addressbook/address_book_globals.h"
#include "addressbook/contact_dates.h"
#include "addressbook/contact_fields.h"
#include "addressbook/dialogs/dialog_support.h"
#include "app/core/app_settings.h"
#include "platform/core/ui_services.h"
#include "resources/addressbook_dialog_ids.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

namespace {

enum : int {
    IDC_BIRTHDAYS = 495, IDC_NAME_DAYS = 496, IDC_VIEW_DAYS = 141, IDC_SAVED_DAYS = 142, IDC_REMIND_AT_START = 159,
    IDC_VIEW_SPIN = 492, IDC_SAVED_SPIN = 498, IDC_BIRTHDAYS_END = 503, IDC_NAME_DAYS_END = 502,
};

// A whole number, as the text says it; false for anything else (empty text included).
bool ReadWholeNumber(const wxString& text, long long& value)
{
    wxString t = text;
    t.Trim(true).Trim(false);
    return !t.empty() && t.ToLongLong(&value);
}

// The spin's arrows step the number in its edit, within 0 to 366.
void TieSpin(wxSpinButton* spin, wxTextCtrl* edit)
{
    if (!spin || !edit)
        return;
    spin->SetRange(0, 366);
    // Steps from the text in the edit, not from the spin's own position, so a typed number counts.
    // An empty field starts from 0, and up gives 1; a typed 400 stepped down gives 399, which is
    // cut to 366. SetValue, unlike ChangeValue, raises a text event, and for the view field that
    // refreshes the lists.
    auto step = [spin, edit](int delta) {
        long long value = 0;
        ReadWholeNumber(edit->GetValue(), value);
        value = std::clamp<long long>(value + delta, 0, 366);
        spin->SetValue(static_cast<int>(value));
        edit->SetValue(wxString::Format("%lld", value));
    };
    // The spin's own move is vetoed because step has already set its position; otherwise the two
    // could get out of line.
    spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(1); e.Veto(); });
    spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(-1); e.Veto(); });
}

} // namespace

CDlgReminders::CDlgReminders(wxWindow* parent)
{
    LoadDialogLayout(*this, parent, IDD_REMINDERS);
    m_listBirthdays = Control<wxListCtrl>(this, IDC_BIRTHDAYS);
    m_listNameDays = Control<wxListCtrl>(this, IDC_NAME_DAYS);
    m_viewDays = Control<wxTextCtrl>(this, IDC_VIEW_DAYS);
    m_savedDays = Control<wxTextCtrl>(this, IDC_SAVED_DAYS);
    m_remindAtStart = Control<wxCheckBox>(this, IDC_REMIND_AT_START);

    g_bAddressBookUnavailable = m_book.Open() ? 0 : 1;
    if (g_bAddressBookUnavailable)
        return;
    // Both fields start from the stored setting. ChangeValue raises no text event, and the first
    // fill is the explicit Refresh below.
    if (m_viewDays)
        m_viewDays->ChangeValue(wxString::Format("%d", g_nReminderDays));
    if (m_savedDays)
        m_savedDays->ChangeValue(wxString::Format("%d", g_nReminderDays));
    if (m_remindAtStart)
        m_remindAtStart->SetValue(g_bReminderAtStart != 0);
    TieSpin(Control<wxSpinButton>(this, IDC_VIEW_SPIN), m_viewDays);
    TieSpin(Control<wxSpinButton>(this, IDC_SAVED_SPIN), m_savedDays);
    if (m_listBirthdays) {
        m_listBirthdays->InsertColumn(0, ResText(CONTACT_FIELD_NOM), wxLIST_FORMAT_LEFT, 100);
        m_listBirthdays->InsertColumn(1, ResText(CONTACT_FIELD_PRENOM), wxLIST_FORMAT_LEFT, 81);
        m_listBirthdays->InsertColumn(2, ResText(IDS_REMINDER_BIRTHDAY), wxLIST_FORMAT_LEFT, 100);
    }
    if (m_listNameDays) {
        m_listNameDays->InsertColumn(0, ResText(CONTACT_FIELD_NOM), wxLIST_FORMAT_LEFT, 100);
        m_listNameDays->InsertColumn(1, ResText(CONTACT_FIELD_PRENOM), wxLIST_FORMAT_LEFT, 100);
        m_listNameDays->InsertColumn(2, ResText(CONTACT_FIELD_DATEFETE), wxLIST_FORMAT_LEFT, 81);
    }
    Refresh(g_nReminderDays);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnViewDaysChange(); }, IDC_VIEW_DAYS);
    Bind(wxEVT_BUTTON, &CDlgReminders::OnOK, this, wxID_OK);
    m_ready = true;
}

int CDlgReminders::ShowModal() { return m_ready ? wxDialog::ShowModal() : wxID_CANCEL; }

// The clock is read once, so the two end dates and both lists agree even if midnight passes during
// the refill. Within this class the name hides wxWindow::Refresh, the repaint.
void CDlgReminders::Refresh(long long days)
{
    const ReminderWindow window = MakeReminderWindow(CurrentDateTime(), days);
    const wxString end = Wx1252(FormatShortDate(window.end));
    if (auto* text = Control<wxStaticText>(this, IDC_BIRTHDAYS_END))
        text->SetLabel(ResText(IDS_REMINDER_BIRTHDAYS_UNTIL) + end);
    if (auto* text = Control<wxStaticText>(this, IDC_NAME_DAYS_END))
        text->SetLabel(ResText(IDS_REMINDER_NAME_DAYS_UNTIL) + end);
    FillList(m_listBirthdays, REMINDER_BIRTHDAYS, window);
    FillList(m_listNameDays, REMINDER_NAME_DAYS, window);
}

void CDlgReminders::FillList(wxListCtrl* list, ReminderKind kind, const ReminderWindow& window)
{
    if (!list)
        return;
    list->DeleteAllItems();
    long row = 0;
    for (const ReminderRow& r : CollectReminders(m_book, kind, window)) {
        list->InsertItem(row, Wx1252(r.nom));
        list->SetItem(row, 1, Wx1252(r.prenom));
        list->SetItem(row, 2, Wx1252(FormatShortDate(r.date)));
        // The ref ties the row to its contact, since names and dates need not be unique.
        list->SetItemData(row, r.ref);
        ++row;
    }
}

void CDlgReminders::OnViewDaysChange()
{
    long long days = 0;
    if (m_viewDays)
        ReadWholeNumber(m_viewDays->GetValue(), days); // no whole number reads as 0
    Refresh(days);
}

void CDlgReminders::OnOK(wxCommandEvent&)
{
    long long saved = 0;
    // Checked before either setting is written, so a refused text changes nothing and leaves the
    // dialog open with the focus on the field. The limits are those of the 32-bit setting: 400 is
    // accepted here, as the 0 to 366 range binds only the arrows.
    if (!m_savedDays || !ReadWholeNumber(m_savedDays->GetValue(), saved) || saved < INT32_MIN || saved > INT32_MAX) {
        AfxMessageBox(IDS_NEED_WHOLE_NUMBER, MB_OK | MB_ICONEXCLAMATION);
        if (m_savedDays)
            m_savedDays->SetFocus();
        return;
    }
    g_nReminderDays = static_cast<int>(saved);
    // A layout without the check box stores 0.
    g_bReminderAtStart = m_remindAtStart && m_remindAtStart->GetValue() ? 1 : 0;
    EndModal(wxID_OK);
}
