#include "exact_decimal.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tallora::exact {

namespace {

using Integer = Decimal::Integer;

Integer Pow10(long long n) { return boost::multiprecision::pow(Integer(10), static_cast<unsigned>(n)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits are counted and written with integer arithmetic only: the big
// integers' own text conversion sets up the C++ library's locale on first use
// (half a MiB, at the first value a panel builds), and counting digits
// through a text was also the slow part of every result.
int DigitCount(const Integer& magnitude) {
    if (magnitude == 0) return 1;
    // With 2^b <= m < 2^(b+1), m has as many digits as 2^b or one more.
    const auto b = boost::multiprecision::msb(magnitude);
    int count = static_cast<int>(static_cast<double>(b) * 0.30102999566398120) + 1;
    while (magnitude >= Pow10(count)) ++count;
    while (count > 1 && magnitude < Pow10(count - 1)) --count;
    return count;
}

// The decimal digits of a magnitude >= 0, eighteen at a time.
std::string DigitsOf(Integer magnitude) {
    if (magnitude == 0) return "0";
    constexpr int kChunkDigits = 18;
    const Integer chunk(1'000'000'000'000'000'000ULL);
    std::string reversed;
    while (magnitude != 0) {
        Integer q, r;
        boost::multiprecision::divide_qr(magnitude, chunk, q, r);
        auto part = r.convert_to<unsigned long long>();
        // Inner chunks keep their leading zeros; the leading chunk has none.
        for (int i = 0; i < kChunkDigits && (part != 0 || q != 0); ++i) {
            reversed.push_back(static_cast<char>('0' + part % 10));
            part /= 10;
        }
        magnitude = std::move(q);
    }
    return {reversed.rbegin(), reversed.rend()};
}

// Whether dropping a remainder r (0 <= r < unit) from quotient q of the
// given sign asks for q + 1 in magnitude.
bool RoundsAway(const Integer& q, const Integer& r, const Integer& unit, bool negative, RoundingMode mode) {
    if (r == 0) return false;
    const Integer twice = r * 2;
    switch (mode) {
        case RoundingMode::Up:
            return true;
        case RoundingMode::Down:
            return false;
        case RoundingMode::Ceiling:
            return !negative;
        case RoundingMode::Floor:
            return negative;
        case RoundingMode::HalfUp:
            return twice >= unit;
        case RoundingMode::HalfEven:
            return twice > unit || (twice == unit && (q % 2) != 0);
    }
    return false;
}

}  // namespace

Decimal::Decimal(long long value) : Decimal(Integer(value), 0) {}

Decimal::Decimal(Integer coefficient, long long exponent) {
    if (coefficient == 0) return;
    // Keep at most kPrecision significant digits.
    const int digits = DigitCount(Integer(abs(coefficient)));
    if (digits > kPrecision) {
        const long long drop = digits - kPrecision;
        const Integer unit = Pow10(drop);
        const bool negative = coefficient < 0;
        Integer magnitude = Integer(abs(coefficient));
        Integer q = magnitude / unit;
        const Integer r = magnitude % unit;
        if (RoundsAway(q, r, unit, negative, RoundingMode::HalfEven)) ++q;
        coefficient = negative ? Integer(-q) : q;
        exponent += drop;
    }
    while (coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    const long long adjusted = exponent + DigitCount(Integer(abs(coefficient))) - 1;
    if (adjusted > kMaxExponent) throw Overflow();
    if (adjusted < -kMaxExponent) return;  // underflow: zero
    coefficient_ = std::move(coefficient);
    exponent_ = static_cast<int>(exponent);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    // A plain number as a program writes it: a sign and an exponent, nothing around.
    static constexpr NumberSyntax kPlain{Blanks::None, true, false, false, true};
    return Parse(text, kPlain);
}

std::optional<Decimal> Decimal::Parse(std::string_view text, const NumberSyntax& syntax) {
    const std::optional<NumberText> n = ReadNumber(text, syntax);
    if (!n) return std::nullopt;
    return FromText(*n);
}

std::optional<Decimal> Decimal::FromText(const NumberText& n) {
    // Leading zeros carry no value; dropping them keeps the coefficient small.
    std::string digits = n.whole + n.fraction;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return Decimal();
    const long long exponent = n.exponent - static_cast<long long>(n.fraction.size());
    const long long adjusted = exponent + static_cast<long long>(digits.size()) - 1;
    if (adjusted > kMaxExponent || adjusted < -kMaxExponent) return std::nullopt;
    Integer coefficient(digits);
    if (n.negative) coefficient = -coefficient;
    return Decimal(std::move(coefficient), exponent);
}

int Decimal::AdjustedExponent() const {
    if (IsZero()) return 0;
    return exponent_ + DigitCount(Integer(abs(coefficient_))) - 1;
}

int Decimal::SignificantDigits() const { return IsZero() ? 0 : DigitCount(Integer(abs(coefficient_))); }

Decimal Decimal::operator-() const {
    Decimal r = *this;
    r.coefficient_ = -r.coefficient_;
    return r;
}

Decimal Decimal::Abs() const { return IsNegative() ? -*this : *this; }

Decimal Decimal::ScaleByPowerOf10(int n) const {
    return Decimal(coefficient_, static_cast<long long>(exponent_) + n);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    const int e = std::min(a.exponent_, b.exponent_);
    return Decimal(a.coefficient_ * Pow10(a.exponent_ - e) + b.coefficient_ * Pow10(b.exponent_ - e), e);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    return Decimal(a.coefficient_ * b.coefficient_, static_cast<long long>(a.exponent_) + b.exponent_);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DivisionByZero();
    if (a.IsZero()) return Decimal();
    // Enough digits for kPrecision plus a rounding digit, and a sticky
    // digit for a non-zero remainder so that halves round correctly.
    const int na = DigitCount(Integer(abs(a.coefficient_)));
    const int nb = DigitCount(Integer(abs(b.coefficient_)));
    const long long shift = std::max(0, kPrecision + 2 + nb - na);
    const Integer numerator = a.coefficient_ * Pow10(shift);
    Integer q = numerator / b.coefficient_;
    const Integer r = numerator % b.coefficient_;
    long long exponent = static_cast<long long>(a.exponent_) - b.exponent_ - shift;
    if (r != 0) {
        // |q| has at least kPrecision + 2 digits, so the sticky digit only
        // decides exact halves.
        q = q * 10 + (q < 0 ? -1 : 1);
        --exponent;
    }
    return Decimal(std::move(q), exponent);
}

std::optional<Decimal> Decimal::TryDivide(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) return std::nullopt;
    return a / b;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
    if (a.IsZero()) return std::strong_ordering::equal;
    // Same sign: compare magnitudes, by exponent first so that no huge
    // alignment is ever needed.
    std::strong_ordering magnitude = a.AdjustedExponent() <=> b.AdjustedExponent();
    if (magnitude == std::strong_ordering::equal) {
        const int e = std::min(a.exponent_, b.exponent_);
        const Integer ma = Integer(abs(a.coefficient_)) * Pow10(a.exponent_ - e);
        const Integer mb = Integer(abs(b.coefficient_)) * Pow10(b.exponent_ - e);
        magnitude = ma.compare(mb) <=> 0;
    }
    if (a.IsNegative()) return 0 <=> magnitude;
    return magnitude;
}

Decimal Decimal::RoundAtExponent(long long exponent, RoundingMode mode) const {
    if (IsZero() || exponent_ >= exponent) return *this;
    const long long drop = exponent - exponent_;
    const bool negative = IsNegative();
    const Integer magnitude = Integer(abs(coefficient_));
    // Dropping more digits than the value has leaves only a remainder.
    const int digits = DigitCount(magnitude);
    if (drop > digits + 1) {
        const Integer tiny(1);  // stands in for any remainder below half a unit
        const bool away = RoundsAway(Integer(0), tiny, Integer(4), negative, mode);
        return away ? Decimal(Integer(negative ? -1 : 1), exponent) : Decimal();
    }
    const Integer unit = Pow10(drop);
    Integer q = magnitude / unit;
    const Integer r = magnitude % unit;
    if (RoundsAway(q, r, unit, negative, mode)) ++q;
    return Decimal(negative ? Integer(-q) : q, exponent);
}

Decimal Decimal::RoundToDecimals(int n, RoundingMode mode) const {
    return RoundAtExponent(-static_cast<long long>(n), mode);
}

Decimal Decimal::RoundToSignificant(int n, RoundingMode mode) const {
    if (IsZero()) return *this;
    n = std::max(n, 1);
    return RoundAtExponent(static_cast<long long>(AdjustedExponent()) - n + 1, mode);
}

Decimal::Parts Decimal::Decompose() const {
    Parts p;
    p.negative = IsNegative();
    p.digits = DigitsOf(Integer(abs(coefficient_)));
    p.exponent = exponent_;
    return p;
}

std::string Decimal::ToString() const {
    const Parts p = Decompose();
    const int adjusted = AdjustedExponent();
    std::string out = p.negative ? "-" : "";
    if (adjusted > kPrecision || adjusted < -kPrecision) {
        out += p.digits.substr(0, 1);
        if (p.digits.size() > 1) out += "." + p.digits.substr(1);
        out += adjusted < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(adjusted));
        return out;
    }
    if (p.exponent >= 0) return out + p.digits + std::string(p.exponent, '0');
    const int whole = static_cast<int>(p.digits.size()) + p.exponent;
    if (whole > 0) return out + p.digits.substr(0, whole) + "." + p.digits.substr(whole);
    return out + "0." + std::string(-whole, '0') + p.digits;
}

Decimal Sqrt(const Decimal& x) {
    if (x.IsNegative()) throw InvalidOperation();
    if (x.IsZero()) return x;
    const Decimal::Parts p = x.Decompose();
    // Scale the coefficient to at least 2·(kPrecision + 2) digits with an even exponent.
    long long shift = std::max<long long>(0, 2 * (kPrecision + 2) - static_cast<long long>(p.digits.size()));
    if ((p.exponent - shift) % 2 != 0) ++shift;
    const Integer n = Integer(p.digits) * Pow10(shift);
    Integer s = boost::multiprecision::sqrt(n);
    long long exponent = (p.exponent - shift) / 2;
    if (s * s != n) {
        s = s * 10 + 1;  // sticky digit: the root lies strictly above s
        --exponent;
    }
    return Decimal(std::move(s), exponent);
}

std::optional<Decimal> TrySqrt(const Decimal& x) {
    if (x.IsNegative()) return std::nullopt;
    return Sqrt(x);
}

std::string GroupDigits(std::string_view plain) {
    std::size_t start = (!plain.empty() && (plain[0] == '-' || plain[0] == '+')) ? 1 : 0;
    std::size_t end = start;
    while (end < plain.size() && IsDigit(plain[end])) ++end;
    if (end == start) return std::string(plain);
    std::string out(plain.substr(0, start));
    const std::size_t count = end - start;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) out += ',';
        out += plain[start + i];
    }
    out += plain.substr(end);
    return out;
}

namespace {

// Writes ±digits × 10^exponent plainly with exactly `decimals` decimals
// (the value must have no more decimals than that).
std::string PlainText(const Decimal& value, int decimals) {
    const Decimal::Parts p = value.Decompose();
    std::string digits = p.digits;
    int exponent = p.exponent;
    if (exponent > -decimals) {
        digits += std::string(static_cast<std::size_t>(exponent + decimals), '0');
        exponent = -decimals;
    }
    // Now value = digits × 10^-decimals.
    if (static_cast<int>(digits.size()) <= decimals)
        digits = std::string(static_cast<std::size_t>(decimals + 1 - static_cast<int>(digits.size())), '0') +
                 digits;
    std::string out = p.negative && !value.IsZero() ? "-" : "";
    const std::size_t whole = digits.size() - static_cast<std::size_t>(decimals);
    out += digits.substr(0, whole);
    if (decimals > 0) out += "." + digits.substr(whole);
    return out;
}

std::string ExponentText(const Decimal& rounded) {
    const Decimal::Parts p = rounded.Decompose();
    const int adjusted = rounded.AdjustedExponent();
    std::string out = p.negative ? "-" : "";
    out += p.digits.substr(0, 1);
    if (p.digits.size() > 1) out += "." + p.digits.substr(1);
    out += adjusted < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(adjusted));
    return out;
}

}  // namespace

std::string FormatFixed(const Decimal& value, const FixedFormat& format) {
    const int decimals = std::max(format.decimals, 0);
    const std::string text = PlainText(value.RoundToDecimals(decimals, format.mode), decimals);
    return format.grouping ? GroupDigits(text) : text;
}

std::string FormatSignificant(const Decimal& value, const SignificantFormat& format) {
    const int digits = std::max(format.digits, 1);
    if (value.IsZero()) return "0";
    const Decimal rounded = value.RoundToSignificant(digits, format.mode);
    const int adjusted = rounded.AdjustedExponent();
    auto plain = [&](const Decimal& v) {
        const Decimal::Parts p = v.Decompose();
        const std::string text = PlainText(v, std::max(0, -p.exponent));
        return format.grouping ? GroupDigits(text) : text;
    };
    if (adjusted >= digits) {
        const bool exactWhole = rounded == value && value.IsInteger();
        if (exactWhole && adjusted < format.exactWholeDigits) return plain(value);
        return ExponentText(rounded);
    }
    if (adjusted >= 0) return plain(rounded);
    // Below 1: all rounded digits within `digits` decimals?
    if (rounded.Decompose().exponent >= -digits) return plain(rounded);
    if (adjusted >= format.minPlainExponent) {
        const Decimal cut = value.RoundToDecimals(digits, format.mode);
        if (!cut.IsZero()) return plain(cut);
    }
    return ExponentText(rounded);
}

}  // namespace tallora::exact
