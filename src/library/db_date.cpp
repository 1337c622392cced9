/*
 * Converts between calendar dates and day counts, and builds, splits, formats and parses date-time
 * values on top of that. Two integer routines do the calendar work in both directions, shifted so
 * that day 0 is 30 December 1899. The constructor joins date and time into one number and the
 * getters take it apart again through Split, so both must treat negative counts alike. The status
 * is separate from the number: Format and the parser test it, the getters do not.
 */
#include "library/db_date.h"

#include <cmath>
#include <cstdio>

namespace {

// Days from 1970-01-01 (Howard Hinnant's civil calendar algorithms).
long long DaysFromEpoch(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 first makes the division round down for
    // negative years, so that yoe stays in 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 30 December 1899, era is 4, yoe 299, doy 304 and doe 109511: 584388 + 109511 - 719468 =
    // -25569, the value of kOleEpoch.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

const long long kOleEpoch = DaysFromEpoch(1899, 12, 30);

bool DaysInMonthOk(int year, int month, int day)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it is used as an index into the table.
    if (month < 1 || month > 12 || day < 1)
        return false;
    // 1900 divides by 100 but not by 400 and has no 29 February; 2000 has one.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Whole days and seconds of the day; before the epoch the fraction still counts forward
// from midnight, as the framework keeps it.
void Split(double dt, long long& days, int& seconds)
{
    // Rounding toward zero keeps the day and the time apart: -1.25 is day -1 with a quarter day,
    // 06:00 on 29 December 1899. Rounding down would give day -2.
    const double whole = dt < 0 ? std::ceil(dt) : std::floor(dt);
    const double frac = std::fabs(dt - whole);
    days = static_cast<long long>(whole);
    // Rounded, not cut off, because most times have no exact binary fraction and could otherwise
    // come out a second early.
    seconds = static_cast<int>(std::lround(frac * 86400.0));
    if (seconds >= 86400) {
        seconds -= 86400;
        days += dt < 0 ? -1 : 1;
    }
}

} // namespace

long long DayCountFromCivil(int year, int month, int day) { return DaysFromEpoch(year, month, day) - kOleEpoch; }

// Undoes DaysFromEpoch step by step. Day 0 gives z 693899, era 4, doe 109511, yoe 299, doy 304 and
// mp 9, which is 30 December 1899.
void CivilFromDayCount(long long dayCount, int& year, int& month, int& day)
{
    const long long z = dayCount + kOleEpoch + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began in March, so they get one added.
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (!DaysInMonthOk(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59) {
        // The day count stays 0 here, so only the status tells this value from a real 30 December
        // 1899.
        m_status = invalid;
        return;
    }
    const long long days = DayCountFromCivil(year, month, day);
    const double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before day 0 the time is subtracted, to match Split: 06:00 on 29 December 1899 is -1 - 0.25
    // = -1.25.
    m_dt = days < 0 ? static_cast<double>(days) - frac : static_cast<double>(days) + frac;
}

int COleDateTime::GetYear() const
{
    long long d; int s, y, m, dd;
    Split(m_dt, d, s);
    CivilFromDayCount(d, y, m, dd);
    return y;
}
int COleDateTime::GetMonth() const
{
    long long d; int s, y, m, dd;
    Split(m_dt, d, s);
    CivilFromDayCount(d, y, m, dd);
    return m;
}
int COleDateTime::GetDay() const
{
    long long d; int s, y, m, dd;
    Split(m_dt, d, s);
    CivilFromDayCount(d, y, m, dd);
    return dd;
}
int COleDateTime::GetHour() const { long long d; int s; Split(m_dt, d, s); return s / 3600; }
int COleDateTime::GetMinute() const { long long d; int s; Split(m_dt, d, s); return s / 60 % 60; }
int COleDateTime::GetSecond() const { long long d; int s; Split(m_dt, d, s); return s % 60; }

std::string COleDateTime::Format(const char* format) const
{
    if (m_status != valid)
        return {};
    std::string out;
    char buf[16];
    for (const char* p = format; *p; ++p) {
        // A '%' at the very end has no letter after it and is copied as it stands.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'd': std::snprintf(buf, sizeof buf, "%02d", GetDay()); break;
        case 'm': std::snprintf(buf, sizeof buf, "%02d", GetMonth()); break;
        // The remainder of a negative year is negative in C++; adding 100 brings it back into
        // 0..99.
        case 'y': std::snprintf(buf, sizeof buf, "%02d", ((GetYear() % 100) + 100) % 100); break;
        case 'Y': std::snprintf(buf, sizeof buf, "%d", GetYear()); break;
        case 'H': std::snprintf(buf, sizeof buf, "%02d", GetHour()); break;
        case 'M': std::snprintf(buf, sizeof buf, "%02d", GetMinute()); break;
        case 'S': std::snprintf(buf, sizeof buf, "%02d", GetSecond()); break;
        // An unknown letter is copied without its '%', so "%%" gives a single '%'.
        default: buf[0] = *p; buf[1] = 0; break;
        }
        out += buf;
    }
    return out;
}

bool COleDateTime::ParseDayMonthYear(const std::string& text, double& dayCount)
{
    int d = 0, m = 0, y = 0, used = 0;
    // %n is not counted in the result of sscanf, but records how far the reading got. Comparing it
    // with the length refuses trailing text, as in "1/2/2024x", while blanks at the end are
    // accepted.
    if (std::sscanf(text.c_str(), " %d/%d/%d %n", &d, &m, &y, &used) != 3 || used != static_cast<int>(text.size()))
        return false;
    // 29 becomes 2029 and 30 becomes 1930; a year of 100 or more is taken as written.
    if (y < 100)
        y += y < 30 ? 2000 : 1900;
    const COleDateTime date(y, m, d);
    // The constructor does the calendar check, so 31/4/2024 is refused here and dayCount keeps its
    // old value.
    if (date.GetStatus() != valid)
        return false;
    dayCount = date.m_dt;
    return true;
}
