#include "figures.h"

#include <charconv>

#include "calendar.h"

namespace tallora::figures {

const Figure* FigureSet::find(std::string_view key) const {
    for (const Figure& f : figures)
        if (f.key == key) return &f;
    return nullptr;
}

std::vector<const Figure*> FigureSet::withPrefix(std::string_view prefix) const {
    std::vector<const Figure*> out;
    for (const Figure& f : figures)
        if (std::string_view(f.key).substr(0, prefix.size()) == prefix) out.push_back(&f);
    return out;
}

std::string Lacking(const FigureSet& set, const std::vector<Need>& needs) {
    for (const Need& n : needs) {
        const Figure* f = set.find(n.key);
        if (f == nullptr) return "缺少数据项 " + std::string(n.key);
        if (n.value && !f->value) return "数据项 " + std::string(n.key) + " 没有数值";
    }
    return {};
}

std::string DecimalText(double x) {
    char buf[400];
    // Fixed notation at the shortest precision that reads back as x: what
    // the file's author wrote, for values written with up to 15 digits.
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    if (r.ec != std::errc()) return {};
    return std::string(buf, r.ptr);
}

bool IsDay(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (t[i] < '0' || t[i] > '9') return false;
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    const int y = num(0, 4), m = num(5, 2), d = num(8, 2);
    return calendar::IsRealDate({y, m, d});
}

std::string Describe(const Figure& f, bool withTitle) {
    std::string s = f.name.empty() ? f.key : f.name;
    s += "：";
    if (!f.value) {
        s += "未找到公开来源，请自行填写";
        if (!f.note.empty()) s += "（" + f.note + "）";
    } else {
        s += f.valueText + f.unit;
        if (!f.since.empty()) s += "，" + f.since + "起";
        if (f.basis == Basis::Original) s += "，沿用原版（未找到现行公开标准）";
        const bool title = withTitle && !f.title.empty();
        if (!f.publisher.empty() || title) s += "，" + f.publisher;
        if (title) s += "《" + f.title + "》";
    }
    return s;
}

}  // namespace tallora::figures
