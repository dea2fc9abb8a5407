// The standard calculator's engine, driven by key sequences against a
// recording display: keys in, display text (and expression line) out.
#include "numpane_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using tallora::numpane::Display;
using tallora::numpane::Engine;
using tallora::numpane::HistoryItem;
using tallora::numpane::Key;

class RecordingDisplay : public Display {
  public:
    void ShowResult(const std::string& text, bool isError) override {
        result = text;
        error = isError;
    }
    void ShowExpression(const std::string& text) override { expression = text; }
    void ShowMemory(bool hasMemory) override { memory = hasMemory; }
    void HistoryAdded(const HistoryItem& item) override {
        history.push_back(item.expression + " " + item.result);
        values.push_back(item.value);
    }

    std::string result = "(nothing shown)";
    std::string expression;
    bool error = false;
    bool memory = false;
    std::vector<std::string> history;
    std::vector<tallora::exact::Decimal> values;  // of the history lines
};

// Keys written as words separated by blanks: a run of digits and points
// types them one by one; the other words name one key each.
void Type(Engine& engine, const std::string& keys) {
    static const std::map<std::string, Key> kWords = {
        {"+", Key::Add},        {"-", Key::Subtract},        {"*", Key::Multiply},
        {"/", Key::Divide},     {"=", Key::Equals},          {"%", Key::Percent},
        {"sqrt", Key::Sqrt},    {"sqr", Key::Square},        {"inv", Key::Reciprocal},
        {"neg", Key::Negate},   {"CE", Key::ClearEntry},     {"C", Key::Clear},
        {"BS", Key::Backspace}, {"MC", Key::MemoryClear},    {"MR", Key::MemoryRecall},
        {"M+", Key::MemoryAdd}, {"M-", Key::MemorySubtract}, {"MS", Key::MemoryStore},
    };
    std::istringstream in(keys);
    std::string word;
    while (in >> word) {
        auto it = kWords.find(word);
        if (it != kWords.end()) {
            engine.Press(it->second);
            continue;
        }
        for (char c : word) {
            ASSERT_TRUE((c >= '0' && c <= '9') || c == '.') << "unknown key word " << word;
            engine.Press(c == '.' ? Key::Point : static_cast<Key>(c - '0'));
        }
    }
}

struct Row {
    const char* keys;
    const char* result;
    const char* expression;  // nullptr: not checked
};

void RunRows(const Row* rows, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const Row& r = rows[i];
        RecordingDisplay display;
        Engine engine(&display);
        Type(engine, r.keys);
        EXPECT_EQ(display.result, r.result) << "keys: " << r.keys;
        if (r.expression) {
            EXPECT_EQ(display.expression, r.expression) << "keys: " << r.keys;
        }
    }
}

TEST(NumpaneKeys, ChainedOperatorsApplyThePendingOne) {
    const Row rows[] = {
        {"12 + 7 =", "19", "12 + 7 ="},
        {"2 + 3 * 4 =", "20", "5 × 4 ="},
        {"2 + 3 +", "5", "5 +"},
        {"2 + 3 * 4", "4", "5 ×"},
        {"10 - 4 - 3 =", "3", "6 − 3 ="},
        {"7 / 2 =", "3.5", "7 ÷ 2 ="},
        {"2 + * 3 =", "6", "2 × 3 ="},         // a second operator replaces the first
        {"5 + =", "10", "5 + 5 ="},            // = without a second number uses the first
        {"2 + 3 = + 4 =", "9", "5 + 4 ="},     // the result carries on
        {"2 + 3 = 4 * 5 =", "20", "4 × 5 ="},  // a digit after = starts anew
        {"3 =", "3", "3 ="},
    };
    RunRows(rows, std::size(rows));
}

TEST(NumpaneKeys, RepeatedEqualsRepeatsTheLastOperation) {
    const Row rows[] = {
        {"2 + 3 = = =", "11", "8 + 3 ="},   {"10 - 2 = =", "6", "8 − 2 ="},
        {"2 * 3 = =", "18", "6 × 3 ="},     {"100 / 10 = =", "1", "10 ÷ 10 ="},
        {"2 + 3 = 10 =", "13", "10 + 3 ="},  // with a new first number
        {"2 + 3 = C =", "0", "0 ="},         // C forgets the last operation
    };
    RunRows(rows, std::size(rows));
}

TEST(NumpaneKeys, PercentInEachPosition) {
    const Row rows[] = {
        {"200 + 10 %", "20", "200 + 20"},         {"200 + 10 % =", "220", "200 + 20 ="},
        {"200 - 10 % =", "180", "200 − 20 ="},    {"200 * 10 % =", "20", "200 × 0.1 ="},
        {"200 / 10 % =", "2,000", "200 ÷ 0.1 ="}, {"50 %", "0.5", "0.5"},
        {"200 + %", "400", "200 + 400"},  // the first number stands in for Y
        {"80 + 12.5 % =", "90", "80 + 10 ="},
    };
    RunRows(rows, std::size(rows));
}

TEST(NumpaneKeys, Functions) {
    const Row rows[] = {
        {"16 sqrt", "4", "√(16)"},
        {"9 + 16 sqrt =", "13", "9 + √(16) ="},
        {"3 sqr sqr", "81", "sqr(sqr(3))"},
        {"4 inv", "0.25", "1/(4)"},
        {"5 neg", "-5", ""},  // while typing, ± changes the sign only
        {"5 neg neg", "5", ""},
        {"0 neg", "0", ""},
        {". neg 5", "-0.5", ""},
        {"2 + 3 = neg", "-5", "negate(5)"},
        {"2 sqrt", "1.414213562373095", "√(2)"},
        {"2 sqrt sqr", "2", "sqr(√(2))"},
        {"2 sqrt sqr - 2 =", "0", "2 − 2 ="},
        {"9 + sqrt =", "12", "9 + √(9) ="},  // applies to the first number shown
        {"16 sqrt =", "4", "√(16) ="},
    };
    RunRows(rows, std::size(rows));
}

TEST(NumpaneKeys, ExactDecimalCases) {
    const Row rows[] = {
        {"0.1 + 0.2 =", "0.3", nullptr},
        {"1 / 3 * 3 =", "1", nullptr},
        {"1 / 3 * 3 - 1 =", "0", nullptr},
        {"9999999999999999 + 1 =", "10,000,000,000,000,000", "9,999,999,999,999,999 + 1 ="},
        {"1.1 * 1.1 =", "1.21", nullptr},
        {"0.3 - 0.1 =", "0.2", nullptr},
        {"1 / 3 =", "0.3333333333333333", nullptr},
        {"2 / 3 =", "0.6666666666666667", nullptr},
        {"1 / 7 * 7 =", "1", nullptr},
        {"4.35 * 100 =", "435", nullptr},
    };
    RunRows(rows, std::size(rows));
}

TEST(NumpaneKeys, SixteenDigitDisplayAndRounding) {
    const Row rows[] = {
        {"1234567", "1,234,567", nullptr},
        {"12345678901234567", "1,234,567,890,123,456", nullptr},  // the 17th digit is refused
        {"0.12345678901234567", "0.1234567890123456", nullptr},
        {"1.50", "1.50", nullptr},  // typed zeros stay while typing
        {"1.50 +", "1.5", "1.5 +"},
        {"1.5.2", "1.52", nullptr},  // one point only
        {".", "0.", nullptr},
        {"000", "0", nullptr},
        {"99999999 * 99999999 =", "9,999,999,800,000,001", nullptr},
        {"999999999 * 999999999 =", "9.99999998e+17", nullptr},
        {"9999999999999999 * 9999999999999999 =", "9.999999999999998e+31", nullptr},
        {"1 / 30 =", "0.0333333333333333", nullptr},
        {"1 / 3000000 =", "3.333333333333333e-7", nullptr},
        {"1 / 10000000 =", "0.0000001", nullptr},
        {"2 / 3 * 1000000 =", "666,666.6666666667", nullptr},
        {"5 / 9 neg =", "-0.5555555555555556", nullptr},
    };
    RunRows(rows, std::size(rows));
}

TEST(NumpaneKeys, ClearingKeys) {
    const Row rows[] = {
        {"123 BS", "12", nullptr},        {"1 BS", "0", nullptr},
        {"1.5 BS BS", "1", nullptr},      {"5 neg BS", "0", nullptr},
        {"2 + 3 = BS", "5", ""},  // after = only the expression line goes
        {"2 + 3 BS 4 =", "6", "2 + 4 ="}, {"2 + 3 CE 4 =", "6", "2 + 4 ="},
        {"2 + 3 CE =", "2", "2 + 0 ="},   {"2 + 3 C", "0", ""},
        {"2 + 3 C 4 =", "4", "4 ="},
    };
    RunRows(rows, std::size(rows));
}

TEST(NumpaneKeys, ErrorsAndRecovery) {
    const Row rows[] = {
        {"1 / 0 =", "除数不能为零", "1 ÷ 0 ="},
        {"0 / 0 =", "除数不能为零", "0 ÷ 0 ="},
        {"1 / 0 +", "除数不能为零", "1 ÷ 0 +"},
        {"0 inv", "除数不能为零", "1/(0)"},
        {"4 neg sqrt", "无效输入", "√(-4)"},
        {"1 / 0 = 5", "5", ""},  // the next key clears the error
        {"1 / 0 = +", "0", ""},  // an operator only clears it
        {"1 / 0 = 7 + 2 =", "9", "7 + 2 ="},
        {"4 neg sqrt .", "0.", ""},
        {"9999999999999999 sqr sqr sqr sqr sqr sqr sqr sqr sqr sqr", "溢出", nullptr},
    };
    RunRows(rows, std::size(rows));
}

TEST(NumpaneKeys, Memory) {
    const Row rows[] = {
        {"5 MS C MR", "5", ""},
        {"5 M+ 3 M+ MR", "8", ""},
        {"5 M- MR", "-5", ""},
        {"0.1 M+ 0.2 M+ C MR", "0.3", ""},
        {"5 MS 3", "3", ""},  // MS ends the number
        {"7 MS C 2 + MR =", "9", "2 + 7 ="},
        {"4 MS 1 / 0 = MR", "4", ""},  // MR after an error recalls
        {"2 + 3 = MS 1 + MR =", "6", "1 + 5 ="},
        {"8 MS 2 + 3 = MR", "8", ""},  // after = recall starts anew
    };
    RunRows(rows, std::size(rows));

    RecordingDisplay display;
    Engine engine(&display);
    Type(engine, "5 MS");
    EXPECT_TRUE(display.memory);
    Type(engine, "MC C MR");
    EXPECT_FALSE(display.memory);
    EXPECT_EQ(display.result, "0");
}

TEST(NumpanePaste, EngineTakesThePastedNumberOrChangesNothing) {
    RecordingDisplay display;
    Engine engine(&display);
    Type(engine, "2 +");
    EXPECT_TRUE(engine.Paste("¥1,234.5"));
    EXPECT_EQ(display.result, "1,234.5");
    Type(engine, "BS =");  // a pasted plain number can be edited
    EXPECT_EQ(display.result, "1,236");

    Type(engine, "7 + 3");
    EXPECT_FALSE(engine.Paste("12 apples"));
    EXPECT_EQ(display.result, "3");
    EXPECT_EQ(display.expression, "7 +");
    // Exponents are refused like any other text, in either case.
    for (const char* exponent : {"1e3", "1E3"}) {
        EXPECT_FALSE(engine.Paste(exponent)) << exponent;
        EXPECT_EQ(display.result, "3") << exponent;
        EXPECT_EQ(display.expression, "7 +") << exponent;
    }
    Type(engine, "=");
    EXPECT_EQ(display.result, "10");

    Type(engine, "1 / 0 =");
    EXPECT_FALSE(engine.Paste("x"));
    EXPECT_TRUE(display.error);  // refused: even the error stays
    EXPECT_TRUE(engine.Paste("123456789012345678901234"));
    EXPECT_FALSE(display.error);
    EXPECT_EQ(display.result, "1.234567890123457e+23");
}

TEST(NumpaneCopy, ResultWithoutGrouping) {
    Engine engine;
    Type(engine, "1234567 + 1 =");
    EXPECT_EQ(engine.ResultText(), "1,234,568");
    EXPECT_EQ(engine.CopyText(), "1234568");
    Type(engine, "1234.5");
    EXPECT_EQ(engine.CopyText(), "1234.5");
    Type(engine, "C 1 / 3000000 =");
    EXPECT_EQ(engine.CopyText(), "3.333333333333333e-7");
    Type(engine, "1 / 0 =");
    EXPECT_EQ(engine.CopyText(), "");
}

TEST(NumpaneHistory, RecordsEachCalculationAndRecallsItsValue) {
    RecordingDisplay display;
    Engine engine(&display);
    Type(engine, "12 + 7 = 3 * 2 = = 1 / 0 =");
    // The failed division is not a calculation.
    EXPECT_EQ(display.history, (std::vector<std::string>{"12 + 7 = 19", "3 × 2 = 6", "6 × 2 = 12"}));
    ASSERT_EQ(display.values.size(), 3u);

    engine.Recall(display.values[0]);  // also clears the error
    EXPECT_FALSE(display.error);
    EXPECT_EQ(display.result, "19");
    Type(engine, "+ 1 =");
    EXPECT_EQ(display.result, "20");
}

}  // namespace
