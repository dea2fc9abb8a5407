#include "bearing_calc.h"

#include <algorithm>
#include <cstdint>

#include "common/utf8.h"

namespace tallora::bearing {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";
constexpr std::u16string_view kFixedVerdict = u"天啦！你不是人！你是神！！！";

// Verdicts by the highest score of each band; the bands are 0, 1-5, 6-10, ..., 91-95, 96-99.
struct Band {
    int upTo;
    std::u16string_view verdict;
};
constexpr std::array<Band, 21> kBands = {{
    {0, u"你一定不是人吧？怎么一点人品都没有？！"},
    {5, u"算了，跟你没什么人品好谈的..."},
    {10, u"是我不好...不应该跟你谈人品问题的..."},
    {15, u"杀过人没有?放过火没有?你应该无恶不做吧?"},
    {20, u"你貌似应该三岁就偷看隔壁大妈洗澡的吧..."},
    {25, u"你的人品之低下实在让人惊讶啊..."},
    {30, u"你的人品太差了。你应该有干坏事的嗜好吧?"},
    {35, u"你的人品真差!肯定经常做偷鸡摸狗的事..."},
    {40, u"你拥有如此差的人品请经常祈求佛祖保佑你吧..."},
    {45, u"老实交待..那些论坛上面经常出现的偷拍照是不是你的杰作?"},
    {50, u"你随地大小便之类的事没少干吧?"},
    {55, u"你的人品太差了..稍不小心就会去干坏事了吧?"},
    {60, u"你的人品很差了..要时刻克制住做坏事的冲动哦.."},
    {65, u"你的人品比较差了..要好好的约束自己啊.."},
    {70, u"你的人品勉勉强强..要自己好自为之.."},
    {75, u"有你这样的人品算是不错了.."},
    {80, u"你有较好的人品..继续保持.."},
    {85, u"你的人品不错..应该一表人才吧?"},
    {90, u"你的人品真好..做好事应该是你的爱好吧.."},
    {95, u"你的人品太好了..你就是当代活雷锋啊..."},
    {99, u"你是世人的榜样！"},
}};

std::u16string Digits(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

}  // namespace

int ScoreOf(std::u16string_view name) {
    int sum = 0;
    for (char16_t unit : name) {
        const int v = static_cast<std::int16_t>(unit);  // units from 0x8000 up read negative
        sum += v % 100;                                 // C++ truncates toward zero
    }
    int s = sum % 100;
    if (s < 0) s = -s - 1;
    return s;
}

std::u16string_view Verdict(int score) {
    if (score >= 100) return kFixedVerdict;
    for (const Band& b : kBands)
        if (score <= b.upTo) return b.verdict;
    return kBands.back().verdict;
}

std::u16string Bearing_Score(std::u16string_view name) {
    const int score = ScoreOf(name);
    std::u16string out = u"人品评分: " + Digits(score);
    out.append(kCrLf).append(kCrLf).append(u"人品结论:").append(Verdict(score));
    return out;
}

Outcome Bearing_WorkOut(std::u16string_view name) {
    if (name.empty()) return Outcome::Message(kMsgNoName, kName);
    std::u16string out(kCrLf);
    out.append(u"姓名：").append(name).append(kCrLf).append(kCrLf);
    if (std::find(kFixedNames.begin(), kFixedNames.end(), name) != kFixedNames.end()) {
        out.append(u"人品评分:100").append(kCrLf).append(kCrLf).append(u"人品结论:").append(kFixedVerdict);
    } else {
        out.append(Bearing_Score(name));
    }
    out.append(kCrLf);
    Outcome o;
    o.results = {{kResult, Utf8Of(out)}};
    return o;
}

}  // namespace tallora::bearing
