// What the pages' dated figure sets compute with: field texts read as exact
// decimals, and results checked and written to the fen. Plain C++, no Qt, so
// each page's computation target can use it.
#pragma once

#include <string>

#include "common/exact/exact_decimal.h"
#include "common/number_reader.h"

namespace tallora::kit {

// Results from here on would not fit a field the user can read.
inline const exact::Decimal& FieldLimit() {
    static const exact::Decimal limit = *exact::Decimal::Parse("1e15");
    return limit;
}

// The value of a field text by the leading-number reading, exactly; a number
// beyond what a decimal holds is an overflow.
inline exact::Decimal ValueOf(const std::string& text) {
    const NumberText n = ReadLeadingNumber(text);
    if (!n.HasDigits()) return exact::Decimal();
    const auto d = exact::Decimal::FromText(n);
    if (!d) throw exact::Overflow();
    return *d;
}

// A result too large for its field is an overflow.
inline void Check(const exact::Decimal& x) {
    if (x.Abs() >= FieldLimit()) throw exact::Overflow();
}

// Money to the fen, half up, with grouping: "16,860.00".
inline std::string Money(const exact::Decimal& x) {
    Check(x);
    return exact::FormatFixed(
        x, exact::FixedFormat{.decimals = 2, .mode = exact::RoundingMode::HalfUp, .grouping = true});
}

}  // namespace tallora::kit
