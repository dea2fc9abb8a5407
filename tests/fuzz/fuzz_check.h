// What every fuzz target asserts about an output: a crash or a hang is found
// by the fuzzer itself; these turn a wrong output into a crash too.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "fuzz check failed: %s: [%.*s]\n", what, int(text.size()), text.data());
    std::abort();
}

// A number as the pages write it: optional '-', digits with at most one
// point, or the exponent form of a plain text ("1.5E-05"); never inf or nan.
inline bool IsNumberText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    int digits = 0;
    bool point = false;
    for (; i < s.size() && s[i] != 'E'; ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            ++digits;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (digits == 0) return false;
    if (i == s.size()) return true;
    ++i;  // 'E'
    if (i >= s.size() || (s[i] != '+' && s[i] != '-')) return false;
    ++i;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

inline void ExpectNumber(std::string_view s) {
    if (!IsNumberText(s)) Fail("not a number", s);
}

// A result text: a number, or empty (not written).
inline void ExpectNumberOrEmpty(std::string_view s) {
    if (!s.empty()) ExpectNumber(s);
}

inline void ExpectKnown(std::string_view message, std::initializer_list<std::string_view> known) {
    for (std::string_view k : known)
        if (message == k) return;
    Fail("unknown message", message);
}

inline void ExpectNoInfNan(std::string_view s) {
    for (std::string_view bad : {"inf", "nan", "INF", "NAN", "Inf", "NaN"})
        if (s.find(bad) != std::string_view::npos) Fail("inf or nan in a text", s);
}

// Splits the fuzzer's bytes into n texts at '\n'; missing ones are empty.
template <std::size_t N>
void SplitFields(std::string_view data, std::string (&out)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t nl = data.find('\n');
        out[i] = std::string(data.substr(0, nl));
        data = nl == std::string_view::npos ? std::string_view{} : data.substr(nl + 1);
    }
}

}  // namespace fuzz
