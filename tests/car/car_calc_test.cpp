// The car computation on a plain array of 21 texts, as the page's 计算 runs it.
#include "pages/car/car_calc.h"

#include <gtest/gtest.h>

#include <map>

using namespace tallora::car;

namespace {

// The texts the page shows after start: the defaults, the total "0".
Texts StartTexts() {
    Texts t;
    t[kTotal] = "0";
    for (int i = kFirstItem; i <= kLastItem; ++i) t[i] = DefaultText(i);
    return t;
}

Texts With(const std::map<int, std::string>& changes) {
    Texts t = StartTexts();
    for (const auto& [i, text] : changes) t[i] = text;
    return t;
}

std::string Digits(char first, size_t count) { return first + std::string(count - 1, '0'); }

bool HasNonFinite(const Texts& t) {
    for (const std::string& s : t)
        if (s.find("inf") != std::string::npos || s.find("nan") != std::string::npos) return true;
    return false;
}

// ---- Worked examples: derived items and the total.

struct Computed {
    const char* name;
    std::map<int, std::string> input;
    const char* surcharge;  // field 2
    const char* loss;       // field 4
    const char* waiver;     // field 5
    const char* total;      // field 0
};
void PrintTo(const Computed& c, std::ostream* os) { *os << c.name; }

class CarComputes : public ::testing::TestWithParam<Computed> {};

TEST_P(CarComputes, WritesDerivedItemsAndTotal) {
    const Computed& c = GetParam();
    Texts t = With(c.input);
    const Outcome out = WorkOut(t);
    EXPECT_TRUE(out.done());
    EXPECT_EQ(t[kSurcharge], c.surcharge);
    EXPECT_EQ(t[kVehicleLoss], c.loss);
    EXPECT_EQ(t[kExcessWaiver], c.waiver);
    EXPECT_EQ(t[kTotal], c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CarComputes,
    ::testing::Values(Computed{"AllDefaults", {}, "8547.01", "1075", "501", "114643.01"},
                      Computed{"Price200000", {{kPrice, "200000"}}, "17094.02", "1975", "681", "224270.02"},
                      // 50万元限额 for 第三者责任险 writes 1925 into field 3 before 计算.
                      Computed{"Price150000Limit500k",
                               {{kPrice, "150000"}, {kThirdParty, "1925"}},
                               "12820.51",
                               "1525",
                               "690",
                               "170050.51"},
                      // Blanks around a number are allowed; the number counts.
                      Computed{"BlanksAroundAnItem", {{8, " 100 "}}, "8547.01", "1075", "501", "114743.01"},
                      // The total 114644.125 goes to the even hundredth (away from zero would give .13).
                      // Derived items just below 1E+15 still read back; the total may be larger.
                      Computed{"PriceOf1E16",
                               {{kPrice, "10000000000000000"}},
                               "854700854700855",
                               "90000000000175",
                               "18000000000321",
                               "1.09627008547059E+16"},
                      Computed{"ExactHalfCentToEven", {{8, "1.115"}}, "8547.01", "1075", "501", "114644.12"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Limit lists: fixed premium tables.

TEST(CarLimits, PremiumTablesByLimit) {
    struct Row {
        Limit limit;
        int field;
        std::array<const char*, kLimitCount> premiums;
    };
    const Row rows[] = {{Limit::ThirdParty, 3, {"1150", "1430", "1650", "1925", "2035"}},
                        {Limit::Theft, 6, {"325", "650", "1300", "3250", "6500"}},
                        {Limit::Glass, 7, {"60", "120", "240", "600", "1200"}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        EXPECT_EQ(LimitField(r.limit), r.field);
        for (int s = 0; s < kLimitCount; ++s) EXPECT_EQ(LimitPremiumText(r.limit, s), r.premiums[s]) << s;
        EXPECT_EQ(LimitPremiumText(r.limit, -1), std::nullopt);  // no selection: nothing changes
        EXPECT_EQ(LimitPremiumText(r.limit, kLimitCount), std::nullopt);
    }
}

TEST(CarLimits, DefaultLimitGivesTheDefaultPremiums) {
    for (Limit l : {Limit::ThirdParty, Limit::Theft, Limit::Glass})
        EXPECT_EQ(LimitPremiumText(l, kDefaultLimit), DefaultText(LimitField(l)));
}

// ---- Items not filled in: the first one is named, nothing is written.

struct Unfilled {
    const char* name;
    std::map<int, std::string> input;
    const char* message;
};
void PrintTo(const Unfilled& c, std::ostream* os) { *os << c.name; }

class CarUnfilled : public ::testing::TestWithParam<Unfilled> {};

TEST_P(CarUnfilled, NamesTheFirstAndWritesNothing) {
    const Unfilled& c = GetParam();
    Texts t = With(c.input);
    const Texts before = t;
    const Outcome out = WorkOut(t);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.field, c.input.begin()->first);  // the first unfilled item
    EXPECT_TRUE(out.results.empty());
    EXPECT_EQ(t, before);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CarUnfilled,
    ::testing::Values(Unfilled{"PriceEmpty", {{1, ""}}, "请填写：“车辆购置价格”"},
                      Unfilled{"Item8Empty", {{8, ""}}, "请填写：“其它保险费用”"},
                      Unfilled{"Items8And13EmptyFirstOnly", {{8, ""}, {13, ""}}, "请填写：“其它保险费用”"},
                      Unfilled{"LastItemEmpty", {{20, ""}}, "请填写：“其它费用”"},
                      Unfilled{"LonePoint", {{12, "."}}, "请填写：“照相费”"},
                      Unfilled{"PastedGrouping", {{1, "100,000"}}, "请填写：“车辆购置价格”"},
                      Unfilled{"PastedCurrency", {{9, "¥120"}}, "请填写：“养路费”"},
                      Unfilled{"PastedExponent", {{10, "1e3"}}, "请填写：“车船使用费”"},
                      Unfilled{"PastedLetters", {{14, "130abc"}}, "请填写：“灭火器”"},
                      Unfilled{"BlankInside", {{15, "2 50"}}, "请填写：“牌照费用”"},
                      // A read-only derived item is checked as well.
                      Unfilled{"DerivedItemNotNumeric", {{5, "x"}}, "请填写：“不计责任免赔险”"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Numbers beyond the double range: the overflow message; fields written
// before the failure keep their new texts, the others their old ones.

struct Overflowing {
    const char* name;
    std::map<int, std::string> input;
    bool derivedWritten;  // fields 2, 4 and 5 were written before the failure
};
void PrintTo(const Overflowing& c, std::ostream* os) { *os << c.name; }

class CarOverflow : public ::testing::TestWithParam<Overflowing> {};

TEST_P(CarOverflow, ShowsTheMessageAndKeepsWhatWasWritten) {
    const Overflowing& c = GetParam();
    Texts t = With(c.input);
    const Texts before = t;
    const Outcome out = WorkOut(t);
    EXPECT_EQ(out.message, kOverflowMessage);
    EXPECT_EQ(out.results, tallora::ChangedTexts(before, t));
    EXPECT_EQ(t[kTotal], "0");
    if (c.derivedWritten) {
        EXPECT_EQ(t[kSurcharge], "8547.01");
        EXPECT_EQ(t[kExcessWaiver], "501");
    } else {
        EXPECT_EQ(t[kSurcharge], "8547");
        EXPECT_EQ(t[kVehicleLoss], "1075");
    }
    EXPECT_FALSE(HasNonFinite(t));
}

INSTANTIATE_TEST_SUITE_P(
    Huge, CarOverflow,
    ::testing::Values(Overflowing{"PriceOf400Digits", {{kPrice, Digits('1', 400)}}, false},
                      Overflowing{"PriceOfMaxFieldLength", {{kPrice, Digits('9', 32767)}}, false},
                      // 1.17E+16 ÷ 11.7 = 1E+15: a surcharge whose text would not read back.
                      Overflowing{"SurchargeOf1E15", {{kPrice, "11700000000000000"}}, false},
                      Overflowing{"LastItemOf400Digits", {{20, Digits('1', 400)}}, true},
                      // Each finite, their sum beyond the double range.
                      Overflowing{"SumBeyondRange", {{8, Digits('9', 308)}, {20, Digits('9', 308)}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CarTables, ItemNamesAndDefaultTexts) {
    EXPECT_EQ(Car_ItemNames[1], "车辆购置价格");
    EXPECT_EQ(Car_ItemNames[20], "其它费用");
    EXPECT_EQ(DefaultText(1), "100000");
    EXPECT_EQ(DefaultText(8), "0");
    EXPECT_EQ(UnfilledMessage(19), "请填写：“交强险”");
}

}  // namespace
