#include "loan_calendar.h"

#include <cstdio>

namespace tallora::loan {

bool IsValidDate(const CivilDate& d) { return d.year >= 1900 && d.year <= 9999 && calendar::IsRealDate(d); }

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
