// The stock trade priced by a dated figure set ("2026年现行"): commission with
// its minimum (or none, 免五), the fees on both sides and the stamp duty on the
// sell side, each charge rounded to the cent (half up) on its own as on a
// broker's statement, and the break-even price found exactly on the market's
// price step. All of it in exact decimals, so no binary fraction decides a
// cent. Plain C++, no Qt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/exact/exact_decimal.h"
#include "common/figures.h"
#include "stock_calc.h"

namespace tallora::stock {

using exact::Decimal;

// One market's figures of a dated set.
struct CurrentMarket {
    Decimal commissionMinimum;       // per side, in the market's currency
    std::vector<Decimal> bothSides;  // percent of the amount, charged on both sides
    Decimal sellDuty;                // percent of the sell amount
    Decimal priceStep;               // the market's price step
    int priceDecimals = 2;           // decimals of a price on that step
};
using CurrentMarkets = std::array<CurrentMarket, kMarketCount>;

// The figure keys of a market ("shanghaiA"), in list order.
inline constexpr std::array<std::string_view, kMarketCount> kMarketKeys = {"shanghaiA", "shanghaiB",
                                                                           "shenzhenA", "shenzhenB"};
// Why a set cannot price the stock page ("" when it can). A market needs
// <key>.commissionMinimum, <key>.stampDuty and <key>.priceStep; every
// figure <key>.fee.* is a fee on both sides; all need values, none negative,
// the step above zero.
std::string CurrentSetLacking(const figures::FigureSet& set);
// The four markets of a set that CurrentSetLacking accepts.
CurrentMarkets MarketsOf(const figures::FigureSet& set);

// The charges of one side of a trade of `amount` at commission `rate` percent:
// the commission (at least the minimum unless waived, never below 0), each fee
// and, selling, the duty, each rounded to the cent on its own.
Decimal CurrentSideCharges(const CurrentMarket& m, const Decimal& amount, const Decimal& rate,
                           bool waiveMinimum, Side side);

// The lowest price on the market's step at which selling `quantity` shares
// brings in, after the sell side's charges, at least `target`; nothing when
// no price does (the rates of the sell side reach 100 %). Throws Overflow
// when that price would be 1E+15 or more.
std::optional<Decimal> CurrentBreakEven(const CurrentMarket& m, const Decimal& quantity, const Decimal& rate,
                                        bool waiveMinimum, const Decimal& target);

// The messages of 计算 that only a dated set gives (UTF-8).
inline constexpr std::string_view kMissingSellPriceMessage = "请填写：股票卖出价格";
inline constexpr std::string_view kNoBreakEvenMessage = "请正确输入“佣金比率”！";

// 计算 under a dated set. The checks of the original come first (buy price,
// then quantity). Profit mode needs a sell price and writes fields 6 to 9;
// break-even mode writes field 6, the break-even price into field 5, then
// fields 7 to 9 at that price, so no result of an earlier trade stays.
// Charges, totals and profit show two decimals with grouping; the price the
// decimals of the market's step.
Outcome WorkOutCurrent(int mode, int market, const CurrentMarket& m, bool waiveMinimum, Fields& f);

// The figures of both sets, one line each, for the page's help: the original
// from the original schedules, then the dated set's, each with the day it
// took effect and its source (or a note that none was found). Without a
// dated set only the original ones.
std::vector<std::string> FigureHelpLines(const figures::FigureSet* current);

}  // namespace tallora::stock
