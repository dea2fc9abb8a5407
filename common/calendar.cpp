#include "calendar.h"

namespace tallora::calendar {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsRealDate(const Date& d) { return d.day >= 1 && d.day <= DaysInMonth(d.year, d.month); }

int DayOfYear(int year, int month, int day) {
    int n = day;
    for (int m = 1; m < month && m <= 12; ++m) n += DaysInMonth(year, m);
    return n;
}

long long DayNumber(const Date& d) {
    // Years counted from March, so that a leap day ends its year; whole
    // 400-year eras of 146097 days.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date AddMonths(const Date& d, int months) {
    // Months counted from year 0, so that year ends and negative steps need no special case.
    const int index = d.year * 12 + (d.month - 1) + months;
    Date out;
    out.year = index / 12;
    out.month = index % 12 + 1;
    const int last = DaysInMonth(out.year, out.month);
    out.day = d.day < last ? d.day : last;
    return out;
}

}  // namespace tallora::calendar
