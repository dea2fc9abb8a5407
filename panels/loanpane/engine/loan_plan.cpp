#include "loan_plan.h"

#include <algorithm>
#include <numeric>

#include "panels/kit/csv_field.h"

namespace tallora::loan {
namespace {

using panelkit::CsvField;

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += CsvField(fields[i]);
    }
    line += "\r\n";
    return line;
}

}  // namespace

std::vector<YearSummary> SummarizeYears(const Schedule& s, const std::optional<CivilDate>& first) {
    std::vector<YearSummary> years;
    for (const Row& r : s.rows) {
        const int year = first ? DueDate(*first, r.period).year : (r.period - 1) / 12 + 1;
        if (years.empty() || years.back().year != year) years.push_back({year});
        YearSummary& y = years.back();
        y.paid += r.payment + r.prepaid;
        y.principal += r.principal + r.prepaid;
        y.interest += r.interest;
        y.prepaid += r.prepaid;
        y.balance = r.remaining;
    }
    return years;
}

std::string YearLabel(int year, bool calendar) {
    return calendar ? std::to_string(year) + "年" : "第" + std::to_string(year) + "年";
}

std::vector<Fen> PrepaymentSavings(Fen principal, RateUnits rate, int months, Method method,
                                   const std::vector<Prepayment>& prepayments,
                                   const std::vector<RateChange>& rateChanges) {
    // The schedule applies prepayments in period order, the given order within a period.
    std::vector<std::size_t> order(prepayments.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return prepayments[a].afterPeriod < prepayments[b].afterPeriod;
    });
    std::vector<Fen> savings(prepayments.size(), 0);
    std::vector<Prepayment> made;
    Fen before = BuildSchedule(principal, rate, months, method, made, rateChanges).interest;
    for (std::size_t i : order) {
        made.push_back(prepayments[i]);
        const Fen after = BuildSchedule(principal, rate, months, method, made, rateChanges).interest;
        savings[i] = before - after;
        before = after;
    }
    return savings;
}

std::vector<std::string> PlanHeaders() {
    return {"期数",     "还款月份",     "月供(元)",   "本金(元)",
            "利息(元)", "提前还款(元)", "还款额(元)", "剩余本金(元)"};
}

std::vector<std::vector<std::string>> PlanTexts(const Schedule& s, const std::optional<CivilDate>& first,
                                                bool grouping) {
    std::vector<std::vector<std::string>> out;
    out.reserve(s.rows.size());
    for (const Row& r : s.rows) {
        std::string month;
        if (first) {
            const CivilDate due = DueDate(*first, r.period);
            month = MonthText(due.year, due.month);
        }
        out.push_back({std::to_string(r.period), month, YuanText(r.payment, grouping),
                       YuanText(r.principal, grouping), YuanText(r.interest, grouping),
                       YuanText(r.prepaid, grouping), YuanText(r.payment + r.prepaid, grouping),
                       YuanText(r.remaining, grouping)});
    }
    return out;
}

std::vector<std::string> PlanTotalTexts(const Schedule& s, bool grouping) {
    Fen payments = 0;
    for (const Row& r : s.rows) payments += r.payment;
    return {"合计",
            "",
            YuanText(payments, grouping),
            YuanText(s.principal, grouping),
            YuanText(s.interest, grouping),
            YuanText(s.prepaid, grouping),
            YuanText(s.Total(), grouping),
            ""};
}

std::vector<std::string> YearHeaders() {
    return {"年份", "还款额(元)", "本金(元)", "利息(元)", "其中提前还款(元)", "年末剩余本金(元)"};
}

std::vector<std::vector<std::string>> YearTexts(const std::vector<YearSummary>& years, bool calendar,
                                                bool grouping) {
    std::vector<std::vector<std::string>> out;
    out.reserve(years.size());
    for (const YearSummary& y : years)
        out.push_back({YearLabel(y.year, calendar), YuanText(y.paid, grouping),
                       YuanText(y.principal, grouping), YuanText(y.interest, grouping),
                       YuanText(y.prepaid, grouping), YuanText(y.balance, grouping)});
    return out;
}

std::string PlanCsv(const PlanDocument& doc) {
    std::string csv = "\xEF\xBB\xBF";
    csv += CsvLine({doc.title});
    for (const auto& [label, value] : doc.details) csv += CsvLine({label, value});
    csv += "\r\n";
    csv += CsvLine(PlanHeaders());
    for (const auto& row : PlanTexts(doc.schedule, doc.first, false)) csv += CsvLine(row);
    csv += CsvLine(PlanTotalTexts(doc.schedule, false));
    csv += "\r\n";
    csv += CsvLine(YearHeaders());
    for (const auto& row : YearTexts(SummarizeYears(doc.schedule, doc.first), doc.first.has_value(), false))
        csv += CsvLine(row);
    return csv;
}

}  // namespace tallora::loan
