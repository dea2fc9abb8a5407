// Calendar months of a repayment schedule: period 1 falls on the first
// repayment date, each later period one calendar month on, on the same day of
// the month or the month's last day when it is shorter (a loan repaid on the
// 31st is due on 28 or 29 February and again on 31 March). The dates are the
// program's calendar (common/calendar.h).
#pragma once

#include <string>

#include "common/calendar.h"

namespace tallora::loan {

using CivilDate = calendar::Date;
using calendar::AddMonths;
using calendar::DaysInMonth;
using calendar::IsLeapYear;

// Years 1900-9999 with a real month and day.
bool IsValidDate(const CivilDate& d);

// The due date of a period (1-based), counted from the first repayment date.
CivilDate DueDate(const CivilDate& first, int period);

// The usual first repayment date of a loan taken today: next month, the same day.
inline CivilDate DefaultFirstPayment(const CivilDate& today) { return AddMonths(today, 1); }

// The period whose payment falls in the given calendar month (may be < 1 or past the term).
int PeriodInMonth(const CivilDate& first, int year, int month);

// "2027-01" and "2027-01-31".
std::string MonthText(int year, int month);
std::string DateText(const CivilDate& d);

}  // namespace tallora::loan
