/*
 * Finds the contacts whose birthday or name day falls inside a window of days that starts now.
 * MakeReminderWindow sets the window, a query on the book supplies the contacts, and
 * AnniversaryInWindow moves each stored date to a coming year and tests it. HasEventWithin stops
 * at the first hit, while CollectReminders gathers them all; both use up the book's current query.
 */
#include "addressbook/date_reminders.h"

#include "addressbook/address_book.h"
#include "addressbook/contact_dates.h"

#include <array>
#include <memory>

namespace {

// The OLE calendar runs from 1 January 100 to 31 December 9999.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;

// This year's date may be past already, so next year's is offered too: with a window from 20
// December 2024, a stored 5 January gives 5 January 2024 and 2025. A 29 February moves to leap
// years, so 2025 gives 2028 and 2032.
std::array<COleDateTime, 2> Candidates(const COleDateTime& stored, int year)
{
    const int month = stored.GetMonth(), day = stored.GetDay();
    if (month == 2 && day == 29) {
        int first = year;
        while (!IsLeapYear(first))
            ++first;
        int second = first + 1;
        while (!IsLeapYear(second))
            ++second;
        return {COleDateTime(first, 2, 29), COleDateTime(second, 2, 29)};
    }
    return {COleDateTime(year, month, day), COleDateTime(year + 1, month, day)};
}

std::unique_ptr<CContact> RunKind(CAddressBook& book, ReminderKind kind)
{
    return kind == REMINDER_BIRTHDAYS ? book.QueryBirthdayReminders() : book.QueryNameDayReminders();
}

COleDateTime StoredDate(const CContact& c, ReminderKind kind)
{
    return kind == REMINDER_BIRTHDAYS ? c.GetDateNaissance() : c.GetDateFete();
}

} // namespace

ReminderWindow MakeReminderWindow(const COleDateTime& now, long long days)
{
    ReminderWindow window;
    window.now = now;
    // Adding in floating point lets a huge day count fail the range test instead of overflowing an
    // integer.
    const long double end = static_cast<long double>(now.m_dt) + static_cast<long double>(days);
    // The bound is the last day plus one, because the sum keeps the time of day and any hour of 31
    // December 9999 is still in range.
    if (now.GetStatus() != COleDateTime::valid || end < kFirstDay || end >= kLastDay + 1.0) {
        window.end.m_status = COleDateTime::invalid;
        return window;
    }
    window.end = COleDateTime(static_cast<double>(end));
    return window;
}

bool AnniversaryInWindow(const COleDateTime& stored, const ReminderWindow& window, COleDateTime& shown)
{
    if (stored.GetStatus() != COleDateTime::valid || IsNoDate(stored) || window.end.GetStatus() != COleDateTime::valid)
        return false;
    for (const COleDateTime& candidate : Candidates(stored, window.now.GetYear())) {
        // The status test drops a candidate past the year 9999. The earlier candidate is tried
        // first, and shown is left untouched when neither fits.
        if (candidate.GetStatus() == COleDateTime::valid && window.Holds(candidate)) {
            shown = candidate;
            return true;
        }
    }
    return false;
}

bool HasEventWithin(CAddressBook& book, ReminderKind kind, const ReminderWindow& window)
{
    COleDateTime shown;
    for (auto c = RunKind(book, kind); c; c = book.GetNext())
        if (AnniversaryInWindow(StoredDate(*c, kind), window, shown))
            return true;
    return false;
}

std::vector<ReminderRow> CollectReminders(CAddressBook& book, ReminderKind kind, const ReminderWindow& window)
{
    std::vector<ReminderRow> rows;
    COleDateTime shown;
    // Rows come in the order of the query, not sorted by the date shown. Nothing in the loop may
    // run another query on this book, since GetNext goes on from the current one.
    for (auto c = RunKind(book, kind); c; c = book.GetNext())
        if (AnniversaryInWindow(StoredDate(*c, kind), window, shown))
            rows.push_back({c->GetNom(), c->GetPrenom(), shown, c->GetRef()});
    return rows;
}
