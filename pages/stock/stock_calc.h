// The stock calculator's computation: the four markets' fee schedules and the
// profit and break-even computations over the page's field texts.
// Plain C++, no Qt: everything the page validates, computes and writes runs here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "pages/kit/outcome.h"

namespace tallora::stock {

using tallora::Outcome;

// Texts of Text_Stock_Value by index (UTF-8). Indexes 3 and 4 are not fields
// of the page; they stay unused.
using Fields = std::array<std::string, 10>;

enum Field : int {
    kBuyPrice = 0,   // 股票买入价格
    kQuantity = 1,   // 股票买入数量
    kRate = 2,       // 佣金比率, in percent
    kSellPrice = 5,  // 股票卖出价格: input in profit mode, result in break-even mode
    kBuyCost = 6,    // 买入成本: charges of the buy side only
    kSellCost = 7,   // 卖出成本: charges of the sell side only
    kTotalCost = 8,  // 交易税费合计
    kProfit = 9,     // 股票投资损益
};

// Positions in the page's two lists.
enum Mode : int { kProfitMode = 0, kBreakEvenMode = 1 };
enum Market : int { kShanghaiA = 0, kShanghaiB = 1, kShenzhenA = 2, kShenzhenB = 3 };
inline constexpr int kMarketCount = 4;

// A fee charged on both sides: amount × k ÷ d.
struct ProportionalFee {
    double k;
    double d;
};

// One market's charges. Every amount is in the market's own currency; no
// exchange rate is ever applied, the currency only names the unit captions.
struct FeeSchedule {
    const char* currency;      // unit caption shown for this market (UTF-8)
    double commissionMinimum;  // commission per side: rate × amount ÷ 100, at least this
    bool perShareFee;          // quantity × 0.1 ÷ 100, at least 1, on both sides
    int proportionalCount;     // how many of `proportional` apply, in order
    std::array<ProportionalFee, 2> proportional;
    ProportionalFee sellDuty;  // on the sell side only
};

inline constexpr std::array<FeeSchedule, kMarketCount> kSchedules = {{
    {"元", 5, true, 0, {{{0, 1}, {0, 1}}}, {0.1, 100}},                  // 上海A股
    {"美元", 1, false, 1, {{{0.05, 100}, {0, 1}}}, {0.1, 100}},          // 上海B股
    {"元", 5, false, 2, {{{0.1475, 1000}, {0.04, 1000}}}, {0.1, 100}},   // 深圳A股
    {"港元", 5, false, 2, {{{0.301, 1000}, {0.04, 1000}}}, {0.1, 100}},  // 深圳B股
}};

// Unit caption of a market, "" for an index outside 0..3.
std::string_view CurrencyCaption(int market);

enum class Side { Buy, Sell };

// Charges of one side of a trade of `amount` for `quantity` shares at
// commission `rate` percent, in the schedule's order of terms.
// Throws tallora::Overflow when a step leaves the double range.
double SideCharges(const FeeSchedule& schedule, double amount, double quantity, double rate, Side side);

// The two routines, one per mode. Each reads and writes `f` only; blocks whose
// fields are not numeric are skipped. A failure (tallora::DivisionByZero,
// tallora::Overflow) propagates at once, leaving the fields already written
// with their new texts.
void Profit(const FeeSchedule& schedule, Fields& f);     // writes 6, 7, 8, 9
void BreakEven(const FeeSchedule& schedule, Fields& f);  // writes 6, then 5

// The eight computations the page dispatches to.
void Stock_ProfitShanghaiA(Fields& f);
void Stock_ProfitShanghaiB(Fields& f);
void Stock_ProfitShenzhenA(Fields& f);
void Stock_ProfitShenzhenB(Fields& f);
void Stock_BreakEvenShanghaiA(Fields& f);
void Stock_BreakEvenShanghaiB(Fields& f);
void Stock_BreakEvenShenzhenA(Fields& f);
void Stock_BreakEvenShenzhenB(Fields& f);

using Computation = void (*)(Fields&);
// The computation for a (mode, market) pair of list positions; nullptr when
// either is not a valid position (no selection).
Computation ComputationFor(int mode, int market);

// The messages of 计算, each about the field to correct (UTF-8).
inline constexpr std::string_view kMissingBuyPriceMessage = "请填写：股票买入价格";
inline constexpr std::string_view kTooFewSharesMessage = "股票买入少于100股！";
inline constexpr std::string_view kDivisionByZeroMessage = "请正确输入“股票买入数量”！";

// The checks and the computation behind 计算: the buy price (empty or 0 is
// missing), then the quantity (below 100 is too few), then the chosen
// computation, nothing for no selection. The texts it writes go into `f` and
// into the outcome's results; a failed check or a division by zero gives its
// message, an overflow stops silently.
Outcome WorkOut(int mode, int market, Fields& f);

}  // namespace tallora::stock
