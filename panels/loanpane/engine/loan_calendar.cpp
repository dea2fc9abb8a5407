#include "loan_calendar.h"

#include <cstdio>

namespace tallora::loan {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(const CivilDate& d) {
    return d.year >= 1900 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.year, d.month);
}

CivilDate AddMonths(const CivilDate& anchor, int months) {
    // Months counted from year 0 so that negative steps and year ends need no special case.
    const int index = anchor.year * 12 + (anchor.month - 1) + months;
    CivilDate d;
    d.year = index / 12;
    d.month = index % 12 + 1;
    const int last = DaysInMonth(d.year, d.month);
    d.day = anchor.day < last ? anchor.day : last;
    return d;
}

CivilDate DueDate(const CivilDate& first, int period) {
    // Always from the first date, never from the previous due date: a 31st
    // shortened to 28 February must come back as 31 March.
    return AddMonths(first, period - 1);
}

int PeriodInMonth(const CivilDate& first, int year, int month) {
    return (year * 12 + month) - (first.year * 12 + first.month) + 1;
}

std::string MonthText(int year, int month) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d", year, month);
    return buf;
}

std::string DateText(const CivilDate& d) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

}  // namespace tallora::loan
