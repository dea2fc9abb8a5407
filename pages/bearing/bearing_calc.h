// Character score: a score from 0 to 100 and a verdict from the UTF-16 code
// units of a name. Plain C++, no Qt; texts are UTF-16 because the rule reads
// the name's code units.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "pages/kit/outcome.h"

namespace tallora::bearing {

using tallora::Outcome;

// The five names that always score 100 (exact, case-sensitive match).
inline constexpr std::array<std::u16string_view, 5> kFixedNames = {u"塔洛拉", u"神算子", u"算无遗策",
                                                                   u"百算通", u"万事如意"};

// The name field takes at most this many code units.
inline constexpr int kMaxNameLength = 4;

// Score of a name, 0 to 99: each unit read as a signed 16-bit number, its
// remainder by 100 (sign of the number), the sum's remainder by 100, and a
// negative remainder s replaced by its 16-bit complement -s - 1.
int ScoreOf(std::u16string_view name);

// The verdict for a score of 0 to 100 (100 is the fixed names' verdict).
std::u16string_view Verdict(int score);

// "人品评分: 94" CR LF CR LF "人品结论:" and the verdict.
std::u16string Bearing_Score(std::u16string_view name);

// Text_Bearing_Value by index: the name and the multi-line result box.
enum Field : int { kName = 0, kResult = 1 };

inline constexpr const char* kMsgNoName = "请先输入要计算的名字";

// What the 计算 button does with a name: the new text of the result box, or
// the message about the empty name (the result box then keeps its text).
Outcome Bearing_WorkOut(std::u16string_view name);

}  // namespace tallora::bearing
