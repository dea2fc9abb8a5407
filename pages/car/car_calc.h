// Car purchase costs: the twenty cost items, the premium tables by cover
// limit, the derived items and the total. Plain C++, no Qt: everything works
// on a plain array of 21 field texts (index 0 the total, 1 to 20 the items).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pages/kit/outcome.h"

namespace tallora::car {

using tallora::Outcome;

constexpr int kTotal = 0;
constexpr int kFirstItem = 1;
constexpr int kLastItem = 20;
constexpr int kFieldCount = 21;

// Item indexes the computation and the limit lists write.
constexpr int kPrice = 1;
constexpr int kSurcharge = 2;
constexpr int kThirdParty = 3;
constexpr int kVehicleLoss = 4;
constexpr int kExcessWaiver = 5;
constexpr int kTheft = 6;
constexpr int kGlass = 7;

using Texts = std::array<std::string, kFieldCount>;

// The module's two tables, indexed 1 to 20 (index 0 holds nothing): the item
// names used in messages and the defaults that 重置↑ writes back.
inline constexpr std::array<std::string_view, kFieldCount> Car_ItemNames = {
    "",           "车辆购置价格",   "车辆购置附加费", "第三者责任险", "车辆损失险", "不计责任免赔险",
    "全车盗抢险", "玻璃单独破碎险", "其它保险费用",   "养路费",       "车船使用费", "无人道路看护费",
    "照相费",     "三角牌",         "灭火器",         "牌照费用",     "上牌费用",   "车船使用税",
    "托盘费",     "交强险",         "其它费用"};
inline constexpr std::array<double, kFieldCount> Car_Defaults = {
    0, 100000, 8547, 1430, 1075, 501, 650, 120, 0, 120, 100, 30, 30, 90, 130, 250, 300, 100, 120, 1050, 0};

// The three limit lists and the fields they write.
enum class Limit { ThirdParty, Theft, Glass };
constexpr int kLimitCount = 5;  // 5万, 10万, 20万, 50万, 100万元限额
inline constexpr std::array<std::string_view, kLimitCount> kLimitItems = {
    "5万元限额", "10万元限额", "20万元限额", "50万元限额", "100万元限额"};
constexpr int kDefaultLimit = 1;  // "10万元限额"

// The field a limit list writes: 3, 6 or 7.
int LimitField(Limit limit);

// The premium text a limit list writes for its selection (a fixed table,
// not a computation); nothing for an index outside 0 to 4 (no selection).
std::optional<std::string> LimitPremiumText(Limit limit, int selection);

// The text 重置↑ writes into item i (1 to 20): the plain text of its default.
std::string DefaultText(int item);

// The first item (1 to 20) whose text is not numeric, if any.
std::optional<int> FirstUnfilledItem(const Texts& texts);

// Messages of the 计算 button.
std::string UnfilledMessage(int item);  // "请填写：“车辆购置价格”"
inline constexpr std::string_view kOverflowMessage = "输入数据太大，无法计算！";

// 计算: checks items 1 to 20 (the first unfilled one is the message's
// field), then writes the surcharge (2), the vehicle-loss premium (4), the
// excess waiver (5) and the total (0) into texts, each value read back from
// the texts as the steps go; the texts it wrote are the outcome's results.
// On an arithmetic failure the fields written before it keep their new
// texts; an overflow gives kOverflowMessage, any other failure ends silently.
Outcome WorkOut(Texts& texts);

}  // namespace tallora::car
