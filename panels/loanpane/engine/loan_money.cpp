#include "loan_money.h"

#include <optional>

#include "common/exact/big_int.h"
#include "common/exact/exact_decimal.h"
#include "common/number_reader.h"

namespace tallora::loan {
namespace {

using Big = boost::multiprecision::cpp_int;

constexpr std::int64_t kMonthlyDenominator = kMonthlyRateDenominator;

Big Pow10(int n) {
    Big p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// num ÷ den rounded half away from zero, den > 0.
Big RoundHalfAway(const Big& num, const Big& den) {
    Big q = abs(num) / den;
    Big r = abs(num) % den;
    if (r * 2 >= den) ++q;
    return num < 0 ? Big(-q) : q;
}

// Text of a non-negative number of units with `decimals` decimals and
// optional grouping of the whole part; trailing zeros dropped when `trim`.
std::string UnitsText(std::int64_t units, int decimals, bool grouping, bool trim) {
    const bool negative = units < 0;
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(units)
                                                 : static_cast<unsigned long long>(units));
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string frac = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    if (grouping) {
        std::string grouped;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
            grouped += whole[i];
        }
        whole = grouped;
    }
    if (trim)
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
    std::string out = negative ? "-" : "";
    out += whole;
    if (!frac.empty()) out += "." + frac;
    return out;
}

}  // namespace

ScaledRead ReadScaled(std::string_view text, int decimals, std::int64_t limit) {
    // As typed into a field: blanks and tabs around, a sign; no grouping or exponent.
    static constexpr NumberSyntax kTyped{Blanks::SpaceTab, true, false, false, false};
    if (IsBlankText(text, kTyped.blanks)) return {ReadStatus::Empty, 0, true};
    std::optional<NumberText> n = ReadNumber(text, kTyped);
    if (!n) return {ReadStatus::NotANumber, 0, true};
    // Far beyond any limit: not worth reading.
    if (n->whole.size() + n->fraction.size() > 400) return {ReadStatus::TooLarge, 0, true, n->negative};
    const bool negative = n->negative && n->HasNonZeroDigit();
    const std::size_t kept = static_cast<std::size_t>(decimals);
    const bool exact = n->fraction.find_first_not_of('0', kept) == std::string::npos;
    // Halves go away from zero, so only the first digit below the unit decides
    // the rounding: the digits after it are cut before the exact decimal is made.
    if (n->fraction.size() > kept + 1) n->fraction.resize(kept + 1);
    n->negative = false;
    const exact::Decimal units = exact::Decimal::FromText(*n)->ScaleByPowerOf10(decimals).RoundToDecimals(
        0, exact::RoundingMode::HalfUp);
    if (units > exact::Decimal(limit)) return {ReadStatus::TooLarge, 0, true, negative};
    const std::int64_t value = std::stoll(units.ToString());
    return {ReadStatus::Ok, negative ? -value : value, exact, negative};
}

std::string YuanText(Fen fen, bool grouping) { return UnitsText(fen, 2, grouping, false); }

std::string WanText(Fen fen) { return UnitsText(fen, 6, false, true); }

std::string PercentText(RateUnits rate) { return UnitsText(rate, 6, false, true); }

std::int64_t AnnuityUnits(Fen principal, RateUnits rate, int months, int decimals) {
    // Units of 10^-decimals yuan per fen: 10^decimals / 100.
    const Big scale = Pow10(decimals);
    if (months <= 0) return 0;
    if (rate == 0) return RoundHalfAway(Big(principal) * scale, Big(100) * months).convert_to<std::int64_t>();
    // With r = a / b: M = P·a·(a+b)^n / (b·((a+b)^n − b^n)).
    const Big a = rate, bDen = kMonthlyDenominator;
    const Big grow = pow(a + bDen, static_cast<unsigned>(months));
    const Big base = pow(bDen, static_cast<unsigned>(months));
    const Big num = Big(principal) * scale * a * grow;
    const Big den = Big(100) * bDen * (grow - base);
    return RoundHalfAway(num, den).convert_to<std::int64_t>();
}

Fen MonthInterest(Fen balance, RateUnits rate) {
    return RoundHalfAway(Big(balance) * rate, Big(kMonthlyDenominator)).convert_to<Fen>();
}

int MonthsToRepay(Fen balance, RateUnits rate, Fen payment, int limit) {
    if (payment <= 0) return limit;
    if (rate == 0) {
        const Fen m = (balance + payment - 1) / payment;
        return m < limit ? static_cast<int>(m) : limit;
    }
    // The payment suffices for m months when P·a·(a+b)^m <= M·b·((a+b)^m − b^m);
    // the left side minus the right side falls as m grows, so search for the first m.
    const Big a = rate, bDen = kMonthlyDenominator;
    auto enough = [&](int m) {
        const Big grow = pow(a + bDen, static_cast<unsigned>(m));
        const Big base = pow(bDen, static_cast<unsigned>(m));
        return Big(balance) * a * grow <= Big(payment) * bDen * (grow - base);
    };
    int lo = 1, hi = limit;
    if (!enough(hi)) return limit;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (enough(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

std::int64_t RoundedDiv(std::int64_t a, std::int64_t b) {
    return RoundHalfAway(Big(a), Big(b)).convert_to<std::int64_t>();
}

std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    return RoundHalfAway(Big(a) * b, Big(c)).convert_to<std::int64_t>();
}

}  // namespace tallora::loan
