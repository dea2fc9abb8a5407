// BMI report: range checks of age, height and weight, the BMI, a fixed table
// of the BMI classes and the healthy weight range. Plain C++, no Qt.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "pages/kit/outcome.h"

namespace tallora::body {

using tallora::Outcome;

// Text_Body_Value by index.
enum Field : int { kAge = 0, kHeight = 1, kWeight = 2 };
inline constexpr int kFieldCount = 3;

// A field's valid range (both ends included) and its message when not valid.
struct FieldRule {
    double low;
    double high;
    std::string_view message;
};

// By field index: age, height (cm), weight (kg).
inline constexpr std::array<FieldRule, 3> kFieldRules = {{
    {18, 65, "请正确填写您的“年龄”！"},
    {100, 250, "请正确填写您的“身高”！"},
    {30, 125, "请正确填写您的“体重”！"},
}};

// The checks of the three field texts, in the order age, height, weight:
// a field is valid when its text is not empty and its value (the
// leading-number reading, so "170cm" is 170) is not 0 and lies in its range.
// Gives the message of the first field that is not valid, naming that field;
// no message when all are.
Outcome Body_Check(std::string_view age, std::string_view height, std::string_view weight);

// A run of the report to be shown bold: positions in UTF-16 units of the text
// as the rich-text box holds it, where each CR LF is one line break.
struct BoldRun {
    int start;
    int end;  // one past the last bold unit
    friend bool operator==(const BoldRun&, const BoldRun&) = default;
};

struct Report {
    std::u16string text;          // seven lines joined by CR LF, none after the last
    std::array<BoldRun, 2> bold;  // line 1 with its line break; line 7 but its final "。"
};

// The report for a valid height (cm) and weight (kg) text: BMI to 2 decimals,
// the healthy range (BMI 18.5 to 24) to whole kilograms, halves to even.
Report Body_Report(std::string_view height, std::string_view weight);

}  // namespace tallora::body
