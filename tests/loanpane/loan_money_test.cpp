// Exact decimal reading, money texts and the annuity.
#include "engine/loan_money.h"

#include <gtest/gtest.h>

namespace tallora::loan {
namespace {

struct ReadCase {
    const char* name;
    const char* text;
    int decimals;
    ReadStatus status;
    std::int64_t value;
    bool exact;
    bool negative;
};

TEST(LoanReadScaled, ReadsDecimalTextsExactly) {
    static const std::string kHuge(500, '9');
    const ReadCase cases[] = {
        {"whole", "100", 6, ReadStatus::Ok, 100'000'000, true, false},
        {"blanks_around", "  70.5 ", 6, ReadStatus::Ok, 70'500'000, true, false},
        {"leading_point", ".5", 2, ReadStatus::Ok, 50, true, false},
        {"trailing_point", "5.", 2, ReadStatus::Ok, 500, true, false},
        {"negative_basis_points", "-20", 4, ReadStatus::Ok, -200'000, true, true},
        {"plus_sign", "+3.95", 6, ReadStatus::Ok, 3'950'000, true, false},
        {"rounds_half_up", "0.125", 2, ReadStatus::Ok, 13, false, false},
        {"rounds_down", "0.1249", 2, ReadStatus::Ok, 12, false, false},
        {"negative_rounds_away", "-0.125", 2, ReadStatus::Ok, -13, false, true},
        {"minus_zero_is_not_negative", "-0", 2, ReadStatus::Ok, 0, true, false},
        {"tiny_negative_is_negative", "-0.0000001", 6, ReadStatus::Ok, 0, false, true},
        {"long_fraction_exact", "4.900000000000000000000001", 6, ReadStatus::Ok, 4'900'000, false, false},
        {"empty", "", 2, ReadStatus::Empty, 0, true, false},
        {"only_blanks", "   ", 2, ReadStatus::Empty, 0, true, false},
        {"lone_point", ".", 2, ReadStatus::NotANumber, 0, true, false},
        {"lone_sign", "-", 2, ReadStatus::NotANumber, 0, true, false},
        {"two_points", "1.2.3", 2, ReadStatus::NotANumber, 0, true, false},
        {"grouping_comma", "1,000", 2, ReadStatus::NotANumber, 0, true, false},
        {"exponent", "1e3", 2, ReadStatus::NotANumber, 0, true, false},
        {"blank_inside", "1 2", 2, ReadStatus::NotANumber, 0, true, false},
        {"full_width_digit", "１２", 2, ReadStatus::NotANumber, 0, true, false},
        {"nan_word", "nan", 2, ReadStatus::NotANumber, 0, true, false},
        {"above_limit", "10000000000", 0, ReadStatus::TooLarge, 0, true, false},
        {"huge_digits", kHuge.c_str(), 0, ReadStatus::TooLarge, 0, true, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaledRead r = ReadScaled(c.text, c.decimals, 1'000'000'000);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.value, c.value);
        if (r.status == ReadStatus::Ok) {
            EXPECT_EQ(r.exact, c.exact);
            EXPECT_EQ(r.negative, c.negative);
        }
    }
}

TEST(LoanMoneyTexts, YuanWanAndPercent) {
    EXPECT_EQ(YuanText(530727), "5,307.27");
    EXPECT_EQ(YuanText(123456789012), "1,234,567,890.12");
    EXPECT_EQ(YuanText(5), "0.05");
    EXPECT_EQ(YuanText(0), "0.00");
    EXPECT_EQ(YuanText(-123456), "-1,234.56");
    EXPECT_EQ(YuanText(123456789, false), "1234567.89");
    EXPECT_EQ(WanText(70'000'000), "70");
    EXPECT_EQ(WanText(123'450'000), "123.45");
    EXPECT_EQ(WanText(1), "0.000001");
    EXPECT_EQ(PercentText(4'650'000), "4.65");
    EXPECT_EQ(PercentText(3'950'000 - 200'000), "3.75");
}

// The home page's instalment table: 10,000 yuan repaid monthly, 5.31 % for 2 to
// 5 years and 5.58 % from 6 years, to 0.001 yuan.
TEST(LoanAnnuity, AgreesWithTheHomePageInstalmentTable) {
    const std::int64_t table[29] = {440104, 301103, 231700, 190136, 163753, 144080, 129379, 117991,
                                    108923, 101542, 95425,  90282,  85902,  82133,  78861,  75997,
                                    73473,  71236,  69241,  67455,  65848,  64397,  63082,  61887,
                                    60798,  59802,  58890,  58052,  57282};
    for (int years = 2; years <= 30; ++years) {
        SCOPED_TRACE("years " + std::to_string(years));
        const RateUnits rate = years <= 5 ? 5'310'000 : 5'580'000;
        EXPECT_EQ(AnnuityUnits(1'000'000, rate, years * 12, 3), table[years - 2]);
    }
}

TEST(LoanAnnuity, KnownMonthlyPaymentsToTheFen) {
    struct Case {
        const char* name;
        Fen principal;
        RateUnits rate;
        int months;
        Fen payment;
    } cases[] = {
        {"ten_thousand_20y_5.58", 1'000'000, 5'580'000, 240, 6924},
        {"million_30y_4.9", 100'000'000, 4'900'000, 360, 530727},
        {"million_20y_4.9", 100'000'000, 4'900'000, 240, 654444},
        {"million_30y_3.25", 100'000'000, 3'250'000, 360, 435206},
        {"one_month_repays_with_interest", 1'200'000, 12'000'000, 1, 1'212'000},
        {"zero_rate_is_equal_principal", 12'000'000, 0, 120, 100'000},
        {"zero_rate_rounds_to_fen", 1'000'000, 0, 3, 333'333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnnuityUnits(c.principal, c.rate, c.months, 2), c.payment);
    }
}

TEST(LoanMonthsToRepay, FindsTheFewestMonths) {
    // A million at 4.9 %: the annuity is 5307.2672 over 360 months and 6544.4405 over 240.
    EXPECT_EQ(MonthsToRepay(100'000'000, 4'900'000, 530727, 400), 360);
    EXPECT_EQ(MonthsToRepay(100'000'000, 4'900'000, 654445, 400), 240);
    EXPECT_EQ(MonthsToRepay(100'000'000, 4'900'000, 654444, 400), 241);     // just short of 240 months
    EXPECT_EQ(MonthsToRepay(100'000'000, 4'900'000, 100'000'000, 360), 2);  // interest needs a second month
    EXPECT_EQ(MonthsToRepay(100'000, 0, 30'000, 360), 4);
    EXPECT_EQ(MonthsToRepay(100'000'000, 4'900'000, 400'000, 100), 100);  // never enough: the limit
}

TEST(LoanMonthInterest, RoundsHalfUpToTheFen) {
    EXPECT_EQ(MonthInterest(100'000'000, 4'900'000), 408333);  // 408333.33
    EXPECT_EQ(MonthInterest(1'000'000, 6'000'000), 5000);
    EXPECT_EQ(MonthInterest(100, 6'000'000), 1);                               // 0.5 fen rounds up
    EXPECT_EQ(MonthInterest(99, 6'000'000), 0);                                // 0.495 fen rounds down
    EXPECT_EQ(MonthInterest(1'000'000'000'000, 100'000'000), 83'333'333'333);  // no overflow at the limits
}

}  // namespace
}  // namespace tallora::loan
