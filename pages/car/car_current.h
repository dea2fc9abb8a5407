// The car purchase priced by a dated figure set ("2026年现行"): the purchase
// tax on the price without VAT, halved for a new-energy car up to a cap on
// the reduction; the 车船税 by displacement band; 交强险 by seats; the items
// that no longer exist at 0. Insurance premiums come from the insurer, so the
// set gives none and the user types them. Exact decimals, so no binary
// fraction decides a cent. Plain C++, no Qt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/exact/exact_decimal.h"
#include "common/figures.h"
#include "pages/car/car_calc.h"

namespace tallora::car {

using exact::Decimal;

// The displacement bands of the 车船税, in list order.
constexpr int kBandCount = 7;
inline constexpr std::array<std::string_view, kBandCount> kBandItems = {
    "1.0L及以下", "1.0~1.6L", "1.6~2.0L", "2.0~2.5L", "2.5~3.0L", "3.0~4.0L", "4.0L以上"};
constexpr int kDefaultBand = 1;  // 1.0~1.6L, the commonest family car
// The seat classes of 交强险, in list order.
inline constexpr std::array<std::string_view, 2> kSeatItems = {"6座以下", "6座及以上"};

// Items the dated set writes or locks.
constexpr int kOtherInsurance = 8;
constexpr int kRoadMaintenance = 9;
constexpr int kVehicleUseFee = 10;
constexpr int kVehicleTax = 17;
constexpr int kCompulsory = 19;

// The item names under a dated set: the purchase tax and the 车船税 replace
// the original set's surcharge and 车船使用税.
std::string_view CurrentItemName(int item);

// What a page needs of a dated set.
struct CurrentCar {
    Decimal purchaseTaxRate;                     // percent of the price without VAT
    Decimal vatRate;                             // percent
    Decimal nevReduction;                        // percent of the purchase tax a new-energy car is spared
    Decimal nevReductionCap;                     // yuan a car
    std::array<Decimal, kBandCount> vehicleTax;  // yuan a year, by band
    Decimal nevVehicleTax;                       // yuan a year
    std::array<Decimal, 2> compulsory;           // 交强险 by seat class
    // The start text of each item 1 to 20 (index 0 unused): "" for an item
    // the set gives no value for, which the user fills.
    std::array<std::string, kFieldCount> defaults;
    // The items that no longer exist: shown 0 and locked.
    std::vector<int> abolished;
};

// Why a set cannot price the car page ("" when it can).
std::string CurrentSetLacking(const figures::FigureSet& set);
// The figures of a set that CurrentSetLacking accepts.
CurrentCar CarOf(const figures::FigureSet& set);

// The purchase tax of a car at `price` (VAT included), to the cent, half up.
Decimal PurchaseTax(const CurrentCar& c, const Decimal& price, bool newEnergy);
// The 车船税 text of a band (0 for a new-energy car); nothing outside the list.
std::optional<std::string> VehicleTaxText(const CurrentCar& c, int band, bool newEnergy);
// The 交强险 text of a seat class; nothing outside the list.
std::optional<std::string> CompulsoryText(const CurrentCar& c, int seats);

// 计算 under a dated set: checks items 1 to 20 as the original set does (under the
// set's item names), writes the purchase tax (2), then the total of what the
// items show (0), two decimals with grouping. An overflow gives
// kOverflowMessage.
Outcome WorkOutCurrent(const CurrentCar& c, bool newEnergy, Texts& texts);

// The figures of both sets, one line each, for the page's help.
std::vector<std::string> FigureHelpLines(const figures::FigureSet* current);

}  // namespace tallora::car
