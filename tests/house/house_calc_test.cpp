// The home-affordability computation: House_Compute on numbers, and 计算 on
// the texts of the five inputs and the term item.
#include "pages/house/house_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "common/numtext.h"

using namespace tallora::house;

namespace {

using Inputs = std::array<std::string, kInputCount>;

std::string Digits(char first, size_t count) { return first + std::string(count - 1, '0'); }

// The texts an outcome writes into fields 5 to 12, in field order; "(unwritten)" where it writes none.
ResultTexts ResultsOf(const Outcome& out) {
    ResultTexts texts;
    for (int i = 0; i < kResultCount; ++i) {
        const std::string* text = out.textOf(kFirstResult + i);
        texts[i] = text ? *text : "(unwritten)";
    }
    return texts;
}

// ---- Worked cases, from texts to the texts of fields 5 to 12.

struct Case {
    const char* name;
    Inputs inputs;  // funds, budget, area, fund rate, deed-tax rate
    const char* term;
    ResultTexts expected;  // P, U, deed tax, fund, down payment, insurance, lawyer fee, registration
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HouseComputes : public ::testing::TestWithParam<Case> {};

TEST_P(HouseComputes, WritesTheEightResults) {
    const Case& c = GetParam();
    const Outcome out = WorkOut(c.inputs, c.term);
    ASSERT_TRUE(out.done()) << out.message;
    EXPECT_EQ(ResultsOf(out), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HouseComputes,
    ::testing::Values(
        // 3000 ÷ 69.241 = 43.33 → 43 units: loan 430000.
        Case{"Funds30Budget3000Over20Years90m2",
             {"30", "3000", "90", "2", "1"},
             "20年(240期)",
             {"670000", "7444.44", "6700", "13400", "134000", "5468.17", "2010", "200~500"}},
        // From 120 m² on, the tiered deed tax; the rate field plays no part.
        Case{"Same150m2TieredDeedTax",
             {"30", "3000", "150", "2", "1"},
             "20年(240期)",
             {"670000", "4466.67", "16079.99", "13400", "134000", "5468.17", "2010", "200~500"}},
        Case{"AreaExactly120IsTiered",
             {"30", "3000", "120", "2", "7"},
             "20年(240期)",
             {"670000", "5583.33", "13400.01", "13400", "134000", "5468.17", "2010", "200~500"}},
        Case{"AreaJustBelow120IsFlat",
             {"30", "3000", "119.99", "2", "1"},
             "20年(240期)",
             {"670000", "5583.8", "6700", "13400", "134000", "5468.17", "2010", "200~500"}},
        // The budget would carry 870000; the loan is capped at 3.2 × 100000.
        Case{"LoanCappedByFunds",
             {"10", "5000", "100", "2", "1"},
             "30年(360期)",
             {"400000", "4000", "4000", "8000", "80000", "4426.46", "1200", "200~500"}},
        // 579.25 ÷ 231.7 = 2.5 exactly: to the even 2 units (not 3).
        Case{"ExactHalfUnitsDownToEven",
             {"100", "579.25", "100", "2", "1"},
             "4年(48期)",
             {"820000", "8200", "8200", "16400", "164000", "1586.66", "2460", "200~500"}},
        // 810.95 ÷ 231.7 = 3.5 exactly: to the even 4 units.
        Case{"ExactHalfUnitsUpToEven",
             {"100", "810.95", "100", "2", "1"},
             "4年(48期)",
             {"840000", "8400", "8400", "16800", "168000", "1625.36", "2520", "200~500"}},
        // Decimal amounts are valid in every input (and the cap holds again).
        Case{"DecimalInputs",
             {".5", "1000.5", "60.5", "1.5", "3"},
             "2年(24期)",
             {"20000", "330.58", "600", "300", "4000", "19.78", "60", "200~500"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Validation: the first input that is empty, reads as 0, or is not wholly
// a number is named and nothing is computed.

struct Invalid {
    const char* name;
    Inputs inputs;
    const char* message;
};
void PrintTo(const Invalid& c, std::ostream* os) { *os << c.name; }

class HouseValidation : public ::testing::TestWithParam<Invalid> {};

TEST_P(HouseValidation, NamesTheFirstUnfilledInput) {
    const Invalid& c = GetParam();
    const Outcome out = WorkOut(c.inputs, "20年(240期)");
    EXPECT_EQ(out.message, c.message);
    EXPECT_TRUE(out.results.empty());  // nothing is written
    // The message is about the input it names.
    ASSERT_GE(out.field, kFirstInput);
    ASSERT_LE(out.field, kLastInput);
    EXPECT_NE(std::string(c.message).find(House_FieldCaptions[out.field]), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, HouseValidation,
    ::testing::Values(
        Invalid{"Defaults", {"0", "0", "0", "2", "1"}, "请填写“可用购房资金”"},
        Invalid{"FundsAndBudgetEmptyFirstOnly", {"", "", "90", "2", "1"}, "请填写“可用购房资金”"},
        Invalid{"BudgetZero", {"30", "0", "90", "2", "1"}, "请填写“预计购房支出”"},
        Invalid{"AreaEmpty", {"30", "3000", "", "2", "1"}, "请填写“预计房屋面积”"},
        Invalid{"AreaZeroPointZero", {"30", "3000", "0.0", "2", "1"}, "请填写“预计房屋面积”"},
        Invalid{"AreaLonePoint", {"30", "3000", ".", "2", "1"}, "请填写“预计房屋面积”"},
        Invalid{"AreaNegativeZero", {"30", "3000", "-0", "2", "1"}, "请填写“预计房屋面积”"},
        // Below the smallest double: it reads as 0, so no division by a zero area.
        Invalid{"AreaUnderflowsToZero",
                {"30", "3000", "0." + std::string(400, '0') + "1", "2", "1"},
                "请填写“预计房屋面积”"},
        // Passes the leading-number check, but is not wholly a number (pasted).
        Invalid{"AreaPastedWithLetters", {"30", "3000", "12abc", "2", "1"}, "请填写“预计房屋面积”"},
        Invalid{"FundsPastedGrouping", {"1,000", "3000", "90", "2", "1"}, "请填写“可用购房资金”"},
        Invalid{"BudgetPastedExponent", {"30", "3e3", "90", "2", "1"}, "请填写“预计购房支出”"},
        Invalid{"FundRateZero", {"30", "3000", "90", "0", "1"}, "请填写“公共维修基金比例”"},
        Invalid{"DeedTaxRateEmpty", {"30", "3000", "90", "2", ""}, "请填写“契税税率”"},
        // A huge number is filled in; the empty field after it is still named.
        Invalid{"HugeFundsThenEmptyBudget", {Digits('1', 400), "", "90", "2", "1"}, "请填写“预计购房支出”"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Numbers beyond the double range: a message, never "inf" or "nan".

struct Huge {
    const char* name;
    Inputs inputs;
};
void PrintTo(const Huge& c, std::ostream* os) { *os << c.name; }

class HouseOverflow : public ::testing::TestWithParam<Huge> {};

TEST_P(HouseOverflow, ShowsTheOverflowMessage) {
    const Outcome out = WorkOut(GetParam().inputs, "20年(240期)");
    EXPECT_EQ(out.message, kOverflowMessage);
    EXPECT_TRUE(out.results.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, HouseOverflow,
    ::testing::Values(Huge{"FundsBeyondDoubleRange", {Digits('1', 400), "3000", "90", "2", "1"}},
                      Huge{"BudgetOfMaxFieldLength", {"30", Digits('9', 32767), "90", "2", "1"}},
                      // Finite, but times 10000 it is not.
                      Huge{"FundsTimesTenThousandBeyondRange", {Digits('1', 306), "3000", "90", "2", "1"}},
                      // A tiny area that is not 0 makes the unit price infinite.
                      Huge{"SubnormalArea", {"30", "3000", "0." + std::string(320, '0') + "1", "2", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- House_Compute itself, outside what validation lets through.

TEST(HouseCompute, ZeroAreaIsAFailureNotInfinity) {
    EXPECT_THROW(House_Compute(30, 3000, 240, 0, 2, 1), tallora::DivisionByZero);
}

TEST(HouseCompute, InstalmentsWithoutATableRowAreRefused) {
    for (double n : {0.0, 12.0, 25.0, 372.0, -24.0, std::nan("")})
        EXPECT_THROW(House_Compute(30, 3000, n, 90, 2, 1), std::out_of_range) << n;
    EXPECT_NO_THROW(House_Compute(30, 3000, 132, 90, 2, 1));  // 11 years: in the table, not in the list
}

TEST(HouseCompute, ReturnsNumbers) {
    const Results r = House_Compute(30, 3000, 240, 150, 2, 1);
    EXPECT_EQ(r.totalPrice, 670000);
    EXPECT_DOUBLE_EQ(r.unitPrice, 4466.67);
    EXPECT_DOUBLE_EQ(r.deedTax, 16079.99);
    EXPECT_EQ(r.registrationFee, "200~500");
}

TEST(HouseTerm, EveryListItemGivesItsInstalments) {
    const double expected[] = {24, 36, 48, 60, 72, 84, 96, 108, 120, 180, 240, 300, 360};
    for (size_t i = 0; i < kTermItems.size(); ++i) {
        EXPECT_EQ(TermInstalments(kTermItems[i]), expected[i]) << kTermItems[i];
        EXPECT_NO_THROW(House_Compute(1, 1000, expected[i], 50, 2, 1)) << kTermItems[i];
    }
    EXPECT_EQ(TermInstalments(""), std::nullopt);
    EXPECT_EQ(TermInstalments("2年"), std::nullopt);
    const Outcome none = WorkOut({"30", "3000", "90", "2", "1"}, "");
    EXPECT_TRUE(none.stopped);
    EXPECT_TRUE(none.message.empty());
    EXPECT_TRUE(none.results.empty());
}

TEST(HouseTables, InstalmentsAreThe10000YuanAnnuity) {
    for (int years = kFirstYear; years <= kLastYear; ++years) {
        const double rate = (years <= 5 ? 0.0531 : 0.0558) / 12;
        const int n = 12 * years;
        const double annuity = 10000 * rate / (1 - std::pow(1 + rate, -n));
        EXPECT_NEAR(House_InstalmentTable[years - kFirstYear], annuity, 0.0005 + 1e-9) << years;
    }
}

TEST(HouseTables, InsuranceCoefficientsGrowBySmallerSteps) {
    EXPECT_EQ(House_InsuranceTable.front(), 1.978);
    EXPECT_EQ(House_InsuranceTable.back(), 22.1323);
    for (size_t i = 2; i < House_InsuranceTable.size(); ++i) {
        const double step = House_InsuranceTable[i] - House_InsuranceTable[i - 1];
        const double before = House_InsuranceTable[i - 1] - House_InsuranceTable[i - 2];
        EXPECT_GT(step, 0) << i;
        EXPECT_LT(step, before) << i;
    }
}

}  // namespace
