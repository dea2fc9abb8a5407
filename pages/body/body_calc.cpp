#include "body_calc.h"

#include <vector>

#include "common/numtext.h"

namespace tallora::body {
namespace {

constexpr double kCentimetresPerMetre = 100;
constexpr double kHealthyLow = 18.5;
constexpr double kHealthyHigh = 24;
constexpr double kObese = 28;

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string Blanks(int n) { return std::u16string(static_cast<size_t>(n), u' '); }

bool Valid(std::string_view text, const FieldRule& rule) {
    if (text.empty()) return false;
    double v = 0;
    try {
        v = TextValue(text);
    } catch (const Overflow&) {
        return false;  // a number beyond the double range is beyond every range
    }
    return v != 0 && v >= rule.low && v <= rule.high;
}

}  // namespace

Outcome Body_Check(std::string_view age, std::string_view height, std::string_view weight) {
    const std::string_view texts[kFieldCount] = {age, height, weight};
    for (int i = kAge; i < kFieldCount; ++i)
        if (!Valid(texts[i], kFieldRules[i])) return Outcome::Message(kFieldRules[i].message, i);
    return {};
}

int ClassColumn(double bmi) {
    if (bmi < kHealthyLow) return 1;
    if (bmi < kHealthyHigh) return 2;
    if (bmi < kObese) return 3;
    return 4;
}

Report Body_Report(std::string_view height, std::string_view weight) {
    const double h = TextValue(height);
    const double w = TextValue(weight);
    const double metres = h / kCentimetresPerMetre;
    const double bmi = RoundHalfEven(w / (metres * metres), 2);
    const double low = RoundHalfEven(metres * metres * kHealthyLow, 0);
    const double high = RoundHalfEven(metres * metres * kHealthyHigh, 0);

    const std::vector<std::u16string> lines = {
        u"您的身体质量指数（BMI）为：" + Ascii(PlainText(bmi)),
        u"身体质量指数(BMI)：评估体重与身高比例的常用工具，适用范围：18至65岁的人士。",
        u"儿童、发育中的青少年、孕妇、乳母、老人及身型健硕的运动员除外。",
        u"BMI指数" + Blanks(10) + u"<18.5" + Blanks(10) + u"18.5-24" + Blanks(10) + u"24-28" + Blanks(10) +
            u">28",
        u"对应分类" + Blanks(9) + u"轻体重" + Blanks(9) + u"健康体重" + Blanks(9) + u"超重" + Blanks(11) +
            u"肥胖",
        u"",
        u"您的健康体重范围为：" + Ascii(PlainText(low)) + u"公斤～" + Ascii(PlainText(high)) + u"公斤。",
    };

    Report r;
    int lastStart = 0;  // where line 7 begins in the box
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) r.text += u"\r\n";
        if (i + 1 == lines.size()) lastStart = static_cast<int>(r.text.size()) - static_cast<int>(i);
        r.text += lines[i];
    }
    const int firstLength = static_cast<int>(lines.front().size());
    const int lastLength = static_cast<int>(lines.back().size());
    r.bold = {BoldRun{0, firstLength + 1}, BoldRun{lastStart, lastStart + lastLength - 1}};
    r.ownClass = ClassColumn(bmi);  // the BMI as shown, so the mark agrees with line 1
    return r;
}

}  // namespace tallora::body
