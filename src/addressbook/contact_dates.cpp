/*
 * Converts contact dates between COleDateTime and text, and finds when an anniversary next falls.
 * Formatting and parsing open the LC_TIME locale for the call and free it again, leaving the
 * process locale alone, and both pass over a plain C locale in favour of day/month/year, so that
 * the two agree. The anniversary search works on whole days at midnight, and NextOccurrence strips
 * the time of day before using it.
 */
#include "addressbook/contact_dates.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace {

// The locale is the plain C one, under any of its names: "C", "POSIX", and "C.UTF-8" or
// "C.utf8", which a system without a chosen locale starts with. Its short date is the American
// month/day/year.
bool IsPlainLocale(locale_t locale)
{
    const char* name = nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), locale);
    return !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0;
}

} // namespace

// With "" newlocale takes the user's choice from the environment. A locale that cannot be opened
// counts as plain, matching the day/month/year fallback of the two conversions below.
bool IsPlainDateLocale(const char* localeName)
{
    const locale_t locale = newlocale(LC_TIME_MASK, localeName ? localeName : "", static_cast<locale_t>(0));
    if (!locale)
        return true;
    const bool plain = IsPlainLocale(locale);
    freelocale(locale);
    return plain;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The fixed format does not depend on the locale, so stored dates stay readable when the user's
// settings change. No date is not filtered out here: 0 is written as 30/12/1899.
std::string StoredDateText(const COleDateTime& date) { return date.Format("%d/%m/%Y"); }

std::string FormatShortDate(const COleDateTime& date, const char* localeName)
{
    if (date.GetStatus() != COleDateTime::valid || IsNoDate(date))
        return {};
    std::tm tm{};
    // struct tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
    tm.tm_year = date.GetYear() - 1900;
    tm.tm_mon = date.GetMonth() - 1;
    tm.tm_mday = date.GetDay();
    const locale_t locale = newlocale(LC_TIME_MASK, localeName ? localeName : "", static_cast<locale_t>(0));
    std::string text;
    if (locale) {
        const bool plain = IsPlainLocale(locale);
        char buffer[64];
        // strftime_l gives 0 when the text does not fit the buffer; the text then stays empty and
        // the fallback below is used.
        if (!plain && strftime_l(buffer, sizeof buffer, "%x", &tm, locale) > 0)
            text = buffer;
        freelocale(locale);
    }
    // The plain C form is the American one; the program's own form is the French one.
    return text.empty() ? date.Format("%d/%m/%Y") : text;
}

// Tries three forms in turn, and the first that gives a valid date wins. The locale comes first
// because it settles ambiguous text: where the month is written first, 03/04/2024 is 4 March, not
// 3 April. The date is assigned only on success.
bool ParseShortDate(const std::string& text, COleDateTime& date, const char* localeName)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const locale_t locale = newlocale(LC_TIME_MASK, localeName ? localeName : "", static_cast<locale_t>(0));
    if (locale) {
        const bool plain = IsPlainLocale(locale);
        std::tm tm{};
        const char* end = plain ? nullptr : strptime_l(trimmed.c_str(), "%x", &tm, locale);
        freelocale(locale);
        // The whole text must be used up, so a date followed by other words is not accepted. The
        // status check then rejects numbers that form no real day.
        if (end && *end == '\0') {
            const COleDateTime parsed(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
            if (parsed.GetStatus() == COleDateTime::valid) {
                date = parsed;
                return true;
            }
        }
    }
    double dayCount = 0;
    if (COleDateTime::ParseDayMonthYear(trimmed, dayCount)) {
        date = COleDateTime(dayCount);
        return true;
    }
    int year = 0, month = 0, day = 0;
    char tail = 0;
    // The trailing %c detects leftovers: 2024-03-05 fills three items, while 2024-03-05x fills
    // four and is refused.
    if (std::sscanf(trimmed.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) == 3) {
        const COleDateTime parsed(year, month, day);
        if (parsed.GetStatus() == COleDateTime::valid) {
            date = parsed;
            return true;
        }
    }
    return false;
}

COleDateTime CurrentDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

COleDateTime DateOnly(const COleDateTime& date) { return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay()); }

// Tries the anniversary's day and month in the current year and then in later ones, returning the
// first that is not before now. Candidates are at midnight, so at 09:00 on the day itself the
// answer is already next year's.
COleDateTime NextAnniversaryFrom(const COleDateTime& anniversary, const COleDateTime& now)
{
    COleDateTime none;
    none.m_status = COleDateTime::invalid;
    if (anniversary.GetStatus() != COleDateTime::valid || IsNoDate(anniversary) || now.GetStatus() != COleDateTime::valid)
        return none;
    const int month = anniversary.GetMonth(), day = anniversary.GetDay();
    // Eight years reach the next 29 February across a century that is not a leap year.
    for (int year = now.GetYear(); year <= now.GetYear() + 8; ++year) {
        // From 1 March 2096, 2100 is skipped as no leap year and 2104, the last year tried, is
        // found.
        if (month == 2 && day == 29 && !IsLeapYear(year))
            continue;
        const COleDateTime candidate(year, month, day);
        if (candidate.GetStatus() == COleDateTime::valid && candidate.m_dt >= now.m_dt)
            return candidate;
    }
    return none;
}

COleDateTime NextOccurrence(const COleDateTime& anniversary, const COleDateTime& today)
{
    // An invalid today is passed on as it is, without taking it apart in DateOnly; the search
    // answers it with an invalid date.
    if (today.GetStatus() != COleDateTime::valid)
        return NextAnniversaryFrom(anniversary, today);
    return NextAnniversaryFrom(anniversary, DateOnly(today));
}
