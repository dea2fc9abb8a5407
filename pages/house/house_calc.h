// Home-purchase affordability: from the funds at hand, a monthly repayment
// budget, the term, the floor area and two rates, the affordable price and
// the purchase costs. Plain C++, no Qt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pages/kit/outcome.h"

namespace tallora::house {

using tallora::Outcome;

// Text_House_Value: inputs 0 to 4, results 5 to 12.
constexpr int kFunds = 0, kBudget = 1, kArea = 2, kFundRate = 3, kDeedTaxRate = 4;
constexpr int kFirstInput = 0, kLastInput = 4;
constexpr int kFirstResult = 5, kLastResult = 12;
constexpr int kInputCount = 5, kResultCount = 8;

// Constant lists of the page, one per input field 0 to 4.
inline constexpr std::array<std::string_view, kInputCount> House_FieldCaptions = {
    "可用购房资金", "预计购房支出", "预计房屋面积", "公共维修基金比例", "契税税率"};
inline constexpr std::array<double, kInputCount> House_Defaults = {0, 0, 0, 2, 1};

// The term list, first item selected at start.
inline constexpr std::array<std::string_view, 13> kTermItems = {
    "2年(24期)",  "3年(36期)",   "4年(48期)",   "5年(60期)",   "6年(72期)",   "7年(84期)",  "8年(96期)",
    "9年(108期)", "10年(120期)", "15年(180期)", "20年(240期)", "25年(300期)", "30年(360期)"};

// Tables by term in years, row = years − 2 (2 to 30 years). The monthly
// instalment that repays 10,000 yuan (5.31 % a year up to 5 years, 5.58 %
// beyond, three decimals), and the loan-insurance coefficient.
constexpr int kFirstYear = 2, kLastYear = 30;
constexpr int kTableRows = kLastYear - kFirstYear + 1;
inline constexpr std::array<double, kTableRows> House_InstalmentTable = {
    440.104, 301.103, 231.7,  190.136, 163.753, 144.08, 129.379, 117.991, 108.923, 101.542,
    95.425,  90.282,  85.902, 82.133,  78.861,  75.997, 73.473,  71.236,  69.241,  67.455,
    65.848,  64.397,  63.082, 61.887,  60.798,  59.802, 58.89,   58.052,  57.282};
inline constexpr std::array<double, kTableRows> House_InsuranceTable = {
    1.978,   2.9344,  3.8699,  4.7847,  5.6794,  6.5544,  7.4102,  8.2472,  9.0657,  9.8662,
    10.6491, 11.4148, 12.1636, 12.8959, 13.6121, 14.3126, 14.9977, 15.6677, 16.3229, 16.9637,
    17.5904, 18.2034, 18.8028, 19.389,  19.9624, 20.5231, 21.0715, 21.6078, 22.1323};

inline constexpr std::string_view kRegistrationFee = "200~500";

struct Results {
    double totalPrice;  // P
    double unitPrice;   // U
    double deedTax;
    double fund;  // public maintenance fund
    double downPayment;
    double insurance;
    double lawyerFee;
    std::string registrationFee;  // always "200~500"
};

// F funds in 10,000 yuan, B monthly budget in yuan, n monthly instalments
// (24 to 360, whole years), S area in m², k and t rates in percent.
// Throws std::out_of_range when n is not a whole number of years from 2 to 30,
// DivisionByZero when S is 0, Overflow when a step leaves the double range.
Results House_Compute(double F, double B, double n, double S, double k, double t);

// The number of instalments of a term item: the number between the first "("
// and the first "期" ("2年(24期)" gives 24); nothing when there is none.
std::optional<double> TermInstalments(std::string_view item);

// The message for an input field that is empty or reads as 0: "请填写“契税税率”".
std::string UnfilledMessage(int field);
inline constexpr std::string_view kOverflowMessage = "输入数据太大，无法计算！";

// The texts of fields 5 to 12.
using ResultTexts = std::array<std::string, kResultCount>;

// 计算 on the texts of the five inputs and the selected term item: the
// message to show, about the first unfilled input (nothing is written then),
// or the texts of fields 5 to 12 as results; it stops without a word when no
// term item is selected.
Outcome WorkOut(const std::array<std::string, kInputCount>& inputs, std::string_view termItem);

}  // namespace tallora::house
