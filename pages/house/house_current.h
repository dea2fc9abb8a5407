// The home purchase by a dated figure set ("2026年现行"): the loan the
// monthly budget carries as an annuity at a visible loan rate, limited by the
// minimum down payment; the deed tax by the buyer's homes and the floor area;
// the maintenance fund at the user's rate; no insurance or lawyer fee, which
// are no longer required. Exact decimals but for the annuity factor. Plain
// C++, no Qt.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/exact/exact_decimal.h"
#include "common/figures.h"
#include "pages/house/house_calc.h"

namespace tallora::house {

using exact::Decimal;

// The fields a dated set adds: the loan rate and the down payment, inputs.
constexpr int kLoanRate = 13, kDownPayment = 14;
// The homes list of the deed tax, in list order.
inline constexpr std::array<std::string_view, 2> kHomeItems = {"家庭唯一住房", "家庭第二套住房"};

struct CurrentHouse {
    Decimal lprShort, lprLong;   // the 1-year and the over-5-year LPR, percent
    Decimal minimumDownPayment;  // percent of the price
    Decimal deedAreaLimit;       // m²: up to it the low rate
    // Deed tax rates, percent: [home][0 up to the limit, 1 over it].
    std::array<std::array<Decimal, 2>, 2> deedTax;
    std::string fundRateText;  // the start text of the maintenance fund rate
    Decimal insurance, lawyerFee, registrationFee;
};

// Why a set cannot price the home page ("" when it can).
std::string CurrentSetLacking(const figures::FigureSet& set);
// The figures of a set that CurrentSetLacking accepts.
CurrentHouse HouseOf(const figures::FigureSet& set);

// The loan rate text a term starts with: the over-5-year LPR for terms over
// five years, else the 1-year LPR.
std::string LoanRateText(const CurrentHouse& h, int years);
// The deed tax rate of a home (a kHomeItems index) of `area` m².
Decimal DeedTaxRate(const CurrentHouse& h, int home, const Decimal& area);

// The most the monthly budget repays over n months at `rate` percent a year,
// to the yuan below (an annuity: budget × (1 − (1 + r)^−n) ÷ r, r the
// monthly rate; budget × n at 0 %).
Decimal LoanOfBudget(const Decimal& budget, int months, const Decimal& rate);

// The inputs a dated set reads: fields 0 to 4 and 13, 14.
using CurrentInputs = std::array<std::string, kDownPayment + 1>;

// 计算 under a dated set. The original set's checks of the funds, budget and area
// come first, then the maintenance fund rate may be 0 but not empty, the
// loan rate must be filled (0 allowed), the down payment above 0 and at most
// 100. Writes field 4 (the deed tax rate applied) and the results 5 to 12,
// money with two decimals and grouping.
Outcome WorkOutCurrent(const CurrentHouse& h, int home, const CurrentInputs& in, std::string_view termItem);

inline constexpr std::string_view kDownPaymentMessage = "首付比例须大于0且不超过100";

// The figures of both sets, one line each, for the page's help.
std::vector<std::string> FigureHelpLines(const figures::FigureSet* current);

}  // namespace tallora::house
