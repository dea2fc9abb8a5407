// BMI: the range checks, the worked examples with half-to-even rounding, the
// exact report text and its two bold runs.
#include "pages/body/body_calc.h"

#include <gtest/gtest.h>

#include <string>

using namespace tallora::body;

namespace {

const std::string kAge = "请正确填写您的“年龄”！";
const std::string kHeight = "请正确填写您的“身高”！";
const std::string kWeight = "请正确填写您的“体重”！";

struct ValidateCase {
    const char* name;
    std::string age, height, weight;
    std::string message;  // "" when valid
};

class BodyValidate : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(BodyValidate, FirstFailingFieldsMessage) {
    const ValidateCase& c = GetParam();
    const Outcome out = Body_Check(c.age, c.height, c.weight);
    EXPECT_EQ(out.message, c.message);
    // The message is about the field whose rule it is.
    if (!c.message.empty()) {
        ASSERT_GE(out.field, tallora::body::kAge);
        ASSERT_LT(out.field, kFieldCount);
        EXPECT_EQ(kFieldRules[out.field].message, c.message);
    } else {
        EXPECT_EQ(out.field, tallora::kNoField);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyValidate,
    ::testing::Values(
        ValidateCase{"AllEmptyAsksForAgeOnly", "", "", "", kAge},
        ValidateCase{"Valid", "30", "170", "65", ""}, ValidateCase{"Age17", "17", "170", "65", kAge},
        ValidateCase{"Age18", "18", "170", "65", ""}, ValidateCase{"Age65", "65", "170", "65", ""},
        ValidateCase{"Age66", "66", "170", "65", kAge},
        ValidateCase{"AgeNotANumber", "abc", "170", "65", kAge},
        ValidateCase{"Height99", "30", "99", "65", kHeight}, ValidateCase{"Height100", "30", "100", "65", ""},
        ValidateCase{"Height250", "30", "250", "65", ""},
        ValidateCase{"Height251", "30", "251", "65", kHeight},
        ValidateCase{"HeightWithUnitReadsLeadingNumber", "30", "170cm", "65", ""},
        ValidateCase{"HeightEmpty", "30", "", "65", kHeight},
        ValidateCase{"HeightBeyondDoubleRange", "30", std::string(400, '9'), "65", kHeight},
        ValidateCase{"Weight29.9", "30", "170", "29.9", kWeight},
        ValidateCase{"Weight30", "30", "170", "30", ""}, ValidateCase{"Weight125", "30", "170", "125", ""},
        ValidateCase{"Weight125.1", "30", "170", "125.1", kWeight},
        ValidateCase{"WeightZero", "30", "170", "0", kWeight},
        ValidateCase{"AgeCheckedBeforeHeight", "10", "10", "10", kAge},
        ValidateCase{"HeightCheckedBeforeWeight", "30", "10", "10", kHeight}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '.') ch = '_';
        return n;
    });

// Line 1 and line 7 of a report.
std::u16string Line(const Report& r, int n) {
    size_t begin = 0;
    for (int i = 1; i < n; ++i) begin = r.text.find(u"\r\n", begin) + 2;
    const size_t end = r.text.find(u"\r\n", begin);
    return r.text.substr(begin, end == std::u16string::npos ? std::u16string::npos : end - begin);
}

struct ReportCase {
    const char* name;
    std::string height, weight;
    std::u16string bmi, low, high;
};

class BodyReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(BodyReport, BmiAndHealthyRange) {
    const ReportCase& c = GetParam();
    const Report r = Body_Report(c.height, c.weight);
    EXPECT_EQ(Line(r, 1), u"您的身体质量指数（BMI）为：" + c.bmi);
    EXPECT_EQ(Line(r, 7), u"您的健康体重范围为：" + c.low + u"公斤～" + c.high + u"公斤。");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyReport,
    ::testing::Values(ReportCase{"H170W65", "170", "65", u"22.49", u"53", u"69"},
                      ReportCase{"H175W70HighHalfGoesUp", "175", "70", u"22.86", u"57", u"74"},
                      ReportCase{"H200W80_5BmiHalfGoesDown", "200", "80.5", u"20.12", u"74", u"96"},
                      ReportCase{"H100LowHalfGoesDown", "100", "30", u"30", u"18", u"24"},
                      ReportCase{"HeightWithUnit", "170cm", "65", u"22.49", u"53", u"69"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyReportText, SevenLinesExactlyAndTwoBoldRuns) {
    const Report r = Body_Report("170", "65");
    const std::u16string line1 = u"您的身体质量指数（BMI）为：22.49";
    const std::u16string line7 = u"您的健康体重范围为：53公斤～69公斤。";
    const std::u16string expected =
        line1 + u"\r\n" + u"身体质量指数(BMI)：评估体重与身高比例的常用工具，适用范围：18至65岁的人士。\r\n" +
        u"儿童、发育中的青少年、孕妇、乳母、老人及身型健硕的运动员除外。\r\n" +
        u"BMI指数          <18.5          18.5-24          24-28          >28\r\n" +
        u"对应分类         轻体重         健康体重         超重           肥胖\r\n" + u"\r\n" + line7;
    EXPECT_EQ(r.text, expected);

    // In the box each CR LF is one character: line 7 starts after six of them.
    const int line7Start = static_cast<int>(expected.size() - line7.size()) - 6;
    EXPECT_EQ(r.bold[0], (BoldRun{0, static_cast<int>(line1.size()) + 1}));
    EXPECT_EQ(r.bold[1], (BoldRun{line7Start, line7Start + static_cast<int>(line7.size()) - 1}));
}

TEST(BodyClassColumn, EachClassFromItsLowerBound) {
    struct Case {
        double bmi;
        int column;
    };
    const Case cases[] = {{10, 1}, {18.49, 1}, {18.5, 2}, {23.99, 2}, {24, 3}, {27.99, 3}, {28, 4}, {60, 4}};
    for (const Case& c : cases) EXPECT_EQ(ClassColumn(c.bmi), c.column) << c.bmi;
}

// The mark follows the BMI as line 1 shows it, rounded to 2 decimals.
TEST(BodyReportText, MarksTheClassOfTheShownBmi) {
    EXPECT_EQ(Body_Report("170", "65").ownClass, 2);   // 22.49
    EXPECT_EQ(Body_Report("180", "50").ownClass, 1);   // 15.43
    EXPECT_EQ(Body_Report("200", "96").ownClass, 3);   // 24
    EXPECT_EQ(Body_Report("200", "112").ownClass, 4);  // 28
    // The table's cells are those of lines 4 and 5.
    const Report r = Body_Report("170", "65");
    for (auto row : {kTableRanges, kTableClasses})
        for (std::u16string_view cell : row) EXPECT_NE(r.text.find(cell), std::u16string::npos);
}

}  // namespace
