// The character score over UTF-16 code units, its verdicts and the exact
// result text with its CR LF line breaks.
#include "pages/bearing/bearing_calc.h"

#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"

using namespace tallora::bearing;
using tallora::Utf8Of;

namespace {

// The text the outcome writes into the result box.
std::string ResultOf(const Outcome& o) {
    const std::string* text = o.textOf(kResult);
    return text ? *text : "(no result)";
}

std::u16string Number(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

struct NameCase {
    const char* name;  // test name
    std::u16string text;
    int score;
    std::u16string verdict;
};

class BearingName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BearingName, ScoreVerdictAndResultText) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ScoreOf(c.text), c.score);
    const std::u16string scoreText = u"人品评分: " + Number(c.score) + u"\r\n\r\n人品结论:" + c.verdict;
    EXPECT_EQ(Bearing_Score(c.text), scoreText);
    const Outcome w = Bearing_WorkOut(c.text);
    EXPECT_TRUE(w.message.empty());
    EXPECT_EQ(ResultOf(w), Utf8Of(u"\r\n姓名：" + c.text + u"\r\n\r\n" + scoreText + u"\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BearingName,
    ::testing::Values(
        NameCase{"abc", u"abc", 94, u"你的人品太好了..你就是当代活雷锋啊..."},
        // 6D4B and 8BD5: 27979 and -29739, remainders 79 and -39.
        NameCase{"CeShi", u"测试", 40, u"你拥有如此差的人品请经常祈求佛祖保佑你吧..."},
        // 94F6 and 884C: remainders -2 and -44, sum -46, complemented to 45.
        NameCase{"YinHang", u"银行", 45, u"老实交待..那些论坛上面经常出现的偷拍照是不是你的杰作?"},
        NameCase{"OneBlank", u" ", 32, u"你的人品真差!肯定经常做偷鸡摸狗的事..."},
        NameCase{"CapitalA", u"A", 65, u"你的人品比较差了..要好好的约束自己啊.."},
        // U+20000 is D840 DC00: -10176 and -9216, remainders -76 and -16, sum -92 -> 91.
        NameCase{"AboveFFFFCountsTwoUnits", u"\U00020000", 91, u"你的人品太好了..你就是当代活雷锋啊..."},
        NameCase{"SumMinus1ScoresZero", u"\uFFFF", 0, u"你一定不是人吧？怎么一点人品都没有？！"},
        NameCase{"SumMinus101ScoresZero", u"\uFF9D\uFFFE", 0, u"你一定不是人吧？怎么一点人品都没有？！"},
        NameCase{"SumMinus52Scores51", u"\uFFCC", 51, u"你的人品太差了..稍不小心就会去干坏事了吧?"},
        NameCase{"SumAbove100Wraps", u"cccc", 96, u"你是世人的榜样！"},
        // Not trimmed: a fixed name with a blank before it is an ordinary name.
        NameCase{"FixedNameWithBlankIsScored", u" 塔洛拉", 64, u"你的人品比较差了..要好好的约束自己啊.."}),
    [](const auto& info) { return std::string(info.param.name); });

struct BandCase {
    int score;
    std::u16string verdict;
};

TEST(BearingVerdict, BandEdges) {
    const BandCase cases[] = {
        {0, u"你一定不是人吧？怎么一点人品都没有？！"},
        {1, u"算了，跟你没什么人品好谈的..."},
        {5, u"算了，跟你没什么人品好谈的..."},
        {6, u"是我不好...不应该跟你谈人品问题的..."},
        {15, u"杀过人没有?放过火没有?你应该无恶不做吧?"},
        {16, u"你貌似应该三岁就偷看隔壁大妈洗澡的吧..."},
        {21, u"你的人品之低下实在让人惊讶啊..."},
        {30, u"你的人品太差了。你应该有干坏事的嗜好吧?"},
        {46, u"你随地大小便之类的事没少干吧?"},
        {60, u"你的人品很差了..要时刻克制住做坏事的冲动哦.."},
        {70, u"你的人品勉勉强强..要自己好自为之.."},
        {71, u"有你这样的人品算是不错了.."},
        {80, u"你有较好的人品..继续保持.."},
        {81, u"你的人品不错..应该一表人才吧?"},
        {86, u"你的人品真好..做好事应该是你的爱好吧.."},
        {95, u"你的人品太好了..你就是当代活雷锋啊..."},
        {96, u"你是世人的榜样！"},
        {99, u"你是世人的榜样！"},
        {100, u"天啦！你不是人！你是神！！！"},
    };
    for (const BandCase& c : cases) EXPECT_EQ(Verdict(c.score), c.verdict) << "score " << c.score;
}

TEST(BearingWorkOut, FixedNamesScore100WithoutBlank) {
    for (std::u16string_view name : kFixedNames) {
        ASSERT_LE(name.size(), static_cast<size_t>(kMaxNameLength));
        const Outcome w = Bearing_WorkOut(name);
        EXPECT_TRUE(w.message.empty());
        EXPECT_EQ(ResultOf(w),
                  Utf8Of(u"\r\n姓名：" + std::u16string(name) +
                         u"\r\n\r\n人品评分:100\r\n\r\n人品结论:天啦！你不是人！你是神！！！\r\n"));
    }
}

TEST(BearingWorkOut, EmptyNameIsRefusedWithItsMessage) {
    const Outcome w = Bearing_WorkOut(u"");
    EXPECT_EQ(w.message, "请先输入要计算的名字");
    EXPECT_EQ(w.field, kName);  // the message takes the user back to the name
    EXPECT_TRUE(w.results.empty());
}

}  // namespace
