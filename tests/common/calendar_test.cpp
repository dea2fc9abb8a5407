// The calendar by tables of dates: leap years around the century rule, month
// lengths, day numbers and months added at month ends.
#include "common/calendar.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallora::calendar {

std::ostream& operator<<(std::ostream& os, const Date& d) {
    return os << d.year << "-" << d.month << "-" << d.day;
}

namespace {

TEST(Calendar, LeapYearsFollowTheCenturyRule) {
    const std::pair<int, bool> cases[] = {
        {1900, false}, {2000, true}, {2024, true}, {2100, false}, {2023, false}, {1600, true}, {2028, true},
    };
    for (const auto& [year, leap] : cases) EXPECT_EQ(IsLeapYear(year), leap) << year;
}

TEST(Calendar, MonthLengths) {
    struct Row {
        int year, month, days;
    };
    const Row rows[] = {
        {2010, 1, 31},  {2010, 2, 28},  {2012, 2, 29}, {2000, 2, 29}, {1900, 2, 28},
        {2100, 2, 28},  {2024, 2, 29},  {2010, 3, 31}, {2010, 4, 30}, {2010, 5, 31},
        {2010, 6, 30},  {2010, 7, 31},  {2010, 8, 31}, {2010, 9, 30}, {2010, 10, 31},
        {2010, 11, 30}, {2010, 12, 31}, {2010, 0, 0},  {2010, 13, 0}, {2010, -1, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(DaysInMonth(r.year, r.month), r.days) << r.year << "-" << r.month;
}

TEST(Calendar, RealDates) {
    const std::pair<Date, bool> cases[] = {
        {{2024, 2, 29}, true},
        {{2023, 2, 29}, false},
        {{2000, 2, 29}, true},
        {{1900, 2, 29}, false},
        {{2027, 4, 30}, true},
        {{2027, 4, 31}, false},
        {{2027, 12, 31}, true},
        {{2027, 13, 1}, false},
        {{2027, 0, 1}, false},
        {{2027, 1, 0}, false},
        {{}, false},
    };
    for (const auto& [d, real] : cases) EXPECT_EQ(IsRealDate(d), real) << d;
}

TEST(Calendar, DayOfYearCountsTheDayAsGiven) {
    struct Row {
        const char* name;
        int year, month, day, n;
    };
    const Row rows[] = {
        {"new_year", 2023, 1, 1, 1},
        {"march_of_a_common_year", 2023, 3, 1, 60},
        {"march_of_a_leap_year", 2024, 3, 1, 61},
        {"last_of_a_common_year", 2023, 12, 31, 365},
        {"last_of_a_leap_year", 2024, 12, 31, 366},
        {"day_beyond_its_month", 2023, 2, 30, 61},
        {"month_past_december", 2023, 13, 5, 370},
        {"month_before_january", 2023, 0, 5, 5},
    };
    for (const Row& r : rows) EXPECT_EQ(DayOfYear(r.year, r.month, r.day), r.n) << r.name;
}

TEST(Calendar, DayNumbersFromTheFirstOf1970) {
    const std::pair<Date, long long> cases[] = {
        {{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},   {{2000, 3, 1}, 11017}, {{1900, 1, 1}, -25567},
        {{1900, 3, 1}, -25508}, {{2024, 2, 29}, 19782}, {{2100, 3, 1}, 47541},
    };
    for (const auto& [d, n] : cases) EXPECT_EQ(DayNumber(d), n) << d;
}

TEST(Calendar, DayNumbersStepByOneThroughEveryDay) {
    // 1899 to 2101 day by day: over every month end, 1900's and 2100's
    // missing leap day and 2000's kept one.
    Date d{1899, 1, 1};
    const long long first = DayNumber(d);
    long long days = 0;
    while (d.year < 2102) {
        Date next{d.year, d.month, d.day + 1};
        if (!IsRealDate(next)) next = d.month == 12 ? Date{d.year + 1, 1, 1} : Date{d.year, d.month + 1, 1};
        ++days;
        ASSERT_EQ(DayNumber(next), first + days) << next;
        ASSERT_EQ(DayOfYear(next.year, next.month, next.day),
                  next.year == d.year ? DayOfYear(d.year, d.month, d.day) + 1 : 1)
            << next;
        d = next;
    }
    // 203 years with 49 leap days: 1904 to 2096 without 1900 and 2100.
    EXPECT_EQ(days, 203 * 365 + 49);
}

struct AddCase {
    const char* name;
    Date from;
    int months;
    Date to;
};

const AddCase kAddCases[] = {
    {"same_day_next_month", {2027, 1, 16}, 1, {2027, 2, 16}},
    {"none", {2027, 1, 31}, 0, {2027, 1, 31}},
    {"31st_into_february", {2023, 1, 31}, 1, {2023, 2, 28}},
    {"31st_into_a_leap_february", {2024, 1, 31}, 1, {2024, 2, 29}},
    {"31st_into_april", {2027, 1, 31}, 3, {2027, 4, 30}},
    {"31st_back_in_march", {2027, 1, 31}, 2, {2027, 3, 31}},
    {"30th_into_a_leap_february", {2028, 1, 30}, 1, {2028, 2, 29}},
    {"over_the_year_end", {2026, 11, 16}, 2, {2027, 1, 16}},
    {"31_december_over_the_year_end", {2026, 12, 31}, 2, {2027, 2, 28}},
    {"feb_29_plus_a_year", {2024, 2, 29}, 12, {2025, 2, 28}},
    {"feb_29_plus_four_years", {2024, 2, 29}, 48, {2028, 2, 29}},
    {"feb_29_2000_to_2100", {2000, 2, 29}, 1200, {2100, 2, 28}},
    {"into_february_1900", {1900, 1, 29}, 1, {1900, 2, 28}},
    {"thirty_years_on", {2027, 1, 16}, 359, {2056, 12, 16}},
    {"back_over_the_year_end", {2027, 1, 16}, -1, {2026, 12, 16}},
    {"back_into_february", {2027, 3, 31}, -1, {2027, 2, 28}},
    {"back_a_year_from_feb_29", {2024, 2, 29}, -12, {2023, 2, 28}},
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class CalendarAddMonths : public ::testing::TestWithParam<AddCase> {};

TEST_P(CalendarAddMonths, SameDayOrTheMonthsLastDay) {
    const AddCase& c = GetParam();
    EXPECT_EQ(AddMonths(c.from, c.months), c.to);
}

INSTANTIATE_TEST_SUITE_P(Calendar, CalendarAddMonths, ::testing::ValuesIn(kAddCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calendar, DatesCompareByYearMonthDay) {
    EXPECT_LT((Date{2026, 12, 31}), (Date{2027, 1, 1}));
    EXPECT_LT((Date{2027, 1, 31}), (Date{2027, 2, 1}));
    EXPECT_LT((Date{2027, 2, 1}), (Date{2027, 2, 2}));
    EXPECT_EQ((Date{2027, 2, 1}), (Date{2027, 2, 1}));
    EXPECT_NE((Date{2027, 2, 1}), (Date{2027, 1, 2}));
}

}  // namespace
}  // namespace tallora::calendar
