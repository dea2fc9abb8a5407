// The one reader of number texts. Every place that turns a text into a number
// (the pages' fields, the exact decimals, the standard calculator's paste,
// the accounting panel's amounts, the mortgage panel's money) reads it here,
// each with its own syntax: which blanks may stand around the number, whether
// a sign, a yuan sign, grouping of the whole part or an exponent is allowed.
// The point is always ".", at most one, and a number has at least one digit.
// Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallora {

// The characters that count as blanks around a number (and between groups).
enum class Blanks {
    None,      // no blank at all
    SpaceTab,  // " " and tab, as typed into a field
    Ascii,     // space, tab, CR and LF
    Pasted,    // Ascii, the no-break space and the ideographic space of pasted text
};

struct NumberSyntax {
    Blanks blanks = Blanks::None;  // allowed before and after the number
    bool sign = true;              // a leading "+" or "-"
    // A "¥" or "￥" before the digits, after a sign or before one ("-¥12",
    // "¥-12"), and blanks after it ("￥ 12").
    bool currency = false;
    // The whole part in groups of three after a first group of one to three
    // digits, separated all by "," or all by single blanks ("1,234", "1 234 567").
    bool grouping = false;
    // "e" or "E", an optional sign and digits after the number ("1.5e-3").
    bool exponent = false;
};

// A number pasted into a calculator (the standard and the accounting one):
// what people copy from elsewhere, blanks around (the wide ones too), a sign,
// a yuan sign and grouping. An exponent is refused like any other text.
inline constexpr NumberSyntax kPastedNumber{
    .blanks = Blanks::Pasted, .sign = true, .currency = true, .grouping = true, .exponent = false};

// A number as written, taken apart. Digits keep their leading and trailing zeros.
struct NumberText {
    bool negative = false;      // a "-" was read (the value may still be zero)
    std::string whole;          // digits before the point, grouping removed ("" in ".5")
    std::string fraction;       // digits after the point ("" in "5" and "5.")
    std::int64_t exponent = 0;  // the written exponent, held within ±kExponentCap

    // Larger written exponents are held at this size: far beyond every range.
    static constexpr std::int64_t kExponentCap = 100'000'000;

    bool HasDigits() const { return !whole.empty() || !fraction.empty(); }
    // Whether some digit is not 0.
    bool HasNonZeroDigit() const;
    // "-12.5", "0.5", "1e+7": a plain text that strtod and the exact decimals
    // read to the same number; "0" when there are no digits.
    std::string Plain() const;
};

// The whole-text reading: the text must be one number of the given syntax.
std::optional<NumberText> ReadNumber(std::string_view text, const NumberSyntax& syntax);

// Whether the text is empty or holds only blanks of the given kind.
bool IsBlankText(std::string_view text, Blanks blanks);

// The leading-number reading of the pages' fields: leading blanks (Ascii) are
// skipped, blanks inside the number ignored, and the longest leading part of
// the form [sign] digits [. digits] is taken; reading stops at the first other
// character or a second point. The result may hold no digits ("abc", ".", "-").
NumberText ReadLeadingNumber(std::string_view text);

}  // namespace tallora
