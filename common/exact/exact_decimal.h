// Exact decimal numbers for the calculator panels: a big-integer coefficient
// times a power of ten, so that 0.1 + 0.2 is 0.3 and money never meets a
// binary fraction. Sums, differences and products are exact up to
// kPrecision significant digits; quotients and square roots are rounded to
// kPrecision digits (half to even). Plain C++, no Qt.
#pragma once

#include <compare>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/exact/big_int.h"
#include "common/number_reader.h"

namespace tallora::exact {

// Significant digits every result keeps.
inline constexpr int kPrecision = 40;
// Largest decimal exponent of a value (d.ddd × 10^kMaxExponent); results
// beyond it are an Overflow, results below 10^-kMaxExponent become zero.
inline constexpr int kMaxExponent = 9999;

class ArithmeticError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class DivisionByZero : public ArithmeticError {
  public:
    DivisionByZero() : ArithmeticError("division by zero") {}
};
// Square root of a negative number.
class InvalidOperation : public ArithmeticError {
  public:
    InvalidOperation() : ArithmeticError("invalid operation") {}
};
class Overflow : public ArithmeticError {
  public:
    Overflow() : ArithmeticError("overflow") {}
};

enum class RoundingMode {
    Up,        // away from zero: 1.21 -> 1.3, -1.21 -> -1.3
    HalfUp,    // 5/4 rounding, halves away from zero: 2.5 -> 3, -2.5 -> -3
    Down,      // toward zero, cut: 1.29 -> 1.2
    HalfEven,  // halves to the even neighbour: 2.5 -> 2, 3.5 -> 4
    Ceiling,   // toward +infinity
    Floor,     // toward -infinity
};

class Decimal {
  public:
    using Integer = boost::multiprecision::cpp_int;

    Decimal() = default;       // zero
    Decimal(long long value);  // NOLINT: whole numbers convert implicitly

    // Reads a plain decimal text: optional sign, digits with at most one
    // point (at least one digit), optional exponent ("1.5e-3"). No blanks,
    // grouping or currency signs. Empty when the text is not such a number
    // or lies beyond the exponent range.
    static std::optional<Decimal> Parse(std::string_view text);
    // Reads a text of the given syntax (common/number_reader.h).
    static std::optional<Decimal> Parse(std::string_view text, const NumberSyntax& syntax);
    // The value of a number read by the number reader; empty beyond the exponent range.
    static std::optional<Decimal> FromText(const NumberText& number);

    bool IsZero() const { return coefficient_ == 0; }
    bool IsNegative() const { return coefficient_ < 0; }
    int Sign() const { return coefficient_ < 0 ? -1 : (coefficient_ > 0 ? 1 : 0); }
    bool IsInteger() const { return exponent_ >= 0; }
    // The exponent e of the value written d.ddd × 10^e (0 for zero).
    int AdjustedExponent() const;
    // The number of significant digits (trailing zeros not counted; 0 for zero).
    int SignificantDigits() const;

    Decimal operator-() const;
    Decimal Abs() const;
    // The value times 10^n, exact.
    Decimal ScaleByPowerOf10(int n) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Throws DivisionByZero when b is zero.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    // Empty instead of throwing when b is zero.
    static std::optional<Decimal> TryDivide(const Decimal& a, const Decimal& b);

    friend bool operator==(const Decimal& a, const Decimal& b) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

    // Rounds to n decimals (n < 0 rounds to tens, hundreds, ...).
    Decimal RoundToDecimals(int n, RoundingMode mode) const;
    // Rounds to at most n significant digits (n >= 1).
    Decimal RoundToSignificant(int n, RoundingMode mode) const;

    // The exact value as text: plain ("-12.05") while the exponent lies
    // within ±40, else scientific ("1.5e+60").
    std::string ToString() const;

    // The value as sign, digits and exponent: value = ±digits × 10^exponent,
    // digits without trailing zeros ("0" for zero).
    struct Parts {
        bool negative = false;
        std::string digits;
        int exponent = 0;
    };
    Parts Decompose() const;

  private:
    friend Decimal Sqrt(const Decimal& x);
    Decimal(Integer coefficient, long long exponent);  // normalises, rounds, checks range
    Decimal RoundAtExponent(long long exponent, RoundingMode mode) const;

    Integer coefficient_ = 0;  // without trailing zeros
    int exponent_ = 0;
};

// Square root; throws InvalidOperation for a negative value.
Decimal Sqrt(const Decimal& x);
std::optional<Decimal> TrySqrt(const Decimal& x);

// Fixed number of decimals: "1234.50", with grouping "1,234.50". A result
// that rounds to zero never shows a minus sign.
struct FixedFormat {
    int decimals = 2;
    RoundingMode mode = RoundingMode::HalfUp;
    bool grouping = false;
};
std::string FormatFixed(const Decimal& value, const FixedFormat& format);

// At most `digits` significant digits, trailing zeros dropped.
// - Values from 10^digits up are written in exponent form ("1.234e+20"),
//   except whole numbers that need no rounding and have fewer than
//   exactWholeDigits digits (0: no exception).
// - Values below 1 are written plainly when all their rounded digits fit in
//   `digits` decimals ("0.3333333333333333"); else plainly with `digits`
//   decimals while the value is at least 10^minPlainExponent
//   ("0.0333333333333333"); below that in exponent form ("3.333e-7").
struct SignificantFormat {
    int digits = 16;
    RoundingMode mode = RoundingMode::HalfUp;
    bool grouping = false;
    int minPlainExponent = -5;
    int exactWholeDigits = 0;
};
std::string FormatSignificant(const Decimal& value, const SignificantFormat& format);

// Puts a "," between groups of three digits of the whole part of a plain
// number text ("-1234567.891" -> "-1,234,567.891"). Other texts pass unchanged.
std::string GroupDigits(std::string_view plain);

}  // namespace tallora::exact
