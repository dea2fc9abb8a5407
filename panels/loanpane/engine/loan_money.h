// Money, rates and decimal texts of the mortgage calculator, all exact.
// Money is held in whole fen; an annual rate in millionths of a percent. Every
// quotient is rounded once, half away from zero (the bank's 四舍五入), from the
// exact rational value, so no result depends on binary floating point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tallora::loan {

using Fen = std::int64_t;  // 0.01 yuan

// Annual interest rate in millionths of a percent: 4.9 % is 4'900'000.
using RateUnits = std::int64_t;
inline constexpr RateUnits kRateUnitsPerPercent = 1'000'000;
inline constexpr RateUnits kRateUnitsPerBasisPoint = 10'000;

// 1 万元 in fen: amounts are typed in 万元.
inline constexpr Fen kFenPerWan = 1'000'000;

enum class ReadStatus { Ok, Empty, NotANumber, TooLarge };

struct ScaledRead {
    ReadStatus status = ReadStatus::Empty;
    std::int64_t value = 0;  // the number in units of 10^-decimals, rounded
    bool exact = true;       // false when rounding dropped non-zero digits
    bool negative = false;   // the text has a minus sign and a non-zero value
};

// Reads a decimal text exactly, with the program's number reader and exact
// decimals: optional blanks around, an optional sign, digits with at most one
// point and at least one digit ("12", "-20", ".5", "5."). Grouping commas,
// exponents and other characters make it NotANumber. The value is scaled to
// units of 10^-decimals and rounded half away from zero; a magnitude above
// limit (in those units), or a text of more than 400 digits, is TooLarge.
ScaledRead ReadScaled(std::string_view text, int decimals, std::int64_t limit);

// "1,234,567.89" (grouping) or "1234567.89"; negatives with "-".
std::string YuanText(Fen fen, bool grouping = true);

// An amount in 万元 with no trailing zeros: 70'000'000 fen -> "70", 123'450'000 -> "123.45".
std::string WanText(Fen fen);

// A rate in percent with no trailing zeros: 4'650'000 -> "4.65".
std::string PercentText(RateUnits rate);

// The equal monthly instalment that repays `principal` fen in `months`
// instalments at the annual `rate` (monthly rate = annual ÷ 12):
//   M = P·r·(1+r)^n / ((1+r)^n − 1), and P ÷ n when the rate is 0,
// in units of 10^-decimals yuan (decimals 2 gives fen, 3 gives 0.001 yuan).
std::int64_t AnnuityUnits(Fen principal, RateUnits rate, int months, int decimals);

// One month's interest on a balance, rounded to the fen.
Fen MonthInterest(Fen balance, RateUnits rate);

// The fewest instalments (at most `limit`) in which a payment of `payment` fen
// a month repays `balance` at `rate`; `limit` when even that is not enough.
int MonthsToRepay(Fen balance, RateUnits rate, Fen payment, int limit);

// a ÷ b rounded half away from zero (b > 0).
std::int64_t RoundedDiv(std::int64_t a, std::int64_t b);

// a × b ÷ c rounded half away from zero (c > 0), without overflow in between.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c);

// The monthly rate is an annual rate in RateUnits divided by this.
inline constexpr std::int64_t kMonthlyRateDenominator = 100 * kRateUnitsPerPercent * 12;

}  // namespace tallora::loan
