#include "life_calc.h"

#include <cmath>

#include "common/numtext.h"

namespace tallora::life {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

}  // namespace

double Life_Score(Sex sex, const Answers& ticked) {
    double years = (sex == Sex::Female || ticked[0]) ? 89 : 86;
    for (int i = 1; i < kQuestionCount; ++i)
        years += ticked[i] ? kQuestions[i].ticked : kQuestions[i].unticked;
    return years;
}

Date Life_PredictedDate(int birthYear, int birthMonth, double expectancy, const Date& today) {
    // The whole years, and the quarter years as 3, 6 or 9 months: birth month
    // 12 plus 9 months is September of the next year.
    const double whole = std::floor(expectancy);
    const int months =
        12 * static_cast<int>(whole) + static_cast<int>(RoundHalfEven(12 * (expectancy - whole), 0));
    return calendar::AddMonths({birthYear, birthMonth, today.day}, months);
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
        Date reached = calendar::AddMonths(now.today, n);
        if (reached > death) reached = calendar::AddMonths(now.today, --n);
        years = n / 12;
        months = n % 12;
        days = static_cast<int>(calendar::DayNumber(death) - calendar::DayNumber(reached));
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
