// The amount in capital numerals: the zero rules of bills and vouchers, 整,
// and the refusals.
#include "panels/ledgpane/capital_amount.h"

#include <gtest/gtest.h>

namespace tallora::ledgpane {
namespace {

struct CapitalCase {
    const char* name;
    const char* amount;
    bool zhengAfterJiao;
    const char* expected;
};

void PrintTo(const CapitalCase& c, std::ostream* os) { *os << c.name; }

class CapitalAmountTable : public ::testing::TestWithParam<CapitalCase> {};

TEST_P(CapitalAmountTable, WritesTheAmount) {
    const CapitalCase& c = GetParam();
    const CapitalResult r = CapitalAmount(c.amount, {c.zhengAfterJiao});
    ASSERT_TRUE(r.ok()) << r.text;
    EXPECT_EQ(r.text, c.expected);
}

const CapitalCase kCapitalCases[] = {
    {"OneHundredMillion", "100000000", false, "壹亿元整"},
    {"ZeroRunAcrossWan", "1000010", false, "壹佰万零壹拾元整"},
    {"HalfYuanWithoutZheng", "0.5", false, "伍角"},
    {"HalfYuanWithZheng", "0.5", true, "伍角整"},
    {"FiveFen", "0.05", false, "伍分"},
    {"FenNeverTakesZheng", "0.05", true, "伍分"},
    {"ZeroJiaoBeforeFen", "16409.02", false, "壹万陆仟肆佰零玖元零贰分"},
    {"ZeroJiaoAfterBai", "325.04", false, "叁佰贰拾伍元零肆分"},
    {"TenIsYiShi", "10", false, "壹拾元整"},
    {"TenThousandsGroup", "110000", false, "壹拾壹万元整"},
    {"ZeroWanGroupSkipped", "100000001", false, "壹亿零壹元整"},
    {"ZeroRunInsideWanGroup", "101000000", false, "壹亿零壹佰万元整"},
    {"ZeroRunThroughYuanToJiao", "1680.32", false, "壹仟陆佰捌拾元零叁角贰分"},
    {"ZeroRunThroughYuanToFen", "100.05", false, "壹佰元零伍分"},
    {"JiaoAndFen", "0.55", false, "伍角伍分"},
    {"YuanAndJiao", "12.30", true, "壹拾贰元叁角整"},
    {"YuanEndsWithZheng", "7.00", true, "柒元整"},
    {"Zero", "0", false, "零元整"},
    {"NegativeZeroIsZero", "-0.00", false, "零元整"},
    {"LeadingZerosIgnored", "000123", false, "壹佰贰拾叁元整"},
    {"TrailingZerosBelowFen", "5.1000", false, "伍元壹角"},
    {"Largest", "999999999999.99", false, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    {"EveryPlace", "120034005006.78", false, "壹仟贰佰亿零叁仟肆佰万零伍仟零陆元柒角捌分"},
    {"PointWithoutWhole", ".5", false, "伍角"},
};

INSTANTIATE_TEST_SUITE_P(Rules, CapitalAmountTable, ::testing::ValuesIn(kCapitalCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    const char* amount;
    CapitalRefusal refusal;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CapitalRefusalTable : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CapitalRefusalTable, RefusesWithAReason) {
    const RefusalCase& c = GetParam();
    const CapitalResult r = CapitalAmount(c.amount);
    EXPECT_EQ(r.refusal, c.refusal);
    EXPECT_FALSE(r.text.empty());
    // A refusal never looks like an amount.
    EXPECT_EQ(r.text.find("元"), std::string::npos) << r.text;
}

const RefusalCase kRefusalCases[] = {
    {"Negative", "-0.01", CapitalRefusal::Negative},
    {"NegativeWhole", "-325", CapitalRefusal::Negative},
    {"BeyondQianYi", "1000000000000", CapitalRefusal::TooLarge},
    {"BeyondQianYiWithFen", "1000000000000.01", CapitalRefusal::TooLarge},
    {"BelowFen", "0.001", CapitalRefusal::BelowFen},
    {"Empty", "", CapitalRefusal::NotANumber},
    {"OnlySign", "-", CapitalRefusal::NotANumber},
    {"OnlyPoint", ".", CapitalRefusal::NotANumber},
    {"Letters", "12a", CapitalRefusal::NotANumber},
    {"TwoPoints", "1.2.3", CapitalRefusal::NotANumber},
    {"Grouping", "1,000", CapitalRefusal::NotANumber},
    {"ErrorDisplay", "E", CapitalRefusal::NotANumber},
};

INSTANTIATE_TEST_SUITE_P(Refusals, CapitalRefusalTable, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallora::ledgpane
