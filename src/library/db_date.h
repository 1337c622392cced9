// The framework's date-time value: a day count from 30 December 1899 with the time of day as
// its fraction, and a status. Dates are stored this way in the databases.
#pragma once

#include <string>

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    explicit COleDateTime(double dayCount) : m_dt(dayCount) {}
    // An impossible date gives an invalid value.
    COleDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    DateTimeStatus GetStatus() const { return m_status; }
    // strftime-style with %d %m %y %Y %H %M %S.
    std::string Format(const char* format) const;

    // Reads "day/month/year" (a two-digit year is taken in 1930..2029); false when it is not
    // a date.
    static bool ParseDayMonthYear(const std::string& text, double& dayCount);

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

// Day count of a civil date (no range check) and back.
long long DayCountFromCivil(int year, int month, int day);
void CivilFromDayCount(long long dayCount, int& year, int& month, int& day);
