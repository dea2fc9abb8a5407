#include "life_calc.h"

#include <algorithm>
#include <cmath>

#include "common/numtext.h"

namespace tallora::life {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days since 1970-01-01 of a proleptic Gregorian date, for day differences.
long long DayNumber(const Date& d) {
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The date n months (n >= 0) after d, its day kept or, in a shorter month,
// that month's last day.
Date AddMonths(const Date& d, int n) {
    const int total = d.year * 12 + (d.month - 1) + n;
    const int year = total / 12;
    const int month = total % 12 + 1;
    return {year, month, std::min(d.day, DaysInMonth(year, month))};
}

}  // namespace

double Life_Score(Sex sex, const Answers& ticked) {
    double years = (sex == Sex::Female || ticked[0]) ? 89 : 86;
    for (int i = 1; i < kQuestionCount; ++i)
        years += ticked[i] ? kQuestions[i].ticked : kQuestions[i].unticked;
    return years;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

Date Life_PredictedDate(int birthYear, int birthMonth, double expectancy, const Date& today) {
    const double whole = std::floor(expectancy);
    int year = static_cast<int>(std::floor(birthYear + expectancy));
    int month = birthMonth + static_cast<int>(RoundHalfEven(12 * (expectancy - whole), 0));
    // Birth month 12 plus 9 months reaches 21: that is September of the next year.
    while (month > 12) {
        month -= 12;
        ++year;
    }
    return {year, month, std::min(today.day, DaysInMonth(year, month))};
}

std::string DateLine(const Date& death) {
    return "您将于公元" + std::to_string(death.year) + "年" + std::to_string(death.month) + "月" +
           std::to_string(death.day) + "日去世";
}

std::string RemainingLine(const Date& death, const ClockReading& now) {
    int years = 0, months = 0, days = 0, hours = 0, minutes = 0, seconds = 0;
    if (death >= now.today) {
        // Whole months from today that do not pass the day of death, then the days left.
        int n = (death.year - now.today.year) * 12 + (death.month - now.today.month);
        Date reached = AddMonths(now.today, n);
        if (reached > death) reached = AddMonths(now.today, --n);
        years = n / 12;
        months = n % 12;
        days = static_cast<int>(DayNumber(death) - DayNumber(reached));
        // The rest of today, to the end of the day (midnight leaves all 24 hours).
        const int left = kSecondsPerDay - (now.hour * 3600 + now.minute * 60 + now.second);
        hours = left / 3600;
        minutes = left % 3600 / 60;
        seconds = left % 60;
    }
    return "您距离死亡还有：" + std::to_string(years) + " 年 " + std::to_string(months) + " 月 " +
           std::to_string(days) + " 日 " + std::to_string(hours) + " 时 " + std::to_string(minutes) + " 分 " +
           std::to_string(seconds) + " 秒";
}

Outcome Life_Result(int birthYear, int birthMonth, double expectancy, const ClockReading& now) {
    const Date death = Life_PredictedDate(birthYear, birthMonth, expectancy, now.today);
    Outcome o;
    o.results = {{kDateLine, DateLine(death)}, {kRemainingLine, RemainingLine(death, now)}};
    return o;
}

}  // namespace tallora::life
