// The repayment plan as a buyer takes it to the bank: the schedule's rows with
// their calendar months, a summary per year, what each prepayment saves, and
// the whole plan as CSV with the loan's details on top.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "loan_calendar.h"
#include "loan_schedule.h"

namespace tallora::loan {

// One year of a schedule: calendar years when the first repayment date is
// known, loan years (periods 1-12, 13-24, ...) otherwise.
struct YearSummary {
    int year = 0;       // 2027, or 1, 2, ... for loan years
    Fen paid = 0;       // regular payments and prepayments
    Fen principal = 0;  // regular principal parts and prepayments
    Fen interest = 0;
    Fen prepaid = 0;
    Fen balance = 0;  // still owed at the year's end
    friend bool operator==(const YearSummary&, const YearSummary&) = default;
};
std::vector<YearSummary> SummarizeYears(const Schedule& s, const std::optional<CivilDate>& first);

// "2027年" or "第1年".
std::string YearLabel(int year, bool calendar);

// The interest each prepayment saves, in the given order: the interest of the
// schedule with the prepayments made before it (in period order, as the
// schedule applies them) less the interest with it as well. They add up to
// the interest all of them save together.
std::vector<Fen> PrepaymentSavings(Fen principal, RateUnits rate, int months, Method method,
                                   const std::vector<Prepayment>& prepayments,
                                   const std::vector<RateChange>& rateChanges = {});

// The plan's columns: 期数, 还款月份, 月供, 本金, 利息, 提前还款, 还款额 (月供 and
// 提前还款), 剩余本金. The month is "" without a first repayment date.
inline constexpr int kPlanColumns = 8;
enum PlanColumn {
    kColPeriod,
    kColMonth,
    kColPayment,
    kColPrincipal,
    kColInterest,
    kColPrepaid,
    kColPaid,
    kColRemaining
};
std::vector<std::string> PlanHeaders();
// Each row's texts; amounts with thousands grouping when `grouping`.
std::vector<std::vector<std::string>> PlanTexts(const Schedule& s, const std::optional<CivilDate>& first,
                                                bool grouping);
// The closing 合计 row: the sum of every amount column (剩余本金 left empty).
std::vector<std::string> PlanTotalTexts(const Schedule& s, bool grouping);

inline constexpr int kYearColumns = 6;
std::vector<std::string> YearHeaders();  // 年份, 还款额, 本金, 利息, 其中提前还款, 年末剩余本金
std::vector<std::vector<std::string>> YearTexts(const std::vector<YearSummary>& years, bool calendar,
                                                bool grouping);

// What an export carries: a title, the loan's details as label/value pairs,
// and the schedule of one method.
struct PlanDocument {
    std::string title;
    std::vector<std::pair<std::string, std::string>> details;
    Schedule schedule;
    std::optional<CivilDate> first;
};

// UTF-8 with a byte-order mark and CRLF lines: the title, the details, a blank
// line, the schedule with its 合计 row (plain numbers), a blank line and the
// yearly summary. Fields holding a comma or a quote are quoted.
std::string PlanCsv(const PlanDocument& doc);

}  // namespace tallora::loan
