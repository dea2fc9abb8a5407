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

// The table of BMI classes, lines 4 and 5 of the report, cell by cell: the
// row heads, then one column per class.
inline constexpr int kTableColumns = 5;
inline constexpr std::array<std::u16string_view, kTableColumns> kTableRanges = {u"BMI指数", u"<18.5",
                                                                                u"18.5-24", u"24-28", u">28"};
inline constexpr std::array<std::u16string_view, kTableColumns> kTableClasses = {
    u"对应分类", u"轻体重", u"健康体重", u"超重", u"肥胖"};

// The table column (1 to 4) of the class a BMI falls in: below 18.5, from
// 18.5 to below 24, from 24 to below 28, from 28 up.
int ClassColumn(double bmi);

struct Report {
    std::u16string text;          // seven lines joined by CR LF, none after the last
    std::array<BoldRun, 2> bold;  // line 1 with its line break; line 7 but its final "。"
    int ownClass = 0;             // the table column of the BMI shown in line 1
};

// The report for a valid height (cm) and weight (kg) text: BMI to 2 decimals,
// the healthy range (BMI 18.5 to 24) to whole kilograms, halves to even.
Report Body_Report(std::string_view height, std::string_view weight);

}  // namespace tallora::body
