// The exact decimals: two numbers parsed from the input, every operation,
// rounding and format; only the engine's own failures may be thrown.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/exact/exact_decimal.h"
#include "fuzz_check.h"

using tallora::exact::Decimal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int n = data[0] % 24 - 4;
    const auto mode = static_cast<tallora::exact::RoundingMode>(data[1] % 6);
    std::string f[2];
    fuzz::SplitFields(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), f);
    const auto a = Decimal::Parse(f[0]);
    const auto b = Decimal::Parse(f[1]);
    if (!a || !b) return 0;
    try {
        const Decimal values[] = {*a + *b, *a - *b, *a * *b, a->Abs(), -*b};
        for (const Decimal& v : values) {
            const std::string s = v.ToString();
            const auto again = Decimal::Parse(s);
            if (!again || !(*again == v)) fuzz::Fail("ToString does not read back", s);
            fuzz::ExpectNoInfNan(tallora::exact::FormatFixed(v, {n < 0 ? 0 : n, mode, (data[0] & 1) != 0}));
            fuzz::ExpectNoInfNan(tallora::exact::FormatSignificant(v, {1 + (n < 0 ? 0 : n), mode, false}));
            v.RoundToDecimals(n, mode);
        }
        if (auto q = Decimal::TryDivide(*a, *b)) fuzz::ExpectNoInfNan(q->ToString());
        if (auto r = tallora::exact::TrySqrt(*a)) fuzz::ExpectNoInfNan(r->ToString());
    } catch (const tallora::exact::ArithmeticError&) {
    }
    return 0;
}
