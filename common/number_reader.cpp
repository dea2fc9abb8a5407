#include "number_reader.h"

#include <algorithm>

namespace tallora {
namespace {

constexpr std::string_view kYuanSigns[] = {"\xC2\xA5", "\xEF\xBF\xA5"};  // ¥ and ￥

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The length of the blank at text[i], or 0 when there is none.
std::size_t BlankAt(std::string_view text, std::size_t i, Blanks blanks) {
    static constexpr std::string_view kWide[] = {"\xC2\xA0", "\xE3\x80\x80"};  // no-break, ideographic
    if (i >= text.size() || blanks == Blanks::None) return 0;
    const char c = text[i];
    if (c == ' ' || c == '\t') return 1;
    if (blanks == Blanks::SpaceTab) return 0;
    if (IsAsciiBlank(c)) return 1;
    if (blanks == Blanks::Pasted)
        for (std::string_view b : kWide)
            if (text.substr(i, b.size()) == b) return b.size();
    return 0;
}

// Cuts the blanks at both ends (a blank is one to three bytes).
std::string_view TrimBlanks(std::string_view text, Blanks blanks) {
    while (std::size_t n = BlankAt(text, 0, blanks)) text.remove_prefix(n);
    for (bool cut = true; cut && !text.empty();) {
        cut = false;
        for (std::size_t k = 1; k <= 3 && k <= text.size(); ++k) {
            if (BlankAt(text, text.size() - k, blanks) == k) {
                text.remove_suffix(k);
                cut = true;
                break;
            }
        }
    }
    return text;
}

bool TakeSign(std::string_view* text, bool* negative) {
    if (text->empty() || (text->front() != '+' && text->front() != '-')) return false;
    *negative = text->front() == '-';
    text->remove_prefix(1);
    return true;
}

bool TakeYuan(std::string_view* text) {
    for (std::string_view sign : kYuanSigns) {
        if (text->substr(0, sign.size()) == sign) {
            text->remove_prefix(sign.size());
            return true;
        }
    }
    return false;
}

// Reads the whole part's digits from the front of text into out. Without
// grouping that is every leading digit; with it, groups of three after a first
// group of one to three, all joined by "," or all by single blanks.
bool TakeWhole(std::string_view* text, const NumberSyntax& syntax, std::string* out) {
    std::size_t i = 0;
    int group = 0;
    bool grouped = false;
    char separator = 0;  // ',' or ' ' for any blank
    while (i < text->size()) {
        const char c = (*text)[i];
        if (IsDigit(c)) {
            out->push_back(c);
            ++group;
            ++i;
            continue;
        }
        if (!syntax.grouping) break;
        const std::size_t blank = BlankAt(*text, i, syntax.blanks);
        if (c != ',' && blank == 0) break;
        const char kind = c == ',' ? ',' : ' ';
        if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return false;
        if (separator != 0 && separator != kind) return false;
        separator = kind;
        grouped = true;
        group = 0;
        i += c == ',' ? 1 : blank;
    }
    if (grouped && group != 3) return false;
    text->remove_prefix(i);
    return true;
}

bool TakeExponent(std::string_view* text, std::int64_t* exponent) {
    if (text->empty() || (text->front() != 'e' && text->front() != 'E')) return false;
    text->remove_prefix(1);
    bool negative = false;
    TakeSign(text, &negative);
    if (text->empty()) return false;
    std::int64_t e = 0;
    for (char c : *text) {
        if (!IsDigit(c)) return false;
        e = std::min<std::int64_t>(e * 10 + (c - '0'), NumberText::kExponentCap);
    }
    text->remove_prefix(text->size());
    *exponent = negative ? -e : e;
    return true;
}

}  // namespace

bool NumberText::HasNonZeroDigit() const {
    return whole.find_first_not_of('0') != std::string::npos ||
           fraction.find_first_not_of('0') != std::string::npos;
}

std::string NumberText::Plain() const {
    if (!HasDigits()) return "0";
    std::string out = negative ? "-" : "";
    out += whole.empty() ? "0" : whole;
    if (!fraction.empty()) out.append(1, '.').append(fraction);
    if (exponent != 0) out.append(1, 'e').append(std::to_string(exponent));
    return out;
}

std::optional<NumberText> ReadNumber(std::string_view text, const NumberSyntax& syntax) {
    text = TrimBlanks(text, syntax.blanks);
    NumberText n;
    const bool signed_ = syntax.sign && TakeSign(&text, &n.negative);
    if (syntax.currency && TakeYuan(&text)) {
        text = TrimBlanks(text, syntax.blanks);
        if (syntax.sign && !signed_) TakeSign(&text, &n.negative);
    }
    if (!TakeWhole(&text, syntax, &n.whole)) return std::nullopt;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        while (!text.empty() && IsDigit(text.front())) {
            n.fraction.push_back(text.front());
            text.remove_prefix(1);
        }
    }
    if (!n.HasDigits()) return std::nullopt;
    if (syntax.exponent && !text.empty() && !TakeExponent(&text, &n.exponent)) return std::nullopt;
    if (!text.empty()) return std::nullopt;
    return n;
}

bool IsBlankText(std::string_view text, Blanks blanks) { return TrimBlanks(text, blanks).empty(); }

NumberText ReadLeadingNumber(std::string_view text) {
    NumberText n;
    while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
    TakeSign(&text, &n.negative);
    bool point = false;
    for (char c : text) {
        if (IsAsciiBlank(c)) continue;
        if (IsDigit(c)) {
            (point ? n.fraction : n.whole).push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return n;
}

}  // namespace tallora
