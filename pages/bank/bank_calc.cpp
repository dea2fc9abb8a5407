#include "bank_calc.h"

#include <array>
#include <cmath>

#include "common/numtext.h"

namespace tallora::bank {
namespace {

struct Term {
    const char* text;
    const char* rate;
};

// Term lists of the term-list types, in list order, with the default rate of each.
const std::vector<Term>& TermTable(int type) {
    static const std::vector<Term> none;
    static const std::vector<Term> interestOut = {{"一年", "1.71"}, {"三年", "1.98"}, {"五年", "2.25"}};
    // 半年 comes before 三个月 in this list.
    static const std::vector<Term> fixed = {{"半年", "1.98"}, {"三个月", "1.71"}, {"一年", "2.25"},
                                            {"二年", "2.79"}, {"三年", "3.33"},   {"五年", "3.60"}};
    static const std::vector<Term> instalment = {{"一年", "1.71"}, {"三年", "1.98"}, {"五年", "2.25"}};
    static const std::vector<Term> notice = {{"一天", "0.81"}, {"七天", "1.35"}};
    switch (type) {
        case kInterestOut:
            return interestOut;
        case kFixed:
            return fixed;
        case kInstalment:
            return instalment;
        case kNotice:
            return notice;
        default:
            return none;
    }
}

// The rollover list; position 0 ("不转存") has no rate.
const std::vector<Term>& RolloverTable() {
    static const std::vector<Term> table = {{"不转存", nullptr}, {"半年", "1.98"}, {"三个月", "1.71"},
                                            {"一年", "2.25"},    {"二年", "2.79"}, {"三年", "3.33"},
                                            {"五年", "3.60"}};
    return table;
}

constexpr const char* kNoRollover = "不转存";

// The value of a text that cannot fail: a text beyond the double range counts
// as `onOverflow`.
double ValueOr(std::string_view text, double onOverflow) {
    try {
        return TextValue(text);
    } catch (const Overflow&) {
        return onOverflow;
    }
}

// The read-back rule of the other pages: a result of 1E+15 or more, or one
// that rounds to it at 15 digits, is an overflow failure rather than a
// 20-digit (or 300-digit) text.
double Bounded(double x) {
    ReadBackText(x);
    return x;
}
std::string Money(double x) { return TwoDecimalText(Bounded(x)); }
std::string Plain(double x) { return PlainText(Bounded(x)); }

// The results of a completed computation: fields 5, 6 and (存本取息) 7.
Outcome Done(std::string interest, std::string total, std::optional<std::string> monthly = {}) {
    Outcome o;
    o.results = {{kInterest, std::move(interest)}, {kTotal, std::move(total)}};
    if (monthly) o.results.push_back({kMonthly, std::move(*monthly)});
    return o;
}

// A message instead of results, about the field to correct where it has one.
Outcome Refused(const char* message, int field = kNoField) { return Outcome::Message(message, field); }

// Checks a required number (amount or rate) for check 1 or 2. Forms that are
// not a number (pasted "1,000", "¥12", "1e3") count as missing, like an empty
// field. The message names the field.
std::optional<Outcome> CheckRequired(std::string_view text, int field, const char* missing,
                                     const char* outOfRange) {
    if (!IsNumeric(text)) return Refused(missing, field);
    try {
        if (TextValue(text) == 0.0) return Refused(missing, field);
    } catch (const Overflow&) {
        return Refused(outOfRange, field);
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& DepositTypeEntries() {
    static const std::vector<std::string> entries = {"活期",     "定活两便", "存本取息",
                                                     "整存整取", "零存整取", "通知存款"};
    return entries;
}

const std::vector<std::string>& RolloverEntries() {
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> out;
        for (const Term& t : RolloverTable()) out.emplace_back(t.text);
        return out;
    }();
    return entries;
}

std::vector<std::string> TermEntries(int type) {
    std::vector<std::string> out;
    for (const Term& t : TermTable(type)) out.emplace_back(t.text);
    return out;
}

std::optional<std::string> TermTypeRate(int type, int term) {
    const auto& table = TermTable(type);
    if (term < 0 || term >= static_cast<int>(table.size())) return std::nullopt;
    return std::string(table[term].rate);
}

std::optional<std::string> RolloverRate(int pos) {
    const auto& table = RolloverTable();
    if (pos <= 0 || pos >= static_cast<int>(table.size())) return std::nullopt;
    return std::string(table[pos].rate);
}

std::optional<std::string> FlexibleTermRate(std::string_view years, std::string_view months,
                                            std::string_view days) {
    // Day-units: a year is 360, a month 30. The fields hold two characters at
    // most; a longer pasted text beyond the double range leaves the rate alone.
    const double y = ValueOr(years, NAN), mo = ValueOr(months, NAN), d = ValueOr(days, NAN);
    const double c = y * 360 + mo * 30 + d;
    if (!std::isfinite(c) || c < 0) return std::nullopt;
    if (c < 90) return std::string("0.36");
    if (c < 180) return std::string("1.71");
    if (c < 360) return std::string("1.98");
    return std::string("2.25");
}

double Bank_TermYears(std::string_view text) {
    static const std::array<std::pair<std::string_view, double>, 8> years = {{
        {"一年", 1},
        {"二年", 2},
        {"三年", 3},
        {"五年", 5},
        {"半年", 0.5},
        {"三个月", 0.25},
        {"一天", 1.0 / 360},
        {"七天", 7.0 / 360},
    }};
    for (const auto& [t, y] : years)
        if (t == text) return y;
    return 0;
}

std::optional<Arrangement> ArrangementOf(int type) {
    Arrangement a;
    switch (type) {
        case kCurrent:
            a.termCaption = "起存日期：";
            a.shown = {Part::StartDates, Part::EndDates};
            a.endCaption = "结束日期：";
            a.rate = kCurrentRate;
            break;
        case kFlexible:
            a.termCaption = "存款期限：";
            a.shown = {Part::TermFields};
            break;
        case kInterestOut:
        case kFixed:
        case kInstalment:
        case kNotice:
            a.termCaption = "期限种类：";
            a.shown = {Part::TermTypeList};
            a.refillTermList = true;
            break;
        default:
            return std::nullopt;
    }
    if (type == kInterestOut) a.shown.insert(Part::MonthlyRow);
    if (type == kFixed) a.shown.insert(Part::RolloverRow);
    return a;
}

long long DaysBetween(Date start, Date end) {
    return 365LL * (static_cast<long long>(end.year) - start.year) +
           calendar::DayOfYear(end.year, end.month, end.day) -
           calendar::DayOfYear(start.year, start.month, start.day);
}

int WholeNumber(std::string_view text) {
    // List texts are short whole numbers; anything that is not (beyond the int
    // range) counts 0, which is no month and no year a list offers.
    const double v = RoundHalfEven(ValueOr(text, 0), 0);
    if (!(v > -1e9 && v < 1e9)) return 0;
    return static_cast<int>(v);
}

std::vector<std::string> YearEntries(std::string_view thisYear) {
    return {std::string(thisYear), std::to_string(WholeNumber(thisYear) - 1)};
}

std::vector<std::string> MonthEntries() {
    std::vector<std::string> out;
    for (int m = 1; m <= 12; ++m) out.push_back(std::to_string(m));
    return out;
}

std::vector<std::string> DayEntries(std::string_view yearText, std::string_view monthText) {
    const int n = calendar::DaysInMonth(WholeNumber(yearText), WholeNumber(monthText));
    std::vector<std::string> out;
    for (int d = 1; d <= n; ++d) out.push_back(std::to_string(d));
    return out;
}

int PositionOf(std::string_view todayPart) { return WholeNumber(todayPart) - 1; }

bool TakeDaySelection(int& daySelectCount) {
    if (daySelectCount > 2) return false;
    ++daySelectCount;
    return true;
}

std::optional<Outcome> Bank_Validate(const PageInputs& in) {
    if (auto refused = CheckRequired(in.amount, kAmount, kMsgAmount, kMsgAmountRange)) return refused;
    if (auto refused = CheckRequired(in.rate, kRate, kMsgRate, kMsgRateRange)) return refused;
    // A date is three lists: no field of its own to go back to.
    if (in.type == kCurrent) {
        if (in.start.year.empty() || in.start.month.empty() || in.start.day.empty())
            return Refused(kMsgStartDate);
        if (in.end.year.empty() || in.end.month.empty() || in.end.day.empty()) return Refused(kMsgEndDate);
    }
    if (in.type == kFlexible) {
        if (in.termYears.empty() && in.termMonths.empty() && in.termDays.empty())
            return Refused(kMsgTermEmpty, kTermYears);
        // A text beyond the double range is certainly not zero.
        if (ValueOr(in.termYears, 1) == 0 && ValueOr(in.termMonths, 1) == 0 && ValueOr(in.termDays, 1) == 0)
            return Refused(kMsgTermZero, kTermYears);
        // Any of the three may be the negative one: the message names none.
        if (ValueOr(in.termYears, 0) < 0 || ValueOr(in.termMonths, 0) < 0 || ValueOr(in.termDays, 0) < 0)
            return Refused(kMsgTermNegative);
    }
    return std::nullopt;
}

Outcome Bank_ComputeCurrent(double amount, double rate, Date start, Date end) {
    const long long n = DaysBetween(start, end);
    if (n < 1 || n > 365) return Refused(kMsgCurrentRange);
    try {
        const double i = RoundHalfEven(Mul(Mul(amount, Div(Div(rate, 365), 100)), static_cast<double>(n)), 2);
        std::string interest = Money(i);
        // The principal plus interest adds the interest as the field shows it.
        std::string total = Plain(Add(amount, TextValue(interest)));
        return Done(std::move(interest), std::move(total));
    } catch (const std::runtime_error&) {
        return Refused(kMsgResultRange);
    }
}

Outcome Bank_ComputeFlexible(double amount, double rate, double years, double months, double days) {
    if (years < 0 || months < 0 || days < 0) return Refused(kMsgTermNegative);
    try {
        const double m = Div(Add(Add(Mul(years, 360), Mul(months, 30)), days), 30);
        double i = Div(Mul(Mul(Mul(amount, rate), 0.01), m), 12);
        // Longer than three months: interest at 60 %; exactly three keeps it all.
        if (m > 3) i = Mul(i, 0.6);
        std::string interest = Money(i);
        std::string total = Plain(Add(amount, TextValue(interest)));
        return Done(std::move(interest), std::move(total));
    } catch (const std::runtime_error&) {
        return Refused(kMsgResultRange);
    }
}

Outcome Bank_ComputeFixed(double amount, double rate, std::string_view term, std::string_view rollover,
                          double rolloverRate) {
    try {
        const double t = Bank_TermYears(term);
        const double i1 = Mul(Mul(Mul(amount, rate), 0.01), t);
        const double s1 = Add(amount, i1);
        if (rollover == kNoRollover) return Done(Money(i1), Money(s1));
        // Principal and first-term interest deposited once more, simple interest.
        const double t2 = Bank_TermYears(rollover);
        const double i = Add(Mul(Mul(Mul(rolloverRate, s1), 0.01), t2), i1);
        std::string interest = Money(i);
        std::string total = Money(Add(amount, TextValue(interest)));
        return Done(std::move(interest), std::move(total));
    } catch (const std::runtime_error&) {
        return Refused(kMsgResultRange);
    }
}

Outcome Bank_ComputeByTerm(double amount, double rate, std::string_view term, int type) {
    try {
        const double t = Bank_TermYears(term);
        const double i = Mul(Mul(Mul(amount, rate), 0.01), t);
        std::string interest = Money(i);
        std::string total = Money(Add(TextValue(interest), amount));
        std::optional<std::string> monthly;
        // The monthly interest uses the unrounded interest.
        if (type == kInterestOut) monthly = Money(Div(i, Mul(t, 12)));
        return Done(std::move(interest), std::move(total), std::move(monthly));
    } catch (const std::runtime_error&) {
        return Refused(kMsgResultRange);
    }
}

Outcome Compute(const PageInputs& in) {
    double amount = 0, rate = 0;
    try {
        amount = TextValue(in.amount);
        rate = TextValue(in.rate);
    } catch (const Overflow&) {
        return Refused(kMsgResultRange);  // Bank_Validate refuses these first
    }
    switch (in.type) {
        case kCurrent: {
            const Date s{WholeNumber(in.start.year), WholeNumber(in.start.month), WholeNumber(in.start.day)};
            const Date e{WholeNumber(in.end.year), WholeNumber(in.end.month), WholeNumber(in.end.day)};
            return Bank_ComputeCurrent(amount, rate, s, e);
        }
        case kFlexible:
            try {
                return Bank_ComputeFlexible(amount, rate, TextValue(in.termYears), TextValue(in.termMonths),
                                            TextValue(in.termDays));
            } catch (const Overflow&) {
                return Refused(kMsgResultRange);
            }
        case kFixed: {
            double r2 = 0;
            if (in.rolloverText != kNoRollover) {
                try {
                    r2 = TextValue(in.rolloverRate);
                } catch (const Overflow&) {
                    return Refused(kMsgRolloverRateRange, kRolloverRate);
                }
            }
            return Bank_ComputeFixed(amount, rate, in.termText, in.rolloverText, r2);
        }
        default:
            return Bank_ComputeByTerm(amount, rate, in.termText, in.type);
    }
}

Outcome WorkOut(const PageInputs& in) {
    if (auto refused = Bank_Validate(in)) return *refused;
    return Compute(in);
}

}  // namespace tallora::bank
