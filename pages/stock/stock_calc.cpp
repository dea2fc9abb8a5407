#include "stock_calc.h"

#include "common/numtext.h"

namespace tallora::stock {
namespace {

// "At least m": a value below m becomes exactly m.
double AtLeast(double x, double m) { return x < m ? m : x; }

// a × b ÷ c, multiplied first, each step checked.
double MulDiv(double a, double b, double c) { return Div(Mul(a, b), c); }

// Results are read back from the texts the steps wrote, so value() is the
// only way any step sees a number.
double value(const Fields& f, int i) { return TextValue(f[i]); }
bool numeric(const Fields& f, int i) { return IsNumeric(f[i]); }
// A result beyond 1E+15 could not be read back from its text: overflow.
void write(Fields& f, int i, double x) { f[i] = ReadBackText(x); }

}  // namespace

std::string_view CurrencyCaption(int market) {
    if (market < 0 || market >= kMarketCount) return {};
    return kSchedules[market].currency;
}

double SideCharges(const FeeSchedule& s, double amount, double quantity, double rate, Side side) {
    double t = AtLeast(MulDiv(rate, amount, 100), s.commissionMinimum);
    if (s.perShareFee) t = Add(t, AtLeast(MulDiv(quantity, 0.1, 100), 1));
    for (int i = 0; i < s.proportionalCount; ++i)
        t = Add(t, MulDiv(amount, s.proportional[i].k, s.proportional[i].d));
    if (side == Side::Sell) t = Add(t, MulDiv(amount, s.sellDuty.k, s.sellDuty.d));
    return t;
}

void Profit(const FeeSchedule& s, Fields& f) {
    if (numeric(f, kQuantity) && numeric(f, kBuyPrice)) {
        const double a = Mul(value(f, kBuyPrice), value(f, kQuantity));
        write(f, kBuyCost, SideCharges(s, a, value(f, kQuantity), value(f, kRate), Side::Buy));
    }
    if (numeric(f, kSellPrice) && numeric(f, kQuantity)) {
        const double sold = Mul(value(f, kSellPrice), value(f, kQuantity));
        write(f, kSellCost, SideCharges(s, sold, value(f, kQuantity), value(f, kRate), Side::Sell));
    }
    if (numeric(f, kSellCost) && numeric(f, kBuyCost)) {
        write(f, kTotalCost, Add(value(f, kBuyCost), value(f, kSellCost)));
    }
    if (numeric(f, kSellPrice) && numeric(f, kQuantity) && numeric(f, kBuyPrice)) {
        const double gross = Sub(Mul(value(f, kSellPrice), value(f, kQuantity)),
                                 Mul(value(f, kBuyPrice), value(f, kQuantity)));
        write(f, kProfit, RoundMoney(Sub(gross, value(f, kTotalCost))));
    }
}

// The sell price X at which q × X, less the sell side's charges taken without
// their floors, returns the buy amount plus the buy side's charges:
// X = N ÷ D in closed form.
void BreakEven(const FeeSchedule& s, Fields& f) {
    if (!(numeric(f, kQuantity) && numeric(f, kBuyPrice))) return;
    const double q = value(f, kQuantity);
    const double r = value(f, kRate);
    const double a = Mul(value(f, kBuyPrice), q);
    write(f, kBuyCost, SideCharges(s, a, q, r, Side::Buy));

    double n = Add(a, value(f, kBuyCost));
    if (s.perShareFee) n = Add(n, MulDiv(q, 0.1, 100));  // the sell side's, no minimum

    double d = Sub(q, MulDiv(r, q, 100));
    for (int i = 0; i < s.proportionalCount; ++i)
        d = Sub(d, MulDiv(q, s.proportional[i].k, s.proportional[i].d));
    d = Sub(d, MulDiv(q, s.sellDuty.k, s.sellDuty.d));

    write(f, kSellPrice, RoundMoney(Div(n, d)));
}

void Stock_ProfitShanghaiA(Fields& f) { Profit(kSchedules[kShanghaiA], f); }
void Stock_ProfitShanghaiB(Fields& f) { Profit(kSchedules[kShanghaiB], f); }
void Stock_ProfitShenzhenA(Fields& f) { Profit(kSchedules[kShenzhenA], f); }
void Stock_ProfitShenzhenB(Fields& f) { Profit(kSchedules[kShenzhenB], f); }
void Stock_BreakEvenShanghaiA(Fields& f) { BreakEven(kSchedules[kShanghaiA], f); }
void Stock_BreakEvenShanghaiB(Fields& f) { BreakEven(kSchedules[kShanghaiB], f); }
void Stock_BreakEvenShenzhenA(Fields& f) { BreakEven(kSchedules[kShenzhenA], f); }
void Stock_BreakEvenShenzhenB(Fields& f) { BreakEven(kSchedules[kShenzhenB], f); }

Computation ComputationFor(int mode, int market) {
    static constexpr Computation kTable[2][kMarketCount] = {
        {Stock_ProfitShanghaiA, Stock_ProfitShanghaiB, Stock_ProfitShenzhenA, Stock_ProfitShenzhenB},
        {Stock_BreakEvenShanghaiA, Stock_BreakEvenShanghaiB, Stock_BreakEvenShenzhenA,
         Stock_BreakEvenShenzhenB},
    };
    if (mode < 0 || mode > 1 || market < 0 || market >= kMarketCount) return nullptr;
    return kTable[mode][market];
}

Outcome WorkOut(int mode, int market, Fields& f) {
    const Fields before = f;
    Outcome outcome;
    try {
        if (f[kBuyPrice].empty() || value(f, kBuyPrice) == 0)
            return Outcome::Message(kMissingBuyPriceMessage, kBuyPrice);
        if (value(f, kQuantity) < 100) return Outcome::Message(kTooFewSharesMessage, kQuantity);
        if (Computation run = ComputationFor(mode, market)) run(f);
    } catch (const DivisionByZero&) {
        outcome = Outcome::Message(kDivisionByZeroMessage, kQuantity);
    } catch (const Overflow&) {
        outcome = Outcome::Stopped();
    }
    outcome.results = ChangedTexts(before, f);  // a failure keeps what was written before it
    return outcome;
}

}  // namespace tallora::stock
