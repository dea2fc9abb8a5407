// The bank computation without a window: tables of inputs and expected texts.
#include "pages/bank/bank_calc.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace tallora::bank;

namespace {

// Inputs as the page would hold them for a type, before the row's changes.
PageInputs Page(int type, std::string amount, std::string rate) {
    PageInputs in;
    in.type = type;
    in.amount = std::move(amount);
    in.rate = std::move(rate);
    return in;
}

PageInputs Current(std::string amount, std::string rate, DateTexts start, DateTexts end) {
    PageInputs in = Page(kCurrent, std::move(amount), std::move(rate));
    in.start = std::move(start);
    in.end = std::move(end);
    return in;
}

PageInputs Flexible(std::string amount, std::string rate, std::string y, std::string m, std::string d) {
    PageInputs in = Page(kFlexible, std::move(amount), std::move(rate));
    in.termYears = std::move(y);
    in.termMonths = std::move(m);
    in.termDays = std::move(d);
    return in;
}

PageInputs ByList(int type, std::string amount, std::string rate, std::string term,
                  std::string rollover = "不转存", std::string rolloverRate = "0.36") {
    PageInputs in = Page(type, std::move(amount), std::move(rate));
    in.termText = std::move(term);
    in.rolloverText = std::move(rollover);
    in.rolloverRate = std::move(rolloverRate);
    return in;
}

// What 计算 shows: the results, or the one message.
struct Shown {
    std::string interest, total, monthly, message;
};

Shown Press(const PageInputs& in) {
    const tallora::Outcome out = WorkOut(in);
    if (!out.message.empty()) {
        EXPECT_TRUE(out.results.empty()) << "a message replaces the results";
        return {"", "", "", out.message};
    }
    auto text = [&](int field) {
        const std::string* t = out.textOf(field);
        return t ? *t : std::string("(none)");
    };
    return {text(kInterest), text(kTotal), text(kMonthly), ""};
}

// The messages about one field name it, so the page can take the user there.
TEST(BankWorkOut, MessagesNameTheirField) {
    const struct {
        const char* name;
        PageInputs in;
        int field;
    } rows[] = {
        {"AmountEmpty", Current("", "0.35", {"2010", "01", "01"}, {"2010", "02", "01"}), kAmount},
        {"RateEmpty", Current("1000", "", {"2010", "01", "01"}, {"2010", "02", "01"}), kRate},
        {"TermZero", Flexible("1000", "0.35", "0", "0", "0"), kTermYears},
        {"StartDateHasNoField", Current("1000", "0.35", {"", "01", "01"}, {"2010", "02", "01"}),
         tallora::kNoField},
        {"AmountBeyondRange", ByList(kFixed, std::string(400, '9'), "2.25", "一年"), kAmount},
        {"RateBeyondRange", ByList(kFixed, "1000", std::string(400, '9'), "一年"), kRate},
        {"TermEmpty", Flexible("1000", "0.35", "", "", ""), kTermYears},
        {"RolloverRateBeyondRange", ByList(kFixed, "1000", "2.25", "一年", "一年", std::string(400, '9')),
         kRolloverRate},
        // Any of the three term fields may be the negative one.
        {"TermNegativeHasNoField", Flexible("1000", "0.35", "1", "-2", ""), tallora::kNoField},
        {"EndDateHasNoField", Current("1000", "0.35", {"2010", "01", "01"}, {"2010", "", "01"}),
         tallora::kNoField},
        {"CurrentRangeHasNoField", Current("1000", "0.35", {"2010", "01", "01"}, {"2012", "01", "01"}),
         tallora::kNoField},
        {"ResultRangeHasNoField", ByList(kFixed, "100000000000000000000", "2.25", "一年"), tallora::kNoField},
    };
    for (const auto& row : rows) {
        const tallora::Outcome out = WorkOut(row.in);
        EXPECT_FALSE(out.message.empty()) << row.name;
        EXPECT_EQ(out.field, row.field) << row.name;
    }
}

struct ComputeRow {
    const char* name;
    PageInputs in;
    Shown expected;
};

void PrintTo(const ComputeRow& r, std::ostream* os) { *os << r.name; }

class ComputeTable : public ::testing::TestWithParam<ComputeRow> {};

TEST_P(ComputeTable, ShowsTheseTexts) {
    const ComputeRow& row = GetParam();
    const Shown got = Press(row.in);
    EXPECT_EQ(got.message, row.expected.message);
    EXPECT_EQ(got.interest, row.expected.interest);
    EXPECT_EQ(got.total, row.expected.total);
    EXPECT_EQ(got.monthly, row.expected.monthly);
}

std::string RowName(const ::testing::TestParamInfo<ComputeRow>& info) { return info.param.name; }

const std::string kNone = "(none)";

// The worked examples of the page, field texts in, field texts out.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ComputeTable,
    ::testing::Values(ComputeRow{"Current90Days",
                                 Current("10000", "0.36", {"2009", "12", "15"}, {"2010", "3", "15"}),
                                 {"8.88", "10008.88", kNone, ""}},
                      ComputeRow{"Current365Days",
                                 Current("10000", "0.36", {"2009", "3", "15"}, {"2010", "3", "15"}),
                                 {"36.00", "10036", kNone, ""}},
                      ComputeRow{"FlexibleSixMonths",
                                 Flexible("10000", "1.98", "0", "6", "0"),
                                 {"59.40", "10059.4", kNone, ""}},
                      ComputeRow{"FlexibleThreeMonths",
                                 Flexible("10000", "1.71", "0", "3", "0"),
                                 {"42.75", "10042.75", kNone, ""}},
                      ComputeRow{"FixedOneYearNoRollover",
                                 ByList(kFixed, "10000", "2.25", "一年"),
                                 {"225.00", "10225.00", kNone, ""}},
                      ComputeRow{"FixedOneYearRolloverOneYear",
                                 ByList(kFixed, "10000", "2.25", "一年", "一年", "2.25"),
                                 {"455.06", "10455.06", kNone, ""}},
                      ComputeRow{"InterestOutThreeYears",
                                 ByList(kInterestOut, "10000", "1.98", "三年"),
                                 {"594.00", "10594.00", "16.50", ""}},
                      ComputeRow{"NoticeSevenDays",
                                 ByList(kNotice, "100000", "1.35", "七天"),
                                 {"26.25", "100026.25", kNone, ""}}),
    RowName);

// Edges of each computation. 36500 at 100 % gives 100 yuan a day for 活期;
// 36000 at 1 % gives 30 yuan a month for 定活两便.
INSTANTIATE_TEST_SUITE_P(
    Edges, ComputeTable,
    ::testing::Values(
        ComputeRow{"Current31JanTo1MarCommonYearIs29Days",
                   Current("36500", "100", {"2010", "1", "31"}, {"2010", "3", "1"}),
                   {"2900.00", "39400", kNone, ""}},
        ComputeRow{"Current30AprTo1JunIs32Days",
                   Current("36500", "100", {"2010", "4", "30"}, {"2010", "6", "1"}),
                   {"3200.00", "39700", kNone, ""}},
        ComputeRow{"Current366DaysRefused",
                   Current("10000", "0.36", {"2011", "3", "1"}, {"2012", "3", "1"}),
                   {"", "", "", kMsgCurrentRange}},
        ComputeRow{"CurrentSameDayRefused",
                   Current("10000", "0.36", {"2010", "5", "5"}, {"2010", "5", "5"}),
                   {"", "", "", kMsgCurrentRange}},
        ComputeRow{"CurrentEndBeforeStartRefused",
                   Current("10000", "0.36", {"2010", "5", "5"}, {"2009", "5", "6"}),
                   {"", "", "", kMsgCurrentRange}},
        ComputeRow{"CurrentInterestRoundsHalfToEven",  // 0.125 -> 0.12
                   Current("12.5", "365", {"2010", "1", "1"}, {"2010", "1", "2"}),
                   {"0.12", "12.62", kNone, ""}},
        ComputeRow{"Flexible90DayUnitsFullInterest",
                   Flexible("36000", "1", "0", "3", "0"),
                   {"90.00", "36090", kNone, ""}},
        ComputeRow{"Flexible91DayUnitsAt60Percent",
                   Flexible("36000", "1", "0", "3", "1"),
                   {"54.60", "36054.6", kNone, ""}},
        ComputeRow{"FlexibleMonthsBeyondACalendar",
                   Flexible("36000", "1", "", "15", ""),
                   {"270.00", "36270", kNone, ""}},
        ComputeRow{"FixedNoRolloverIgnoresTheRolloverRate",
                   ByList(kFixed, "10000", "2.25", "一年", "不转存", "9.99"),
                   {"225.00", "10225.00", kNone, ""}},
        ComputeRow{"FixedHalfYearRollover",
                   ByList(kFixed, "10000", "2.25", "一年", "半年", "1.98"),
                   {"326.23", "10326.23", kNone, ""}},
        ComputeRow{"FixedRolloverWithEmptyRate",
                   ByList(kFixed, "10000", "2.25", "一年", "三年", ""),
                   {"225.00", "10225.00", kNone, ""}},
        ComputeRow{"FixedHalfYearListedFirst",
                   ByList(kFixed, "10000", "1.98", "半年"),
                   {"99.00", "10099.00", kNone, ""}},
        ComputeRow{"InstalmentHasNoMonthly",
                   ByList(kInstalment, "10000", "1.71", "一年"),
                   {"171.00", "10171.00", kNone, ""}},
        ComputeRow{"NoticeOneDayHasNoMonthly",
                   ByList(kNotice, "100000", "0.81", "一天"),
                   {"2.25", "100002.25", kNone, ""}},
        ComputeRow{"InterestOutMonthlyFromUnroundedInterest",  // 0.1782 / 36 = 0.00495, not 0.18 / 36 = 0.005
                   ByList(kInterestOut, "1", "5.94", "三年"),
                   {"0.18", "1.18", "0.00", ""}},
        ComputeRow{
            "NegativeAmountPasses", ByList(kFixed, "-100", "2.25", "一年"), {"-2.25", "-102.25", kNone, ""}}),
    RowName);

struct ValidateRow {
    const char* name;
    PageInputs in;
    const char* message;  // nullptr: the inputs pass
};

void PrintTo(const ValidateRow& r, std::ostream* os) { *os << r.name; }

class ValidateTable : public ::testing::TestWithParam<ValidateRow> {};

TEST_P(ValidateTable, FirstFailingCheckSpeaks) {
    const ValidateRow& row = GetParam();
    const auto got = Bank_Validate(row.in);
    if (row.message == nullptr) {
        EXPECT_FALSE(got.has_value()) << got->message;
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->message, row.message);
    }
}

std::string ValidateName(const ::testing::TestParamInfo<ValidateRow>& info) { return info.param.name; }

// "1" and n zeros: 10^n as a field text.
std::string PowerOfTen(size_t n) {
    std::string s(n + 1, '0');
    s[0] = '1';
    return s;
}

const DateTexts kToday{"2010", "2", "6"};
const std::string k400Digits(400, '9');

INSTANTIATE_TEST_SUITE_P(
    Checks, ValidateTable,
    ::testing::Values(
        ValidateRow{"AmountEmptyBeforeAnythingElse", Current("", "", {}, {}), kMsgAmount},
        ValidateRow{"AmountZero", ByList(kFixed, "0", "2.25", "一年"), kMsgAmount},
        ValidateRow{"AmountZeroPointZeroZero", ByList(kFixed, "0.00", "2.25", "一年"), kMsgAmount},
        ValidateRow{"AmountLonePoint", ByList(kFixed, ".", "2.25", "一年"), kMsgAmount},
        ValidateRow{"AmountPastedWithGrouping", ByList(kFixed, "1,000", "2.25", "一年"), kMsgAmount},
        ValidateRow{"AmountPastedWithCurrencySign", ByList(kFixed, "¥12", "2.25", "一年"), kMsgAmount},
        ValidateRow{"AmountPastedExponent", ByList(kFixed, "1e3", "2.25", "一年"), kMsgAmount},
        ValidateRow{"AmountBeyondDoubleRange", ByList(kFixed, k400Digits, "2.25", "一年"), kMsgAmountRange},
        ValidateRow{"NegativeAmountPasses", ByList(kFixed, "-5", "2.25", "一年"), nullptr},
        ValidateRow{"AmountWithPointOnlyPasses", ByList(kFixed, "5.", "2.25", "一年"), nullptr},
        ValidateRow{"RateEmpty", Current("100", "", {}, {}), kMsgRate},
        ValidateRow{"RateZero", ByList(kNotice, "100", "0", "一天"), kMsgRate},
        ValidateRow{"RateBeyondDoubleRange", ByList(kNotice, "100", k400Digits, "一天"), kMsgRateRange},
        ValidateRow{"NegativeRatePasses", ByList(kNotice, "100", "-1", "一天"), nullptr},
        ValidateRow{"CurrentStartDayMissing", Current("100", "0.36", {"2010", "2", ""}, {}), kMsgStartDate},
        ValidateRow{"CurrentStartYearMissing", Current("100", "0.36", {"", "2", "6"}, kToday), kMsgStartDate},
        ValidateRow{"CurrentEndMonthMissing", Current("100", "0.36", kToday, {"2010", "", "6"}), kMsgEndDate},
        ValidateRow{"CurrentComplete", Current("100", "0.36", kToday, kToday), nullptr},
        ValidateRow{"FlexibleAllTermFieldsEmpty", Flexible("100", "0.36", "", "", ""), kMsgTermEmpty},
        ValidateRow{"FlexibleAllTermFieldsZero", Flexible("100", "0.36", "0", "0", "0"), kMsgTermZero},
        ValidateRow{"FlexibleOneZeroOthersEmpty", Flexible("100", "0.36", "0", "", ""), kMsgTermZero},
        ValidateRow{"FlexibleZeroWrittenWithPoints", Flexible("100", "0.36", "0.", ".", "00"), kMsgTermZero},
        ValidateRow{"FlexibleOneFieldFilledPasses", Flexible("100", "0.36", "", "3", ""), nullptr},
        ValidateRow{"FlexibleIgnoresDates", Flexible("100", "0.36", "1", "", ""), nullptr},
        ValidateRow{"FlexibleNegativeMonths", Flexible("100", "1.98", "0", "-6", "0"), kMsgTermNegative},
        ValidateRow{"FlexibleNegativeDaysWithPositiveYears", Flexible("100", "1.98", "1", "", "-5"),
                    kMsgTermNegative},
        ValidateRow{"FlexibleNegativeYearsAlone", Flexible("100", "1.98", "-1", "", ""), kMsgTermNegative},
        ValidateRow{"FlexibleNegativeZeroIsZero", Flexible("100", "1.98", "-0", "", ""), kMsgTermZero},
        ValidateRow{"TermTypesIgnoreDatesAndTermFields", ByList(kInterestOut, "100", "1.71", "一年"),
                    nullptr}),
    ValidateName);

// Amounts and rates near and beyond the double range: either a defined text
// or the range message, never "inf" or "nan" in a field.
TEST(BankRange, HugeInputsNeverWriteInfOrNan) {
    const std::vector<std::string> amounts = {std::string(20, '9'), std::string(200, '9'), PowerOfTen(307),
                                              std::string(308, '9')};
    for (const std::string& a : amounts) {
        for (const std::string& r : {std::string("2.25"), std::string(300, '9')}) {
            const std::vector<PageInputs> pages = {
                Current(a, r, {"2010", "1", "1"}, {"2010", "12", "31"}),
                Flexible(a, r, "9", "9", "9"),
                ByList(kFixed, a, r, "五年"),
                ByList(kFixed, a, r, "五年", "五年", std::string(300, '9')),
                ByList(kInterestOut, a, r, "五年"),
                ByList(kNotice, a, r, "七天")};
            for (const PageInputs& in : pages) {
                SCOPED_TRACE("type " + std::to_string(in.type) + " amount " + std::to_string(a.size()) +
                             " digits, rate " + std::to_string(r.size()) + " characters");
                const Shown got = Press(in);
                if (got.message.empty()) {
                    for (const std::string& t : {got.interest, got.total, got.monthly}) {
                        EXPECT_EQ(t.find("inf"), std::string::npos) << t;
                        EXPECT_EQ(t.find("nan"), std::string::npos) << t;
                    }
                } else {
                    EXPECT_EQ(got.message, kMsgResultRange);
                }
            }
        }
    }
    // The largest amounts with the largest rate cannot fit: refused, not written.
    EXPECT_EQ(Press(ByList(kFixed, std::string(308, '9'), std::string(300, '9'), "五年")).message,
              kMsgResultRange);
    // Results of 1E+15 and more are refused like on the other pages (the
    // read-back rule): no 20-digit or 300-digit interest in a field.
    EXPECT_EQ(Press(ByList(kFixed, PowerOfTen(20), "2.25", "一年")).message, kMsgResultRange);
}

// The read-back rule on every result of every type: just under 1E+15 is
// written, 1E+15 and more (or a text that rounds to it) is the range message.
TEST(BankRange, ResultsOfOneE15AndMoreAreRefused) {
    struct Row {
        const char* name;
        PageInputs in;
        const char* interest;  // nullptr: refused with the range message
    };
    const std::string e300 = PowerOfTen(300);
    const Row rows[] = {
        {"Current1e300", Current(e300, "0.36", {"2010", "1", "1"}, {"2010", "12", "31"}), nullptr},
        {"Flexible1e300", Flexible(e300, "1.98", "0", "6", "0"), nullptr},
        {"Fixed1e300", ByList(kFixed, e300, "2.25", "一年"), nullptr},
        {"FixedRollover1e300", ByList(kFixed, e300, "2.25", "一年", "一年", "2.25"), nullptr},
        {"InterestOut1e300", ByList(kInterestOut, e300, "1.98", "三年"), nullptr},
        {"Notice1e300", ByList(kNotice, e300, "1.35", "七天"), nullptr},
        // The interest fits, the principal plus interest does not.
        {"TotalReaches1e15", ByList(kFixed, "999999999999000", "2.25", "一年"), nullptr},
        {"NegativeTotalBeyond", ByList(kFixed, "-999999999999000", "2.25", "一年"), nullptr},
        {"JustUnder", ByList(kFixed, "100000000000000", "2.25", "一年"), "2250000000000.00"},
        {"FlexibleJustUnder", Flexible("100000000000000", "1.98", "0", "6", "0"), "594000000000.00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Shown got = Press(r.in);
        if (r.interest == nullptr) {
            EXPECT_EQ(got.message, kMsgResultRange);
            EXPECT_EQ(got.interest, "");
        } else {
            EXPECT_EQ(got.message, "");
            EXPECT_EQ(got.interest, r.interest);
            EXPECT_LT(got.total.size(), 20u);
        }
    }
}

TEST(BankFlexible, NegativeTermFieldIsRefusedByTheComputationToo) {
    for (const auto& [y, m, d] :
         {std::tuple{0.0, -6.0, 0.0}, std::tuple{1.0, 0.0, -5.0}, std::tuple{-1.0, 24.0, 0.0}}) {
        const Outcome got = Bank_ComputeFlexible(10000, 1.98, y, m, d);
        EXPECT_TRUE(got.results.empty());
        EXPECT_EQ(got.message, kMsgTermNegative);
    }
}

TEST(BankRange, RolloverRateBeyondRangeOnlyMattersWithRollover) {
    EXPECT_EQ(Press(ByList(kFixed, "10000", "2.25", "一年", "一年", k400Digits)).message,
              kMsgRolloverRateRange);
    EXPECT_EQ(Press(ByList(kFixed, "10000", "2.25", "一年", "不转存", k400Digits)).interest, "225.00");
}

TEST(BankRange, PastedTermFieldsAreReadByTheirLeadingNumber) {
    // Characters the key filter keeps out: the number they start with counts.
    EXPECT_EQ(Press(Flexible("36000", "1", "", "3月", "")).interest, "90.00");
    EXPECT_EQ(Press(Flexible("36000", "1", "", "1e", "")).interest, "30.00");
}

// ---- Tables and rules of the page model ------------------------------------

TEST(BankTables, TermYears) {
    const std::vector<std::pair<std::string, double>> rows = {
        {"一年", 1},         {"二年", 2},         {"三年", 3}, {"五年", 5},   {"半年", 0.5}, {"三个月", 0.25},
        {"一天", 1.0 / 360}, {"七天", 7.0 / 360}, {"", 0},     {"不转存", 0}, {"一年 ", 0},  {"四年", 0}};
    for (const auto& [text, years] : rows) EXPECT_EQ(Bank_TermYears(text), years) << "\"" << text << "\"";
}

TEST(BankTables, TermListsAndTheirRates) {
    struct Row {
        int type;
        std::vector<std::string> entries, rates;
    };
    const std::vector<Row> rows = {
        {kCurrent, {}, {}},
        {kFlexible, {}, {}},
        {kInterestOut, {"一年", "三年", "五年"}, {"1.71", "1.98", "2.25"}},
        {kFixed,
         {"半年", "三个月", "一年", "二年", "三年", "五年"},
         {"1.98", "1.71", "2.25", "2.79", "3.33", "3.60"}},
        {kInstalment, {"一年", "三年", "五年"}, {"1.71", "1.98", "2.25"}},
        {kNotice, {"一天", "七天"}, {"0.81", "1.35"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        EXPECT_EQ(TermEntries(row.type), row.entries);
        for (size_t i = 0; i < row.rates.size(); ++i) EXPECT_EQ(TermTypeRate(row.type, int(i)), row.rates[i]);
        EXPECT_FALSE(TermTypeRate(row.type, -1).has_value());
        EXPECT_FALSE(TermTypeRate(row.type, int(row.entries.size())).has_value());
    }
}

TEST(BankTables, RolloverRates) {
    EXPECT_EQ(RolloverEntries(),
              (std::vector<std::string>{"不转存", "半年", "三个月", "一年", "二年", "三年", "五年"}));
    const std::vector<std::string> rates = {"1.98", "1.71", "2.25", "2.79", "3.33", "3.60"};
    for (int pos = 1; pos <= 6; ++pos) EXPECT_EQ(RolloverRate(pos), rates[pos - 1]) << pos;
    EXPECT_FALSE(RolloverRate(0).has_value());  // 不转存 writes nothing
    EXPECT_FALSE(RolloverRate(-1).has_value());
    EXPECT_FALSE(RolloverRate(7).has_value());
}

TEST(BankTables, TypedTermRate) {
    struct Row {
        const char *y, *m, *d, *rate;  // rate nullptr: the field is left unchanged
    };
    const std::vector<Row> rows = {
        {"", "", "", "0.36"},    {"0", "2", "29", "0.36"},  {"0", "3", "0", "1.71"}, {"0", "5", "29", "1.71"},
        {"0", "6", "0", "1.98"}, {"0", "11", "29", "1.98"}, {"1", "0", "0", "2.25"}, {"", "", "90", "1.71"},
        {"-1", "", "", nullptr}, {"0", "0", "-1", nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.y) + "/" + r.m + "/" + r.d);
        const auto got = FlexibleTermRate(r.y, r.m, r.d);
        if (r.rate == nullptr) {
            EXPECT_FALSE(got.has_value());
        } else {
            EXPECT_EQ(got, std::string(r.rate));
        }
    }
}

TEST(BankTables, ArrangementPerType) {
    struct Row {
        int type;
        const char* caption;
        bool start, end, fields, list, monthly, rollover;
        const char* rate;
    };
    const std::vector<Row> rows = {
        {kCurrent, "起存日期：", true, true, false, false, false, false, "0.36"},
        {kFlexible, "存款期限：", false, false, true, false, false, false, nullptr},
        {kInterestOut, "期限种类：", false, false, false, true, true, false, nullptr},
        {kFixed, "期限种类：", false, false, false, true, false, true, nullptr},
        {kInstalment, "期限种类：", false, false, false, true, false, false, nullptr},
        {kNotice, "期限种类：", false, false, false, true, false, false, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type));
        const auto a = ArrangementOf(r.type);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->termCaption, r.caption);
        EXPECT_EQ(a->shows(Part::StartDates), r.start);
        EXPECT_EQ(a->shows(Part::EndDates), r.end);
        EXPECT_EQ(a->shows(Part::TermFields), r.fields);
        EXPECT_EQ(a->shows(Part::TermTypeList), r.list);
        EXPECT_EQ(a->refillTermList, r.list);
        EXPECT_EQ(a->shows(Part::MonthlyRow), r.monthly);
        EXPECT_EQ(a->shows(Part::RolloverRow), r.rollover);
        EXPECT_EQ(a->rate.has_value(), r.rate != nullptr);
        if (r.rate) {
            EXPECT_EQ(*a->rate, r.rate);
        }
    }
    EXPECT_FALSE(ArrangementOf(-1).has_value());
    EXPECT_FALSE(ArrangementOf(6).has_value());
}

// ---- Dates -----------------------------------------------------------------

TEST(BankDates, DaysBetweenCountsEachYearAs365) {
    struct Row {
        const char* name;
        Date start, end;
        long long days;
    };
    const std::vector<Row> rows = {
        {"31Jan-1MarCommon", {2010, 1, 31}, {2010, 3, 1}, 29},
        {"31Jan-1MarLeap", {2012, 1, 31}, {2012, 3, 1}, 30},
        {"30Apr-1Jun", {2010, 4, 30}, {2010, 6, 1}, 32},
        {"AcrossNewYear", {2009, 12, 15}, {2010, 3, 15}, 90},
        {"OneYearAcrossLeapFebruary", {2011, 3, 1}, {2012, 3, 1}, 366},
        {"OneYearEndingInLeapYearBeforeMarch", {2011, 2, 1}, {2012, 2, 1}, 365},
        {"Backwards", {2010, 3, 1}, {2010, 1, 31}, -29},
        {"29FebOfCommonYearCountsAsGiven", {2010, 2, 28}, {2010, 2, 29}, 1},
    };
    for (const Row& r : rows) EXPECT_EQ(DaysBetween(r.start, r.end), r.days) << r.name;
}

TEST(BankDates, ListEntries) {
    EXPECT_EQ(YearEntries("2010"), (std::vector<std::string>{"2010", "2009"}));
    const auto months = MonthEntries();
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), "1");
    EXPECT_EQ(months[1], "2");  // no leading zero
    EXPECT_EQ(months.back(), "12");
    EXPECT_EQ(DayEntries("2012", "2").size(), 29u);
    EXPECT_EQ(DayEntries("2010", "2").size(), 28u);
    EXPECT_EQ(DayEntries("2010", "4").back(), "30");
    EXPECT_EQ(DayEntries("2010", "12").back(), "31");
    EXPECT_EQ(DayEntries("2010", "").size(), 0u);  // no month: no days
    EXPECT_EQ(PositionOf("02"), 1);                // today's parts carry leading zeros
    EXPECT_EQ(PositionOf("31"), 30);
    EXPECT_EQ(WholeNumber("2.5"), 2);  // half to even
    EXPECT_EQ(WholeNumber("3.5"), 4);
    EXPECT_EQ(WholeNumber(""), 0);
}

TEST(BankDates, DaySelectionCountsUpToThree) {
    int count = -1;  // as Bank_Init leaves it before its two refills
    std::vector<bool> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(TakeDaySelection(count));
    EXPECT_EQ(taken, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(count, 3);
}

}  // namespace
