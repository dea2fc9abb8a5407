// The stock computations over plain field texts: the worked examples of every
// market and mode, the skipped guards, the failures, and pasted input.
#include "pages/stock/stock_calc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numtext.h"

using namespace tallora::stock;

namespace {

// How 计算 ends, as the rows name it.
enum class Ends { Done, MissingBuyPrice, TooFewShares, DivisionByZero, Overflow };

// The message, its field and the silent stop of an outcome, as the rows name them.
Ends EndOf(const Outcome& o) {
    if (o.stopped) return Ends::Overflow;
    if (o.message.empty()) return Ends::Done;
    if (o.message == kMissingBuyPriceMessage && o.field == kBuyPrice) return Ends::MissingBuyPrice;
    if (o.message == kTooFewSharesMessage && o.field == kQuantity) return Ends::TooFewShares;
    if (o.message == kDivisionByZeroMessage && o.field == kQuantity) return Ends::DivisionByZero;
    ADD_FAILURE() << "unexpected message " << o.message << " about field " << o.field;
    return Ends::Done;
}

// Inputs 0, 1, 2 and 5 as typed; results 6 to 9 start at "0" unless a row says otherwise.
Fields Inputs(std::string buy, std::string qty, std::string rate, std::string sell,
              std::array<const char*, 4> results = {"0", "0", "0", "0"}) {
    Fields f;
    f[kBuyPrice] = buy;
    f[kQuantity] = qty;
    f[kRate] = rate;
    f[kSellPrice] = sell;
    for (int i = 0; i < 4; ++i) f[kBuyCost + i] = results[i];
    return f;
}

struct ComputeCase {
    const char* name;
    Mode mode;
    Market market;
    Fields in;
    // Expected texts of fields 5, 6, 7, 8, 9 after the computation.
    std::array<const char*, 5> out;
    Ends outcome = Ends::Done;
};

std::ostream& operator<<(std::ostream& os, const ComputeCase& c) { return os << c.name; }

const std::vector<ComputeCase> kComputeCases = {
    // Profit mode.
    {"ProfitShanghaiA",
     kProfitMode,
     kShanghaiA,
     Inputs("10", "1000", "0.3", "11"),
     {"11", "31", "45", "76", "924"}},
    {"ProfitShanghaiA_Loss",
     kProfitMode,
     kShanghaiA,
     Inputs("10", "1000", "0.3", "10"),
     {"10", "31", "41", "72", "-72"}},
    {"ProfitShanghaiA_Floors",
     kProfitMode,
     kShanghaiA,
     Inputs("5", "100", "0.3", "6"),
     {"6", "6", "6.6", "12.6", "87.4"}},
    {"ProfitShanghaiA_EmptyRateIsZero",
     kProfitMode,
     kShanghaiA,
     Inputs("10", "1000", "", "11"),
     {"11", "6", "17", "23", "977"}},
    {"ProfitShanghaiB_Floors",
     kProfitMode,
     kShanghaiB,
     Inputs("5", "100", "0.3", "6"),
     {"6", "1.75", "2.7", "4.45", "95.55"}},
    {"ProfitShenzhenA",
     kProfitMode,
     kShenzhenA,
     Inputs("10", "1000", "0.3", "11"),
     {"11", "31.875", "46.0625", "77.9375", "922.06"}},
    {"ProfitShenzhenB",
     kProfitMode,
     kShenzhenB,
     Inputs("10", "1000", "0.3", "11"),
     {"11", "33.41", "47.751", "81.161", "918.84"}},
    // Sell price not numeric: the sell block and the profit block are skipped,
    // the total adds the new field 6 to the old field 7.
    {"ProfitSkipsSellWhenSellPriceEmpty",
     kProfitMode,
     kShanghaiA,
     Inputs("10", "1000", "0.3", "", {"1", "4", "5", "7"}),
     {"", "31", "4", "35", "7"}},
    // A fractional quantity is used as it is (150 shares would give 136.35).
    {"ProfitFractionalQuantity",
     kProfitMode,
     kShanghaiA,
     Inputs("10", "150.5", "0.3", "11"),
     {"11", "6", "7.6555", "13.6555", "136.84"}},

    // Break-even mode: fields 6 and 5 only; 7 to 9 keep their texts.
    {"BreakEvenShanghaiA",
     kBreakEvenMode,
     kShanghaiA,
     Inputs("10", "1000", "0.3", "0", {"0", "1", "2", "3"}),
     {"10.07", "31", "1", "2", "3"}},
    {"BreakEvenShanghaiB",
     kBreakEvenMode,
     kShanghaiB,
     Inputs("10", "1000", "0.3", "0"),
     {"10.08", "35", "0", "0", "0"}},
    {"BreakEvenShenzhenA",
     kBreakEvenMode,
     kShenzhenA,
     Inputs("10", "1000", "0.3", "0"),
     {"10.07", "31.875", "0", "0", "0"}},
    {"BreakEvenShenzhenB",
     kBreakEvenMode,
     kShenzhenB,
     Inputs("10", "1000", "0.3", "0"),
     {"10.08", "33.41", "0", "0", "0"}},
    // The buy side keeps its floors; the sell side of the closed form has none.
    {"BreakEvenShanghaiA_FloorsOnBuySideOnly",
     kBreakEvenMode,
     kShanghaiA,
     Inputs("5", "100", "0.3", "0"),
     {"5.08", "6", "0", "0", "0"}},
    // D = 1000 - 999 - 1 is exactly zero: field 6 is written, field 5 keeps its text.
    {"BreakEvenDenominatorZero",
     kBreakEvenMode,
     kShanghaiA,
     Inputs("10", "1000", "99.9", "8.5"),
     {"8.5", "9991", "0", "0", "0"},
     Ends::DivisionByZero},
    // The guard fails: nothing is written, not even field 6.
    {"BreakEvenBuyPriceNotNumeric",
     kBreakEvenMode,
     kShanghaiA,
     Inputs("1,000", "1000", "0.3", "8", {"2", "0", "0", "0"}),
     {"8", "2", "0", "0", "0"}},
};

class StockCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(StockCompute, WritesTheExpectedTexts) {
    const ComputeCase& c = GetParam();
    Fields f = c.in;
    Ends outcome = Ends::Done;
    try {
        ComputationFor(c.mode, c.market)(f);
    } catch (const tallora::DivisionByZero&) {
        outcome = Ends::DivisionByZero;
    }
    EXPECT_EQ(outcome, c.outcome);
    const int fields[] = {kSellPrice, kBuyCost, kSellCost, kTotalCost, kProfit};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(f[fields[k]], c.out[k]) << "field " << fields[k];
    EXPECT_EQ(f[kBuyPrice], c.in[kBuyPrice]);
    EXPECT_EQ(f[kQuantity], c.in[kQuantity]);
    EXPECT_EQ(f[kRate], c.in[kRate]);
}

INSTANTIATE_TEST_SUITE_P(Examples, StockCompute, ::testing::ValuesIn(kComputeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The eight named computations are the two routines over each market's schedule.
TEST(StockCompute, NamedEntryPointsAreTheDispatchTable) {
    EXPECT_EQ(ComputationFor(0, 0), &Stock_ProfitShanghaiA);
    EXPECT_EQ(ComputationFor(0, 1), &Stock_ProfitShanghaiB);
    EXPECT_EQ(ComputationFor(0, 2), &Stock_ProfitShenzhenA);
    EXPECT_EQ(ComputationFor(0, 3), &Stock_ProfitShenzhenB);
    EXPECT_EQ(ComputationFor(1, 0), &Stock_BreakEvenShanghaiA);
    EXPECT_EQ(ComputationFor(1, 1), &Stock_BreakEvenShanghaiB);
    EXPECT_EQ(ComputationFor(1, 2), &Stock_BreakEvenShenzhenA);
    EXPECT_EQ(ComputationFor(1, 3), &Stock_BreakEvenShenzhenB);
    for (auto [mode, market] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 4}, {-1, -1}})
        EXPECT_EQ(ComputationFor(mode, market), nullptr) << mode << "," << market;
}

// 计算 as a whole: the checks in order, the failures caught, the messages.
struct WorkOutCase {
    const char* name;
    int mode;
    int market;
    Fields in;
    Ends outcome;
    std::array<const char*, 5> out;  // fields 5, 6, 7, 8, 9 afterwards
};

std::ostream& operator<<(std::ostream& os, const WorkOutCase& c) { return os << c.name; }

const char* const k400Digits =
    "1234567890123456789012345678901234567890123456789012345678901234567890"
    "1234567890123456789012345678901234567890123456789012345678901234567890"
    "1234567890123456789012345678901234567890123456789012345678901234567890"
    "1234567890123456789012345678901234567890123456789012345678901234567890"
    "1234567890123456789012345678901234567890123456789012345678901234567890"
    "12345678901234567890123456789012345678901234567890";

const std::array<const char*, 5> kUntouched = {"7", "0", "0", "0", "0"};

const std::vector<WorkOutCase> kWorkOutCases = {
    {"BuyPriceZero", 0, 0, Inputs("0", "1000", "0.3", "7"), Ends::MissingBuyPrice, kUntouched},
    {"BuyPriceEmpty", 0, 0, Inputs("", "1000", "0.3", "7"), Ends::MissingBuyPrice, kUntouched},
    {"BuyPriceZeroWithDecimals", 0, 0, Inputs("0.00", "1000", "0.3", "7"), Ends::MissingBuyPrice, kUntouched},
    {"BuyPriceLetters", 0, 0, Inputs("abc", "1000", "0.3", "7"), Ends::MissingBuyPrice, kUntouched},
    {"BuyPriceChecksBeforeQuantity", 0, 0, Inputs("0", "5", "0.3", "7"), Ends::MissingBuyPrice, kUntouched},
    {"Quantity99", 0, 0, Inputs("10", "99", "0.3", "7"), Ends::TooFewShares, kUntouched},
    {"QuantityEmpty", 0, 0, Inputs("10", "", "0.3", "7"), Ends::TooFewShares, kUntouched},
    {"Quantity99Point5", 0, 0, Inputs("10", "99.5", "0.3", "7"), Ends::TooFewShares, kUntouched},
    {"Quantity100Passes",
     0,
     0,
     Inputs("10", "100", "0.3", "11"),
     Ends::Done,
     {"11", "6", "7.1", "13.1", "86.9"}},
    {"NoSelectionRunsNothing", -1, -1, Inputs("10", "1000", "0.3", "7"), Ends::Done, kUntouched},
    {"DivisionByZeroKeepsField6",
     1,
     0,
     Inputs("10", "1000", "99.9", "7"),
     Ends::DivisionByZero,
     {"7", "9991", "0", "0", "0"}},

    // Pasted forms. The numeric test refuses grouping, currency signs and
    // exponents; the value reads their leading number.
    {"PastedGroupedBuyPrice",
     0,
     0,
     Inputs("1,000", "1000", "0.3", "11"),
     Ends::Done,
     {"11", "0", "45", "45", "0"}},  // value 1 passes the check, the buy block is skipped
    {"PastedGroupedQuantity", 0, 0, Inputs("10", "1,000", "0.3", "7"), Ends::TooFewShares, kUntouched},
    {"PastedCurrencySign", 0, 0, Inputs("¥12", "1000", "0.3", "7"), Ends::MissingBuyPrice, kUntouched},
    {"PastedBlanksAround",
     0,
     0,
     Inputs(" 10 ", " 1000 ", "0.3", " 11 "),
     Ends::Done,
     {" 11 ", "31", "45", "76", "924"}},
    {"PastedExponentQuantity", 0, 0, Inputs("10", "1e3", "0.3", "7"), Ends::TooFewShares, kUntouched},
    {"PastedNegativeBuyPrice",
     0,
     0,
     Inputs("-5", "1000", "0.3", "11"),
     Ends::Done,
     {"11", "6", "45", "51", "15949"}},
    {"PastedNegativeQuantity", 0, 0, Inputs("10", "-5", "0.3", "7"), Ends::TooFewShares, kUntouched},
    {"PastedChineseBuyPrice", 0, 0, Inputs("十元", "1000", "0.3", "7"), Ends::MissingBuyPrice, kUntouched},
    {"Pasted400DigitBuyPrice", 0, 0, Inputs(k400Digits, "1000", "0.3", "7"), Ends::Overflow, kUntouched},
    {"Pasted400DigitQuantity", 1, 0, Inputs("10", k400Digits, "0.3", "7"), Ends::Overflow, kUntouched},
    // The buy side is written before the sell price overflows; it keeps its new text.
    {"Pasted400DigitSellPriceKeepsBuySide",
     0,
     0,
     Inputs("10", "1000", "0.3", k400Digits),
     Ends::Overflow,
     {k400Digits, "31", "0", "0", "0"}},
    {"Pasted400DigitRate", 0, 2, Inputs("10", "1000", k400Digits, "7"), Ends::Overflow, kUntouched},
    // A result of 1E+15 or more could not be read back from its exponent text
    // ("1.9E+15" reads as 1.9): the computation ends as an overflow instead,
    // keeping the fields written before it.
    {"ProfitBeyondReadBackRange",
     0,
     0,
     Inputs("1000000", "10000000000", "0.3", "1200000"),
     Ends::Overflow,
     {"1200000", "30000010000000", "48000010000000", "78000020000000", "0"}},
    // Finite texts whose product leaves the double range.
    {"ProductBeyondRange", 0, 0, Inputs("1" + std::string(300, '0'), "1" + std::string(200, '0'), "0.3", "7"),
     Ends::Overflow, kUntouched},
};

class StockWorkOut : public ::testing::TestWithParam<WorkOutCase> {};

TEST_P(StockWorkOut, ChecksComputesAndCatches) {
    const WorkOutCase& c = GetParam();
    Fields f = c.in;
    const Outcome outcome = WorkOut(c.mode, c.market, f);
    EXPECT_EQ(EndOf(outcome), c.outcome);
    const int fields[] = {kSellPrice, kBuyCost, kSellCost, kTotalCost, kProfit};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(f[fields[k]], c.out[k]) << "field " << fields[k];
    // The outcome names exactly the fields the computation wrote, with their texts.
    EXPECT_EQ(outcome.results, tallora::ChangedTexts(c.in, f));
}

INSTANTIATE_TEST_SUITE_P(Rows, StockWorkOut, ::testing::ValuesIn(kWorkOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever is pasted into any input, in any mode and market, 计算 ends in one
// of its outcomes and no field receives "inf", "nan" or an exponent garble.
TEST(StockWorkOut, PastedTextsNeverWriteNonFiniteTexts) {
    const std::string pasted[] = {"1,000", "¥12",   " 12 ", "1e3", "-5", k400Digits,
                                  "十二",  "1e308", "-",    ".",   "+7", "0.000000000000000000001",
                                  "１２"};
    const int inputs[] = {kBuyPrice, kQuantity, kRate, kSellPrice};
    for (int mode = 0; mode < 2; ++mode)
        for (int market = 0; market < kMarketCount; ++market)
            for (int input : inputs)
                for (const std::string& text : pasted) {
                    Fields f = Inputs("10", "1000", "0.3", "11");
                    f[input] = text;
                    WorkOut(mode, market, f);
                    for (int i : {kSellPrice, kBuyCost, kSellCost, kTotalCost, kProfit}) {
                        if (i == input) continue;
                        const std::string& out = f[i];
                        SCOPED_TRACE("mode " + std::to_string(mode) + " market " + std::to_string(market) +
                                     " field " + std::to_string(input) + " = \"" + text + "\" -> field " +
                                     std::to_string(i) + " = \"" + out + "\"");
                        EXPECT_EQ(out.find_first_not_of("-0123456789."), std::string::npos);
                        EXPECT_FALSE(out.empty());
                    }
                }
}

TEST(StockWorkOut, MessagesOfTheOutcomes) {
    EXPECT_EQ(kMissingBuyPriceMessage, "请填写：股票买入价格");
    EXPECT_EQ(kTooFewSharesMessage, "股票买入少于100股！");
    EXPECT_EQ(kDivisionByZeroMessage, "请正确输入“股票买入数量”！");
}

TEST(StockSchedules, CurrencyFollowsTheMarket) {
    EXPECT_EQ(CurrencyCaption(kShanghaiA), "元");
    EXPECT_EQ(CurrencyCaption(kShanghaiB), "美元");
    EXPECT_EQ(CurrencyCaption(kShenzhenA), "元");
    EXPECT_EQ(CurrencyCaption(kShenzhenB), "港元");
    EXPECT_EQ(CurrencyCaption(-1), "");
    EXPECT_EQ(CurrencyCaption(4), "");
}

}  // namespace
