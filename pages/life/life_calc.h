// Lifespan estimate: the forty questions, the scoring into a lifespan in
// years, the predicted date of death and the two result lines. Plain C++, no Qt.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/calendar.h"
#include "pages/kit/outcome.h"

namespace tallora::life {

using tallora::Outcome;

// One question: its text as shown beside its box, the years added when the
// box is ticked and the years added when it is not.
struct Question {
    std::string_view text;
    double ticked;
    double unticked;
};

inline constexpr int kQuestionCount = 40;

// The question table, row i is the box Check_Life_Questions(i). Row 0 is not
// summed: it acts through the base lifespan (see Life_Score).
inline constexpr std::array<Question, kQuestionCount> kQuestions = {{
    {"01.你已经结婚？", 0, 0},
    {"02.你和家人之间联系密切，与朋友经常相聚？", 0.25, 0},
    {"03.你每天都感觉自己没有压力？", 0.75, -3},
    {"04.你善于减压？", 1, -2},
    {"05.你每晚睡眠时间超过6小时？", 1, -1},
    {"06.你接受过16年以上的正规教育？", 0.5, -0.5},
    {"07.你一周工作40个小时以上？", 1, 2},
    {"08.你对人生逐渐走向衰老感到乐观？", 2, -1},
    {"09.你居住的地方空气质量很好？", 0.5, 0},
    {"10.当你在私家车中，你总是会系好安全带？", 0.75, 0},
    {"11.你每天喝2杯以上含有咖啡因的咖啡？", 0.5, -0.5},
    {"12.你每天喝2－3杯绿茶？", 0.5, 0},
    {"13.你吸烟或常吸二手烟？", -4, 0},
    {"14.你每天都吸烟？", -0.5, 0},
    {"15.你每天吸20支以上的烟？", -10, 0},
    {"16.你每天饮用啤酒超过3杯，或含酒精的饮品超过3杯，或4杯白酒？", -7, 0},
    {"17.你每天服用一片阿司匹林？", 2, 0},
    {"18.阳光下你会涂抹防晒油来保护皮肤吗？", 0.5, -1},
    {"19.你没有从事危险性行为，也不注射违法药物？", 10, 0},
    {"20.你每天都用牙线洁牙吗？", 1, -1},
    {"21.你不吃快餐或垃圾食品？", 4, -2},
    {"22.你很少吃烧烤的鱼、家禽或肉类？", 1, 0},
    {"23.你每天会补充钙？", 0.5, 0},
    {"24.如果在正餐之间吃零食，通常你会选择干果？", 0.5, 0},
    {"25.你常吃大量的甜食，如冰淇淋、蛋糕、糖果等？", -1, 0},
    {"26.每天都吃得很多，导致肥胖？", -5, 0},
    {"27.你不会把铁作为营养素的一部分来补充？", 2, 0},
    {"28.你每天能达到至少锻炼30分钟？", 5, -1},
    {"29.你排便不规律？", -0.5, 0},
    {"30.你的总胆固醇水平高于180mg/dl(5mmol/L)？", -2, 0},
    {"31.你心脏的收缩压高于230？", -10, 2},
    {"32.你心脏的舒张压低于80？", 7, 0},
    {"33.你每年都做血糖检测？", 0.5, 0},
    {"34.你的心脏病两年前发作过，但后来也没有采取任何措施来预防它再次发作？", -2, 0},
    {"35.你的直系亲属中从来没有患有糖尿病者或心脏病者？", 2, 0},
    {"36.直系亲属中有三位或更多的人患有癌症？", -1, 0},
    {"37.你母亲活到90岁以上？", 2, 0},
    {"38.你父亲活到90岁以上？", 2, 0},
    {"39.你的祖父母或曾祖父母中有达到或超过98岁高龄的？", 2, 0},
    {"40.你没有借助任何人工生育手段生育最后一个孩子时是40岁以上？", 2, 0},
}};

// The birth lists: years 1900 to 2009 and months 1 to 12; 1960 and 1 at start.
inline constexpr int kFirstBirthYear = 1900;
inline constexpr int kLastBirthYear = 2009;
inline constexpr int kStartBirthYear = 1960;
inline constexpr int kStartBirthMonth = 1;

enum class Sex { Male, Female };
using Answers = std::array<bool, kQuestionCount>;

// The lifespan in years: base 89 for a married man or any woman, 86 for an
// unmarried man, plus each row's ticked or unticked years (rows 1 to 39).
// Always a multiple of 0.25 between 31 and 144.75.
double Life_Score(Sex sex, const Answers& ticked);

using Date = calendar::Date;

struct ClockReading {
    Date today;
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..59
};

using calendar::DaysInMonth;

// The predicted day of death: the year of birth plus the whole years of the
// lifespan, the birth month plus the quarter years as 3, 6 or 9 months
// (carried into the next year past December), and today's day of the month
// (the month's last day when the month is shorter).
Date Life_PredictedDate(int birthYear, int birthMonth, double expectancy, const Date& today);

// "您将于公元2040年4月15日去世"
std::string DateLine(const Date& death);

// The time left until the end of the day of death, as a clock counts down:
// the calendar difference in years, months and days from today to that day,
// then the hours, minutes and seconds left of today (24 时 0 分 0 秒 at
// midnight, 0 时 0 分 1 秒 one second before it). A day of death already
// past shows nothing left: every count 0.
std::string RemainingLine(const Date& death, const ClockReading& now);

// The two result lines by their index in Label_Life_Tips.
enum Line : int { kDateLine = 6, kRemainingLine = 7 };

// Both result lines for one reading of the clock, the date line first. It
// never fails: no message.
Outcome Life_Result(int birthYear, int birthMonth, double expectancy, const ClockReading& now);

}  // namespace tallora::life
