// Exact decimal numbers: reading, the four operations, square root, rounding
// and the two formats, as tables of cases that name themselves.
#include "common/exact/exact_decimal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using tallora::exact::Decimal;
using tallora::exact::FixedFormat;
using tallora::exact::RoundingMode;
using tallora::exact::SignificantFormat;

Decimal D(const char* text) {
    auto d = Decimal::Parse(text);
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

TEST(ExactParse, AcceptsPlainDecimalsAndExponents) {
    struct Row {
        const char* text;
        const char* value;
    };
    const Row rows[] = {
        {"0", "0"},
        {"-0", "0"},
        {"+7", "7"},
        {"007.500", "7.5"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-12.05", "-12.05"},
        {"1e3", "1000"},
        {"1.5E-3", "0.0015"},
        {"2e+2", "200"},
        {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789"},
        {"0.000000000000000000000000000001", "0.000000000000000000000000000001"},
    };
    for (const Row& r : rows) {
        auto d = Decimal::Parse(r.text);
        ASSERT_TRUE(d.has_value()) << r.text;
        EXPECT_EQ(d->ToString(), r.value) << r.text;
    }
}

// Digit counts and digit texts at every length up to the 40 kept digits, so
// each step of eighteen digits (and the zeros inside one) is crossed.
TEST(ExactParse, EveryLengthOfDigitsReadsBackTheSame) {
    for (int n = 1; n <= tallora::exact::kPrecision; ++n) {
        const std::string nines(static_cast<std::size_t>(n), '9');
        const std::string oneZerosOne =
            n == 1 ? "1" : "1" + std::string(static_cast<std::size_t>(n - 2), '0') + "1";
        for (const std::string& text : {nines, oneZerosOne, "-" + nines}) {
            const Decimal d = D(text.c_str());
            EXPECT_EQ(d.ToString(), text);
            EXPECT_EQ(d.SignificantDigits(), n) << text;
            EXPECT_EQ(d.AdjustedExponent(), n - 1) << text;
        }
        // A power of ten keeps one digit; its exponent still counts them all.
        const Decimal power = D(("1" + std::string(static_cast<std::size_t>(n), '0')).c_str());
        EXPECT_EQ(power.SignificantDigits(), 1) << n;
        EXPECT_EQ(power.AdjustedExponent(), n) << n;
    }
    EXPECT_EQ(D("1000000000000000000000000000000000000.5").ToString(),
              "1000000000000000000000000000000000000.5");
    EXPECT_EQ(D("123456789012345678.000000000000000001").ToString(), "123456789012345678.000000000000000001");
}

TEST(ExactParse, RefusesOtherTexts) {
    for (const char* text : {"", "-", ".", "+.", "1.2.3", "1,000", " 1", "1 ", "¥12", "1e", "1e+", "e5",
                             "--1", "0x10", "1e5.5", "abc", "1e99999", "1e-99999"}) {
        EXPECT_FALSE(Decimal::Parse(text).has_value()) << "'" << text << "'";
    }
}

TEST(ExactArithmetic, DecimalCasesAreExact) {
    struct Row {
        const char* name;
        std::function<Decimal()> op;
        const char* expected;
    };
    const Row rows[] = {
        {"0.1+0.2", [] { return D("0.1") + D("0.2"); }, "0.3"},
        {"0.3-0.1", [] { return D("0.3") - D("0.1"); }, "0.2"},
        {"1.1*1.1", [] { return D("1.1") * D("1.1"); }, "1.21"},
        {"9999999999999999+1", [] { return D("9999999999999999") + D("1"); }, "10000000000000000"},
        {"big product", [] { return D("12345678901234567890") * D("98765432109876543210"); },
         "1219326311370217952237463801111263526900"},
        {"1/4", [] { return D("1") / D("4"); }, "0.25"},
        {"-7/2", [] { return D("-7") / D("2"); }, "-3.5"},
        {"1/3 to 40 digits", [] { return D("1") / D("3"); }, "0.3333333333333333333333333333333333333333"},
        {"2/3 rounds last digit", [] { return D("2") / D("3"); },
         "0.6666666666666666666666666666666666666667"},
        {"-2/3", [] { return D("-2") / D("3"); }, "-0.6666666666666666666666666666666666666667"},
        {"100/8", [] { return D("100") / D("8"); }, "12.5"},
        {"sum beyond precision rounds half even", [] { return D("1e40") + D("5"); },
         "10000000000000000000000000000000000000000"},
        {"sum beyond precision rounds up above half", [] { return D("1e40") + D("5.0001"); },
         "10000000000000000000000000000000000000010"},
        {"beyond ±40 written with exponent", [] { return D("3e40") * D("5"); }, "1.5e+41"},
        {"cancellation", [] { return D("1.000000000000000000000000000001") - D("1"); },
         "0.000000000000000000000000000001"},
        {"negate", [] { return -D("4.5"); }, "-4.5"},
        {"scale", [] { return D("12.5").ScaleByPowerOf10(-2); }, "0.125"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.op().ToString(), r.expected) << r.name;
}

TEST(ExactArithmetic, OneThirdTimesThreeShowsOne) {
    const Decimal x = D("1") / D("3") * D("3");
    EXPECT_EQ(tallora::exact::FormatSignificant(x, SignificantFormat{}), "1");
    EXPECT_EQ(x.RoundToSignificant(32, RoundingMode::HalfEven), Decimal(1));
}

TEST(ExactArithmetic, FailuresAreReported) {
    EXPECT_THROW(D("1") / D("0"), tallora::exact::DivisionByZero);
    EXPECT_THROW(D("0") / D("0"), tallora::exact::DivisionByZero);
    EXPECT_FALSE(Decimal::TryDivide(D("5"), Decimal()).has_value());
    EXPECT_EQ(Decimal::TryDivide(D("5"), D("2"))->ToString(), "2.5");
    EXPECT_THROW(tallora::exact::Sqrt(D("-1")), tallora::exact::InvalidOperation);
    EXPECT_FALSE(tallora::exact::TrySqrt(D("-0.01")).has_value());
    EXPECT_THROW(D("9e9999") * D("10"), tallora::exact::Overflow);
    EXPECT_THROW(D("9e9999") + D("9e9999"), tallora::exact::Overflow);
    EXPECT_TRUE((D("1e-9999") / D("10")).IsZero());  // underflow becomes zero
    // Both failures are ArithmeticErrors for a caller that treats them alike.
    EXPECT_THROW(D("1") / D("0"), tallora::exact::ArithmeticError);
}

TEST(ExactSqrt, RootsAreExactOrRoundedTo40Digits) {
    struct Row {
        const char* x;
        const char* root;
    };
    const Row rows[] = {
        {"0", "0"},
        {"4", "2"},
        {"0.25", "0.5"},
        {"1e-6", "0.001"},
        {"1e6", "1000"},
        {"152415787532388367501905199875019052100", "12345678901234567890"},
        {"2", "1.41421356237309504880168872420969807857"},
        {"0.2", "0.4472135954999579392818347337462552470881"},
        {"10", "3.16227766016837933199889354443271853372"},
    };
    for (const Row& r : rows) EXPECT_EQ(tallora::exact::Sqrt(D(r.x)).ToString(), r.root) << r.x;
}

TEST(ExactCompare, OrdersBySignAndMagnitude) {
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_LT(D("-1"), D("0"));
    EXPECT_LT(D("0.1"), D("0.10000000001"));
    EXPECT_GT(D("1e5"), D("99999.999"));
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-9e9999"), D("9e9999"));
    EXPECT_GT(D("-1e-9999"), D("-1e9999"));
}

TEST(ExactRound, ToDecimalsInEveryMode) {
    struct Row {
        const char* x;
        int n;
        RoundingMode mode;
        const char* expected;
    };
    using M = RoundingMode;
    const Row rows[] = {
        {"2.345", 2, M::HalfUp, "2.35"},     {"-2.345", 2, M::HalfUp, "-2.35"},
        {"2.344999", 2, M::HalfUp, "2.34"},  {"2.345", 2, M::HalfEven, "2.34"},
        {"2.355", 2, M::HalfEven, "2.36"},   {"2.3450001", 2, M::HalfEven, "2.35"},
        {"-2.345", 2, M::HalfEven, "-2.34"}, {"2.341", 2, M::Up, "2.35"},
        {"-2.341", 2, M::Up, "-2.35"},       {"2.349", 2, M::Down, "2.34"},
        {"-2.349", 2, M::Down, "-2.34"},     {"2.341", 2, M::Ceiling, "2.35"},
        {"-2.349", 2, M::Ceiling, "-2.34"},  {"2.349", 2, M::Floor, "2.34"},
        {"-2.341", 2, M::Floor, "-2.35"},    {"2.3", 2, M::Up, "2.3"},
        {"0.004", 2, M::HalfUp, "0"},        {"0.005", 2, M::HalfUp, "0.01"},
        {"0.005", 2, M::HalfEven, "0"},      {"0.0000001", 2, M::Up, "0.01"},
        {"-0.0000001", 2, M::Up, "-0.01"},   {"0.0000001", 0, M::Ceiling, "1"},
        {"0.0000001", 0, M::HalfUp, "0"},    {"9.995", 2, M::HalfUp, "10"},
        {"1250", -2, M::HalfEven, "1200"},   {"1250", -2, M::HalfUp, "1300"},
        {"0.5", 0, M::HalfEven, "0"},        {"1.5", 0, M::HalfEven, "2"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(D(r.x).RoundToDecimals(r.n, r.mode).ToString(), r.expected)
            << r.x << " to " << r.n << " mode " << static_cast<int>(r.mode);
}

TEST(ExactRound, ToSignificantDigits) {
    EXPECT_EQ(D("123456").RoundToSignificant(3, RoundingMode::HalfUp).ToString(), "123000");
    EXPECT_EQ(D("0.00123456").RoundToSignificant(2, RoundingMode::HalfUp).ToString(), "0.0012");
    EXPECT_EQ(D("99.96").RoundToSignificant(3, RoundingMode::HalfUp).ToString(), "100");
    EXPECT_EQ(D("-99.95").RoundToSignificant(3, RoundingMode::HalfEven).ToString(), "-100");
}

TEST(ExactFormat, FixedDecimals) {
    struct Row {
        const char* x;
        FixedFormat f;
        const char* expected;
    };
    using M = RoundingMode;
    const Row rows[] = {
        {"1234.5", {2, M::HalfUp, false}, "1234.50"},
        {"1234.5", {2, M::HalfUp, true}, "1,234.50"},
        {"-1234567.891", {2, M::HalfUp, true}, "-1,234,567.89"},
        {"0.125", {2, M::HalfEven, false}, "0.12"},
        {"0.125", {2, M::HalfUp, false}, "0.13"},
        {"-0.001", {2, M::HalfUp, false}, "0.00"},
        {"7", {0, M::HalfUp, true}, "7"},
        {"999.5", {0, M::HalfUp, true}, "1,000"},
        {"0", {3, M::HalfUp, false}, "0.000"},
        {"123", {-1, M::HalfUp, false}, "123"},
    };
    for (const Row& r : rows) EXPECT_EQ(tallora::exact::FormatFixed(D(r.x), r.f), r.expected) << r.x;
}

TEST(ExactFormat, SignificantDigitsAndExponentForm) {
    struct Row {
        const char* x;
        SignificantFormat f;
        const char* expected;
    };
    const SignificantFormat s16;
    SignificantFormat grouped;
    grouped.grouping = true;
    SignificantFormat whole20 = grouped;
    whole20.exactWholeDigits = 20;
    const Row rows[] = {
        {"0", s16, "0"},
        {"1234567.5", s16, "1234567.5"},
        {"1234567.5", grouped, "1,234,567.5"},
        {"-1234567.5", grouped, "-1,234,567.5"},
        {"0.3333333333333333333", s16, "0.3333333333333333"},
        {"0.6666666666666666666", s16, "0.6666666666666667"},
        {"0.0333333333333333333", s16, "0.0333333333333333"},
        {"0.0000001", s16, "0.0000001"},
        {"0.00000033333333333333333", s16, "3.333333333333333e-7"},
        {"0.000033333333333333", s16, "0.0000333333333333"},
        {"1e-20", s16, "1e-20"},
        {"9999999999999999", grouped, "9,999,999,999,999,999"},
        {"10000000000000000", s16, "1e+16"},
        {"10000000000000000", whole20, "10,000,000,000,000,000"},
        {"12345678901234567", whole20, "1.234567890123457e+16"},
        {"99999999999999999", whole20, "1e+17"},
        {"1e25", whole20, "1e+25"},
        {"1234567890123456.7", s16, "1234567890123457"},
        {"-2.5e100", s16, "-2.5e+100"},
        {"1.00000000000000001", s16, "1"},
    };
    for (const Row& r : rows) EXPECT_EQ(tallora::exact::FormatSignificant(D(r.x), r.f), r.expected) << r.x;
}

TEST(ExactFormat, GroupDigits) {
    EXPECT_EQ(tallora::exact::GroupDigits("1234567.891"), "1,234,567.891");
    EXPECT_EQ(tallora::exact::GroupDigits("-123"), "-123");
    EXPECT_EQ(tallora::exact::GroupDigits("-1234"), "-1,234");
    EXPECT_EQ(tallora::exact::GroupDigits("0.1234"), "0.1234");
    EXPECT_EQ(tallora::exact::GroupDigits("abc"), "abc");
}

}  // namespace
