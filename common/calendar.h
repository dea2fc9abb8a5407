// The calendar the pages and panels count dates with: the Gregorian calendar,
// leap years, month lengths, day numbers and whole months added to a date.
// Plain C++, no Qt.
#pragma once

#include <compare>

namespace tallora::calendar {

struct Date {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    friend bool operator==(const Date&, const Date&) = default;
    // Earlier dates first: year, then month, then day.
    friend auto operator<=>(const Date&, const Date&) = default;
};

// Every fourth year, but of the century years only every fourth (2000, not 1900 or 2100).
bool IsLeapYear(int year);

// Days of month `month` of `year`; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// A month 1..12 and a day within that month's length (any year).
bool IsRealDate(const Date& d);

// Day number within the year: the days of the months before `month` plus
// `day` as given, even beyond its month's length (30 February is day 61). A
// month past December counts all twelve months before it, one before January none.
int DayOfYear(int year, int month, int day);

// Days from 1970-01-01 to a real date (negative before it): the difference
// of two day numbers is the number of days between the dates.
long long DayNumber(const Date& d);

// `months` calendar months after `d` (before it when negative), on the same
// day of the month or the month's last day when that month is shorter: one
// month after 31 January is 28 or 29 February. Counted from `d` each time, a
// 31st shortened in February comes back as 31 March two months on.
Date AddMonths(const Date& d, int months);

}  // namespace tallora::calendar
