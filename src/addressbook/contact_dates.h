// The dates of contacts: 0 (30 December 1899) stands for no date; the text form the address
// book stores; the user's short date form; and the next occurrence of an anniversary.
#pragma once

#include "library/db_date.h"

#include <string>

// The date that stands for "none" in contacts and in the address book.
inline COleDateTime NoDate() { return COleDateTime(0.0); }
inline bool IsNoDate(const COleDateTime& date) { return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0; }

// The text the address book writes a date as: "%d/%m/%Y".
std::string StoredDateText(const COleDateTime& date);

// The locale (the user's for "") is the plain C one under any of its names (C, POSIX, C.UTF-8),
// whose short date is the American month/day/year; a locale the system does not have counts so.
bool IsPlainDateLocale(const char* localeName = "");

// The date in the short form of the user's locale (LC_TIME), "%d/%m/%Y" when the locale is the
// plain C one under any of its names (C, POSIX, C.UTF-8); empty for no date and for an invalid
// date. localeName "" is the user's.
std::string FormatShortDate(const COleDateTime& date, const char* localeName = "");

// A date typed or exported in the user's short form (the locale's, else day/month/year), or
// written year-month-day; false, with date untouched, for any other text (an empty one too).
bool ParseShortDate(const std::string& text, COleDateTime& date, const char* localeName = "");

// The current local date and time.
COleDateTime CurrentDateTime();
// Midnight of a date.
COleDateTime DateOnly(const COleDateTime& date);

// Leap years by the Gregorian rule (1900 and 2100 are not, 2000 is).
bool IsLeapYear(int year);

// The first day at or after now (date and time compared) with the anniversary's day and month;
// a 29 February falls on the next 29 February. No date or an invalid one gives an invalid date.
COleDateTime NextAnniversaryFrom(const COleDateTime& anniversary, const COleDateTime& now);

// The first day on or after today's date that has the anniversary's day and month; a
// 29 February falls on the next 29 February. No date or an invalid one gives an invalid date.
COleDateTime NextOccurrence(const COleDateTime& anniversary, const COleDateTime& today);
