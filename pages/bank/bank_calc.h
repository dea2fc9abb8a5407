// Bank page computation: plain C++, no Qt. The deposit types, term lists and
// rates as data, the page arrangement per type, the date arithmetic, the
// checks before computing and the four interest computations. Everything here
// takes values or field texts and returns texts; nothing reads a widget.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar.h"
#include "pages/kit/outcome.h"

namespace tallora::bank {

using tallora::Outcome;

// Positions of the deposit-type list, which is what the procedures test.
enum DepositType : int {
    kCurrent = 0,      // 活期
    kFlexible = 1,     // 定活两便
    kInterestOut = 2,  // 存本取息
    kFixed = 3,        // 整存整取
    kInstalment = 4,   // 零存整取
    kNotice = 5,       // 通知存款
};

// Text_Bank_Value by index: inputs 0 to 4 and 8, results 5 to 7.
enum Field : int {
    kAmount = 0,        // 存款金额
    kRate = 1,          // 存款利率(年利率)
    kTermYears = 2,     // 定活两便's term: years, months, days
    kTermMonths = 3,    //
    kTermDays = 4,      //
    kInterest = 5,      // 累计利息
    kTotal = 6,         // 本息合计
    kMonthly = 7,       // 每月利息, 存本取息 only
    kRolloverRate = 8,  // 约转利率(年利率), 整存整取 only
};

// ---- Data ------------------------------------------------------------------

// The entries of the deposit-type list, in order.
const std::vector<std::string>& DepositTypeEntries();

// The entries of the rollover list, in order ("不转存" first).
const std::vector<std::string>& RolloverEntries();

// The term list of a deposit type (empty for 活期, 定活两便 and any other position).
std::vector<std::string> TermEntries(int type);

// The default annual rate (percent text) of the rate field for 活期.
inline constexpr const char* kCurrentRate = "0.36";

// Bank_TermTypeRate: the default rate of term position `term` of `type`;
// nothing for 活期, 定活两便, a position outside the type's list or no selection (-1).
std::optional<std::string> TermTypeRate(int type, int term);

// Bank_RolloverRate: the rate of rollover position `pos`; nothing for "不转存"
// (position 0), no selection or a position outside the list.
std::optional<std::string> RolloverRate(int pos);

// Bank_TermRate: the rate of a typed 定活两便 term, from the texts of the years,
// months and days fields (read by their values; empty counts 0). Nothing for
// a negative term.
std::optional<std::string> FlexibleTermRate(std::string_view years, std::string_view months,
                                            std::string_view days);

// Bank_TermYears: the length in years of a term text (exact comparison);
// any other text gives 0.
double Bank_TermYears(std::string_view text);

// ---- Page arrangement ------------------------------------------------------

// The parts of the page a deposit type shows or hides.
enum class Part {
    StartDates,    // the start date of the term row: its year, month and day lists
    EndDates,      // the end-date row: its caption and its year, month and day lists
    TermFields,    // the term of the term row in years, months and days (定活两便)
    TermTypeList,  // the term of the term row as a term type
    MonthlyRow,    // the monthly-interest result (存本取息)
    RolloverRow,   // the rollover: its term type and its rate (整存整取)
};

// What Bank_ArrangePage does for one deposit type.
struct Arrangement {
    std::string termCaption;          // the caption of the term row
    std::string endCaption;           // a new caption of the end-date row, "" to keep it
    std::set<Part> shown;             // the parts shown; the others are hidden
    std::optional<std::string> rate;  // rate written straight away (活期 only)
    bool refillTermList = false;      // refill the term-type list and select its first entry

    bool shows(Part part) const { return shown.count(part) != 0; }
};

// The arrangement of deposit type `type`; nothing for no selection or an unknown position.
std::optional<Arrangement> ArrangementOf(int type);

// ---- Dates -----------------------------------------------------------------

// The program's calendar (common/calendar.h) gives the month lengths and day numbers.
using Date = calendar::Date;
// Days from start to end for 活期: each year of difference counts 365 days,
// and only each date's own February follows its year.
long long DaysBetween(Date start, Date end);

// A list text read as a whole number: its value rounded half to even; "" gives 0.
int WholeNumber(std::string_view text);

// The year list: this year's text as given, then the year before.
std::vector<std::string> YearEntries(std::string_view thisYear);
// The month list "1" to "12".
std::vector<std::string> MonthEntries();
// The day list of a trio from its year and month texts: "1" to the month's length.
std::vector<std::string> DayEntries(std::string_view yearText, std::string_view monthText);
// The list position of one of today's parts ("02" -> 1).
int PositionOf(std::string_view todayPart);

// Bank_DaySelectCount: whether a day-list refill also selects today's day;
// counts the selection when it does.
bool TakeDaySelection(int& daySelectCount);

// ---- Checks and computations -------------------------------------------------

// Texts of a date trio (empty: no selection).
struct DateTexts {
    std::string year, month, day;
};

// What the 计算 button reads from the page.
struct PageInputs {
    int type = -1;  // position of the deposit-type list
    std::string amount;
    std::string rate;
    DateTexts start, end;
    std::string termYears, termMonths, termDays;
    std::string termText;      // selected entry of the term-type list
    std::string rolloverText;  // selected entry of the rollover list
    std::string rolloverRate;
};

// Bank_Validate: the message of the first failing check, naming the field
// it is about (a date has no field of its own), or nothing when the inputs
// may be computed.
std::optional<Outcome> Bank_Validate(const PageInputs& in);

// The four computations. A, r and r2 are numbers (r, r2 in percent per year).
// The results go to fields 5, 6 and (存本取息) 7.
// A result of 1E+15 or more (or beyond the double range) gives the range
// message instead of a result: the pages read results back from their texts,
// and no field shows a number that long.
Outcome Bank_ComputeCurrent(double amount, double rate, Date start, Date end);
Outcome Bank_ComputeFlexible(double amount, double rate, double years, double months, double days);
Outcome Bank_ComputeFixed(double amount, double rate, std::string_view term, std::string_view rollover,
                          double rolloverRate);
Outcome Bank_ComputeByTerm(double amount, double rate, std::string_view term, int type);

// Reads the inputs (checked by Bank_Validate first) and runs the computation
// of the deposit type.
Outcome Compute(const PageInputs& in);

// 计算: the checks of Bank_Validate, then the computation of the deposit type.
Outcome WorkOut(const PageInputs& in);

// Messages.
inline constexpr const char* kMsgAmount = "请填写“存款金额”！";
inline constexpr const char* kMsgRate = "请填写“存款利率”！";
inline constexpr const char* kMsgStartDate = "“起存日期”未完整填写！";
inline constexpr const char* kMsgEndDate = "“结束日期”未完整填写！";
inline constexpr const char* kMsgTermEmpty = "“存款期限”未完整填写！";
inline constexpr const char* kMsgTermZero = "“存款期限”数值不能等于零！";
// A negative term field is no term, as for the rate looked up from the term.
inline constexpr const char* kMsgTermNegative = "“存款期限”数值不能小于零！";
inline constexpr const char* kMsgCurrentRange = "活期计算器仅计算一年以内的利息！";
// Numbers beyond what a double holds: refused, never written as inf or nan.
inline constexpr const char* kMsgAmountRange = "“存款金额”超出计算范围！";
inline constexpr const char* kMsgRateRange = "“存款利率”超出计算范围！";
inline constexpr const char* kMsgRolloverRateRange = "“约转利率”超出计算范围！";
inline constexpr const char* kMsgResultRange = "计算结果超出计算范围！";

}  // namespace tallora::bank
