// Scoring, the predicted date and the two result lines, for fixed clocks.
#include "pages/life/life_calc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

using namespace tallora::life;

namespace {

Answers Ticked(std::initializer_list<int> questionNumbers) {
    Answers a{};
    for (int n : questionNumbers) a[n - 1] = true;
    return a;
}

// The better (or worse) answer to every question from 02 on, and 01 as given.
Answers Extreme(bool better, bool married) {
    Answers a{};
    a[0] = married;
    for (int i = 1; i < kQuestionCount; ++i)
        a[i] = better ? kQuestions[i].ticked > kQuestions[i].unticked
                      : kQuestions[i].ticked < kQuestions[i].unticked;
    return a;
}

struct ScoreCase {
    const char* name;
    Sex sex;
    Answers ticked;
    double years;
};

class LifeScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(LifeScore, SumsBaseAndWeights) {
    const ScoreCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Life_Score(c.sex, c.ticked), c.years);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifeScore,
    ::testing::Values(ScoreCase{"ManTicksNothing", Sex::Male, Ticked({}), 77},
                      ScoreCase{"WomanTicksNothing", Sex::Female, Ticked({}), 80},
                      ScoreCase{"ManTicksOnlyMarried", Sex::Male, Ticked({1}), 80},
                      ScoreCase{"WomanTicksOnlyMarried", Sex::Female, Ticked({1}), 80},
                      ScoreCase{"ManTicks01And02", Sex::Male, Ticked({1, 2}), 80.25},
                      ScoreCase{"TopOfSubPage3TakesTenYears", Sex::Male, Ticked({31}), 65},
                      ScoreCase{"WorstAnswers", Sex::Male, Extreme(false, false), 31},
                      ScoreCase{"BestAnswersWoman", Sex::Female, Extreme(true, false), 144.75},
                      ScoreCase{"BestAnswersMarriedMan", Sex::Male, Extreme(true, true), 144.75}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LifeQuestions, TextsAndNumbersFollowTheRows) {
    EXPECT_EQ(kQuestions[0].text, "01.你已经结婚？");
    EXPECT_EQ(kQuestions[30].text, "31.你心脏的收缩压高于230？");
    EXPECT_EQ(kQuestions[39].text, "40.你没有借助任何人工生育手段生育最后一个孩子时是40岁以上？");
    for (int i = 0; i < kQuestionCount; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d.", i + 1);
        EXPECT_EQ(kQuestions[i].text.substr(0, 3), number) << "row " << i;
    }
}

// The text the outcome writes into a result line.
std::string LineOf(const Outcome& o, int line) {
    const std::string* text = o.textOf(line);
    return text ? *text : "(no line)";
}

struct LineCase {
    const char* name;
    int birthYear;
    int birthMonth;
    double years;
    ClockReading now;
    const char* dateLine;
    const char* remainingLine;
};

class LifeLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(LifeLines, DateAndRemainingTime) {
    const LineCase& c = GetParam();
    const Outcome r = Life_Result(c.birthYear, c.birthMonth, c.years, c.now);
    EXPECT_EQ(LineOf(r, kDateLine), c.dateLine);
    EXPECT_EQ(LineOf(r, kRemainingLine), c.remainingLine);
    EXPECT_TRUE(r.done());
}

INSTANTIATE_TEST_SUITE_P(Cases, LifeLines,
                         ::testing::Values(LineCase{"Year2040Example",
                                                    1960,
                                                    1,
                                                    80.25,
                                                    {{2010, 6, 15}, 10, 30, 15},
                                                    "您将于公元2040年4月15日去世",
                                                    "您距离死亡还有：29 年 10 月 0 日 13 时 29 分 45 秒"},
                                           LineCase{"Midnight",
                                                    1960,
                                                    1,
                                                    80.25,
                                                    {{2010, 6, 15}, 0, 0, 0},
                                                    "您将于公元2040年4月15日去世",
                                                    "您距离死亡还有：29 年 10 月 0 日 24 时 0 分 0 秒"},
                                           LineCase{"OneSecondAfterMidnight",
                                                    1960,
                                                    1,
                                                    80.25,
                                                    {{2010, 6, 15}, 0, 0, 1},
                                                    "您将于公元2040年4月15日去世",
                                                    "您距离死亡还有：29 年 10 月 0 日 23 时 59 分 59 秒"},
                                           LineCase{"OneSecondBeforeMidnight",
                                                    1960,
                                                    1,
                                                    80.25,
                                                    {{2010, 6, 15}, 23, 59, 59},
                                                    "您将于公元2040年4月15日去世",
                                                    "您距离死亡还有：29 年 10 月 0 日 0 时 0 分 1 秒"},
                                           LineCase{"MonthOfDeathIsThisMonth",
                                                    1960,
                                                    1,
                                                    80.25,
                                                    {{2010, 4, 15}, 12, 0, 0},
                                                    "您将于公元2040年4月15日去世",
                                                    "您距离死亡还有：30 年 0 月 0 日 12 时 0 分 0 秒"},
                                           LineCase{"MonthCarriedPastDecember",
                                                    1960,
                                                    12,
                                                    80.75,
                                                    {{2010, 6, 15}, 12, 0, 0},
                                                    "您将于公元2041年9月15日去世",
                                                    "您距离死亡还有：31 年 3 月 0 日 12 时 0 分 0 秒"},
                                           LineCase{"DecemberPlusThreeIsMarch",
                                                    1960,
                                                    12,
                                                    80.25,
                                                    {{2010, 6, 15}, 12, 0, 0},
                                                    "您将于公元2041年3月15日去世",
                                                    "您距离死亡还有：30 年 9 月 0 日 12 时 0 分 0 秒"},
                                           LineCase{"MissingDayIsMonthsLast",
                                                    1960,
                                                    1,
                                                    80.25,
                                                    {{2010, 5, 31}, 8, 0, 0},
                                                    "您将于公元2040年4月30日去世",
                                                    "您距离死亡还有：29 年 11 月 0 日 16 时 0 分 0 秒"},
                                           LineCase{"LeapFebruaryHas29",
                                                    1959,
                                                    11,
                                                    80.25,
                                                    {{2010, 1, 31}, 8, 0, 0},
                                                    "您将于公元2040年2月29日去世",
                                                    "您距离死亡还有：30 年 1 月 0 日 16 时 0 分 0 秒"},
                                           LineCase{"CommonFebruaryHas28",
                                                    1960,
                                                    11,
                                                    80.25,
                                                    {{2010, 3, 30}, 8, 0, 0},
                                                    "您将于公元2041年2月28日去世",
                                                    "您距离死亡还有：30 年 11 月 0 日 16 时 0 分 0 秒"},
                                           LineCase{"DayOfDeathIsToday",
                                                    1940,
                                                    6,
                                                    70,
                                                    {{2010, 6, 15}, 18, 0, 0},
                                                    "您将于公元2010年6月15日去世",
                                                    "您距离死亡还有：0 年 0 月 0 日 6 时 0 分 0 秒"},
                                           LineCase{"DayOfDeathPastLeavesNothing",
                                                    1900,
                                                    1,
                                                    31,
                                                    {{2010, 6, 15}, 10, 30, 15},
                                                    "您将于公元1931年1月15日去世",
                                                    "您距离死亡还有：0 年 0 月 0 日 0 时 0 分 0 秒"},
                                           LineCase{"EarlierMonthThisYearIsPast",
                                                    1940,
                                                    3,
                                                    70,
                                                    {{2010, 6, 15}, 10, 0, 0},
                                                    "您将于公元2010年3月15日去世",
                                                    "您距离死亡还有：0 年 0 月 0 日 0 时 0 分 0 秒"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads back the seconds of the time part of a remaining-time line, and
// checks that minutes and seconds stay clock values.
int TimePartSeconds(const std::string& line, std::string* datePart) {
    int y, mo, d, h, mi, s;
    const std::string prefix = "您距离死亡还有：";
    const int read = std::sscanf(line.c_str() + prefix.size(), "%d 年 %d 月 %d 日 %d 时 %d 分 %d 秒", &y, &mo,
                                 &d, &h, &mi, &s);
    EXPECT_EQ(read, 6) << line;
    EXPECT_TRUE(mi >= 0 && mi <= 59 && s >= 0 && s <= 59) << line;
    *datePart = std::to_string(y) + "/" + std::to_string(mo) + "/" + std::to_string(d);
    return h * 3600 + mi * 60 + s;
}

TEST(LifeCountdown, EveryTickOfADayTakesExactlyOneSecond) {
    const Date death = Life_PredictedDate(1960, 1, 80.25, {2010, 6, 15});
    std::string firstDate;
    int previous = TimePartSeconds(RemainingLine(death, {{2010, 6, 15}, 0, 0, 0}), &firstDate);
    EXPECT_EQ(previous, 24 * 3600);
    for (int t = 1; t < 24 * 3600; ++t) {
        std::string date;
        const int left =
            TimePartSeconds(RemainingLine(death, {{2010, 6, 15}, t / 3600, t / 60 % 60, t % 60}), &date);
        ASSERT_EQ(left, previous - 1) << "at second " << t;
        ASSERT_EQ(date, firstDate) << "at second " << t;
        previous = left;
    }
    EXPECT_EQ(previous, 1);
}

TEST(LifeCountdown, DayOfDeathFollowsTodayAtMidnight) {
    const ClockReading before{{2010, 6, 15}, 23, 59, 59};
    const ClockReading after{{2010, 6, 16}, 0, 0, 0};
    const Outcome r1 = Life_Result(1960, 1, 80.25, before);
    const Outcome r2 = Life_Result(1960, 1, 80.25, after);
    EXPECT_EQ(LineOf(r1, kDateLine), "您将于公元2040年4月15日去世");
    EXPECT_EQ(LineOf(r2, kDateLine), "您将于公元2040年4月16日去世");
    EXPECT_EQ(LineOf(r2, kRemainingLine), "您距离死亡还有：29 年 10 月 0 日 24 时 0 分 0 秒");
}

}  // namespace
