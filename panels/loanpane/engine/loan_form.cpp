#include "loan_form.h"

#include <algorithm>

namespace tallora::loan {
namespace {

const char* const kPartNames[kParts] = {"商业贷款", "公积金贷款"};

constexpr std::int64_t kHundredPercent = 100 * kRateUnitsPerPercent;  // ratios share the rate units
constexpr std::int64_t kReadLimit = 1'000'000'000'000'000;            // any typed number we still read

// Each reader returns "" and sets `out`, or returns the message for `field`.

std::string ReadAmount(const std::string& text, const std::string& field, Fen& out) {
    const ScaledRead r = ReadScaled(text, 6, kMaxAmount);
    switch (r.status) {
        case ReadStatus::Empty:
            return "请输入" + field;
        case ReadStatus::NotANumber:
            return field + "不是有效的数字";
        case ReadStatus::TooLarge:
            return r.negative ? field + "必须大于0" : field + "不能超过1000000万元";
        case ReadStatus::Ok:
            break;
    }
    if (r.value <= 0) return field + "必须大于0";
    out = r.value;
    return "";
}

std::string ReadPercent(const std::string& text, const std::string& field, RateUnits& out) {
    const ScaledRead r = ReadScaled(text, 6, kReadLimit);
    switch (r.status) {
        case ReadStatus::Empty:
            return "请输入" + field;
        case ReadStatus::NotANumber:
            return field + "不是有效的数字";
        case ReadStatus::TooLarge:
        case ReadStatus::Ok:
            break;
    }
    if (r.negative) return field + "不能为负数";
    if (r.status == ReadStatus::TooLarge || r.value > kMaxRate) return field + "不能超过100%";
    out = r.value;
    return "";
}

std::string ReadRate(const PartForm& f, const std::string& name, RateUnits& out) {
    if (f.rateKind == RateKind::Annual) return ReadPercent(f.annualRate, name + "年利率", out);
    RateUnits lpr = 0;
    if (auto m = ReadPercent(f.lpr, name + "的LPR", lpr); !m.empty()) return m;
    std::int64_t bp = 0;
    const ScaledRead r = ReadScaled(f.basisPoints, 4, kReadLimit);  // 1 基点 = 10^4 rate units
    if (r.status == ReadStatus::NotANumber) return name + "的加点不是有效的数字";
    if (r.status == ReadStatus::TooLarge) return name + "的加点数值过大";
    if (r.status == ReadStatus::Ok) bp = r.value;
    const RateUnits rate = lpr + bp;
    if (rate < 0) return name + "的利率（LPR加点后）不能为负数";
    if (rate > kMaxRate) return name + "的利率（LPR加点后）不能超过100%";
    out = rate;
    return "";
}

std::string ReadWhole(const std::string& text, const std::string& field, std::int64_t& out) {
    const ScaledRead r = ReadScaled(text, 0, kReadLimit);
    switch (r.status) {
        case ReadStatus::Empty:
            return "请输入" + field;
        case ReadStatus::NotANumber:
            return field + "不是有效的数字";
        case ReadStatus::TooLarge:
            out = r.negative ? -kReadLimit : kReadLimit;
            return "";
        case ReadStatus::Ok:
            break;
    }
    if (!r.exact) return field + "必须是整数";
    out = r.value;
    return "";
}

std::string ReadTerm(const PartForm& f, const std::string& name, int& months) {
    std::int64_t n = 0;
    if (auto m = ReadWhole(f.term, name + "期限", n); !m.empty()) return m;
    if (f.termUnit == TermUnit::Years) {
        if (n < 1 || n > kMaxYears) return name + "期限应在1到30年之间";
        months = static_cast<int>(n) * 12;
    } else {
        if (n < 1 || n > kMaxYears * 12) return name + "期限应在1到360个月之间";
        months = static_cast<int>(n);
    }
    return "";
}

// The loan from the total price and the down-payment ratio.
std::string ReadLoanFromPrice(const LoanForm& form, Fen& loan) {
    Fen price = 0;
    if (auto m = ReadAmount(form.totalPrice, "房屋总价", price); !m.empty()) return m;
    const ScaledRead r = ReadScaled(form.downPaymentRatio, 6, kReadLimit);
    if (r.status == ReadStatus::Empty) return "请输入首付比例";
    if (r.status == ReadStatus::NotANumber) return "首付比例不是有效的数字";
    if (r.negative || r.status == ReadStatus::TooLarge || r.value > kHundredPercent)
        return "首付比例应在0到100%之间";
    if (r.value == kHundredPercent) return "首付比例为100%，无需贷款";
    loan = MulDiv(price, kHundredPercent - r.value, kHundredPercent);
    if (loan <= 0) return "按房屋总价和首付比例算得的贷款金额为0，无需贷款";
    return "";
}

std::string PrepaymentPeriodMessage(int months, const std::string& name) {
    if (months <= 1) return name + "只有1期，不能提前还款";
    return "提前还款期数应在1到" + std::to_string(months - 1) + "之间（" + name + "共" +
           std::to_string(months) + "期）";
}

std::string Yuan(Fen f) { return YuanText(f) + "元"; }

void Describe(Evaluation& e, const std::array<bool, kParts>& used) {
    Fen total = 0;
    for (int p = 0; p < kParts; ++p) {
        if (!used[p]) continue;
        total += e.amounts[p];
        e.amountTexts[p] = WanText(e.amounts[p]);
    }
    e.summary = "贷款总额：" + Yuan(total);
    std::string term = "还款期数：", rate = "年利率：";
    if (used[kCommercial] && used[kProvident]) {
        term += "商业贷款" + std::to_string(e.months[kCommercial]) + "期，公积金贷款" +
                std::to_string(e.months[kProvident]) + "期";
        rate += "商业贷款" + PercentText(e.rates[kCommercial]) + "%，公积金贷款" +
                PercentText(e.rates[kProvident]) + "%";
    } else {
        const int p = used[kCommercial] ? kCommercial : kProvident;
        term += std::to_string(e.months[p]) + "期";
        rate += PercentText(e.rates[p]) + "%";
    }
    e.summary += "　" + term + "\n" + rate;

    for (int m = 0; m < kMethods; ++m) {
        const Schedule& base = e.base[m];
        const Schedule& actual = e.actual[m];
        auto& c = e.cells[m];
        c[kFirstPayment] = Yuan(base.rows.front().payment);
        c[kLastPayment] = Yuan(base.rows.back().payment);
        if (MethodAt(m) == Method::EqualInstalment) {
            c[kMonthlyDecrease] = "—";
        } else {
            // Each month the interest falls by one month's principal part times the monthly rate.
            Fen fall = 0;
            for (int p = 0; p < kParts; ++p)
                if (used[p]) fall += MulDiv(e.amounts[p], e.rates[p], e.months[p] * kMonthlyRateDenominator);
            c[kMonthlyDecrease] = Yuan(fall);
        }
        c[kTotalInterest] = Yuan(base.interest);
        c[kTotalRepayment] = Yuan(base.Total());
        if (!e.prepaid) {
            for (int r = kPrepaid; r <= kPaymentAfter; ++r) c[r] = "—";
            continue;
        }
        c[kPrepaid] = Yuan(actual.prepaid);
        c[kInterestAfter] = Yuan(actual.interest);
        c[kInterestSaved] = Yuan(base.interest - actual.interest);
        c[kMonthsAfter] = std::to_string(actual.rows.size()) + "期";
        std::size_t lastPrepaid = 0;
        for (std::size_t i = 0; i < actual.rows.size(); ++i)
            if (actual.rows[i].prepaid > 0) lastPrepaid = i + 1;
        c[kPaymentAfter] =
            lastPrepaid < actual.rows.size() ? Yuan(actual.rows[lastPrepaid].payment) : "已还清";
    }

    const Fen less = e.base[0].interest - e.base[1].interest;
    const Fen more = e.base[1].rows.front().payment - e.base[0].rows.front().payment;
    if (less == 0)
        e.difference = "两种还款方式的利息总额相同";
    else
        e.difference = std::string("等额本金比等额本息") + (less > 0 ? "少付" : "多付") + "利息" +
                       Yuan(less > 0 ? less : -less) + "，首月月供" + (more >= 0 ? "多" : "少") +
                       Yuan(more >= 0 ? more : -more);
}

}  // namespace

std::string CheckPrepayment(const PrepaymentForm& p) {
    std::int64_t period = 0;
    if (auto m = ReadWhole(p.afterPeriod, "提前还款期数", period); !m.empty()) return m;
    if (period < 1) return "提前还款期数必须是大于0的整数";
    if (period > kMaxYears * 12) return "提前还款期数不能超过360";
    Fen amount = 0;
    return ReadAmount(p.amount, "提前还款金额", amount);
}

std::array<std::string, kResultRows> ResultCaptions() {
    return {"首月月供：",   "末月月供：",       "每月递减：", "利息总额：",     "还款总额：",
            "提前还款额：", "提前还款后利息：", "节省利息：", "实际还款期数：", "提前还款后月供："};
}

Evaluation Evaluate(const LoanForm& form) {
    Evaluation e;
    auto fail = [](std::string message) {
        Evaluation f;
        f.message = std::move(message);
        return f;
    };
    const std::array<bool, kParts> used = {form.kind != LoanKind::Provident,
                                           form.kind != LoanKind::Commercial};

    // Amounts: typed for every part used, or the loan from the price; a combined
    // loan from the price takes the provident part as typed and the rest as commercial.
    Fen fromPrice = 0;
    if (form.source == AmountSource::FromPrice)
        if (auto m = ReadLoanFromPrice(form, fromPrice); !m.empty()) return fail(m);
    for (int p = 0; p < kParts; ++p) {
        if (!used[p]) continue;
        const std::string name = kPartNames[p];
        const PartForm& f = form.parts[p];
        const bool derived =
            form.source == AmountSource::FromPrice && (form.kind != LoanKind::Combined || p == kCommercial);
        if (!derived)
            if (auto m = ReadAmount(f.amount, name + "金额", e.amounts[p]); !m.empty()) return fail(m);
        if (auto m = ReadRate(f, name, e.rates[p]); !m.empty()) return fail(m);
        if (auto m = ReadTerm(f, name, e.months[p]); !m.empty()) return fail(m);
    }
    if (form.source == AmountSource::FromPrice) {
        if (form.kind == LoanKind::Combined) {
            if (e.amounts[kProvident] >= fromPrice)
                return fail("公积金贷款金额应小于贷款总额（" + WanText(fromPrice) + "万元）");
            e.amounts[kCommercial] = fromPrice - e.amounts[kProvident];
        } else {
            e.amounts[used[kCommercial] ? kCommercial : kProvident] = fromPrice;
        }
    }

    std::array<std::vector<Prepayment>, kParts> prepayments;
    for (const PrepaymentForm& pf : form.prepayments) {
        if (auto m = CheckPrepayment(pf); !m.empty()) return fail(m);
        const int p =
            form.kind == LoanKind::Combined ? pf.part : (used[kCommercial] ? kCommercial : kProvident);
        Prepayment pp;
        pp.mode = pf.mode;
        std::int64_t period = 0;
        ReadWhole(pf.afterPeriod, "", period);
        ReadAmount(pf.amount, "", pp.amount);
        if (period >= e.months[p]) return fail(PrepaymentPeriodMessage(e.months[p], kPartNames[p]));
        pp.afterPeriod = static_cast<int>(period);
        prepayments[p].push_back(pp);
        e.prepaid = true;
    }

    for (int m = 0; m < kMethods; ++m) {
        std::array<Schedule, kParts> base, actual;
        for (int p = 0; p < kParts; ++p) {
            if (!used[p]) continue;
            base[p] = BuildSchedule(e.amounts[p], e.rates[p], e.months[p], MethodAt(m));
            actual[p] = BuildSchedule(e.amounts[p], e.rates[p], e.months[p], MethodAt(m), prepayments[p]);
        }
        e.base[m] = AddSchedules(base[kCommercial], base[kProvident]);
        e.actual[m] = AddSchedules(actual[kCommercial], actual[kProvident]);
    }
    Describe(e, used);
    return e;
}

}  // namespace tallora::loan
