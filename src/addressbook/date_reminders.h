// The coming birthdays and name days: the window from now to now plus N days, the day on which
// a stored date's anniversary falls inside it, and the rows of the reminder lists read from
// the address book's reminder queries.
#pragma once

#include "library/db_date.h"
#include "platform/core/wintypes.h"

#include <string>
#include <vector>

class CAddressBook;

enum ReminderKind { REMINDER_BIRTHDAYS = 1, REMINDER_NAME_DAYS = 2 };

struct ReminderWindow {
    COleDateTime now;
    COleDateTime end; // invalid when now plus the days is no date the calendar holds
    bool Holds(const COleDateTime& d) const
    {
        return end.GetStatus() == COleDateTime::valid && now.m_dt <= d.m_dt && d.m_dt <= end.m_dt;
    }
};

// From now (date and time) to now plus days whole days. Days beyond the calendar (before the
// year 100 or after 9999) give an invalid end, in which no event lies.
ReminderWindow MakeReminderWindow(const COleDateTime& now, long long days);

// The anniversary of stored that lies in the window: this year's or next year's (for a
// 29 February, the next two 29 Februaries from this year on), at 00:00. False when neither
// lies in it, or stored is no date.
bool AnniversaryInWindow(const COleDateTime& stored, const ReminderWindow& window, COleDateTime& shown);

struct ReminderRow {
    std::string nom, prenom;
    COleDateTime date; // the anniversary, not the stored date
    LONG ref = 0;
};

// Whether the kind's query gives a contact whose anniversary lies in the window.
bool HasEventWithin(CAddressBook& book, ReminderKind kind, const ReminderWindow& window);
// The contacts of the kind's query whose anniversary lies in the window, in the query's order.
std::vector<ReminderRow> CollectReminders(CAddressBook& book, ReminderKind kind, const ReminderWindow& window);
