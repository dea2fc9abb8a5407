// A fake display and a key-script runner for the accounting engine's tests.
// A script is keys separated by blanks: numbers are typed digit by digit, and
// + - * / = MU T+ T- COST SELL MGN GT AC CE BS 00 are the keys.
#pragma once

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "panels/ledgpane/ledger_engine.h"

namespace tallora::ledgpane::testing {

class FakeDisplay : public LedgerDisplay {
  public:
    void ShowScreen(const Screen& s) override { screen = s; }
    void ShowTape(const std::vector<TapeLine>& t) override {
        tape = t;
        ++tapeShown;
    }
    Screen screen;
    std::vector<TapeLine> tape;
    int tapeShown = 0;
};

inline void RunScript(LedgerEngine& e, const std::string& script) {
    static const std::map<std::string, Key> kKeys = {
        {"+", Key::Add},       {"-", Key::Subtract},    {"*", Key::Multiply},   {"/", Key::Divide},
        {"=", Key::Equals},    {"MU", Key::MarkUp},     {"T+", Key::TaxPlus},   {"T-", Key::TaxMinus},
        {"COST", Key::Cost},   {"SELL", Key::Sell},     {"MGN", Key::Margin},   {"GT", Key::GrandTotal},
        {"AC", Key::ClearAll}, {"CE", Key::ClearEntry}, {"BS", Key::Backspace}, {"00", Key::DoubleZero},
    };
    std::istringstream in(script);
    std::string token;
    while (in >> token) {
        if (const auto it = kKeys.find(token); it != kKeys.end()) {
            e.Press(it->second);
            continue;
        }
        for (char c : token) {
            if (c == '.')
                e.Press(Key::Point);
            else if (c >= '0' && c <= '9')
                e.Press(static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0')));
            else
                throw std::invalid_argument("bad key script token: " + token);
        }
    }
}

struct Rig {
    explicit Rig(DecimalSetting d = DecimalSetting::Floating, Rounding r = Rounding::HalfUp,
                 const char* taxRate = "13") {
        engine.SetDecimals(d);
        engine.SetRounding(r);
        engine.SetTaxRate(taxRate);
    }
    Rig& Run(const std::string& script) {
        RunScript(engine, script);
        return *this;
    }
    const std::string& Number() const { return display.screen.plainNumber; }
    FakeDisplay display;
    LedgerEngine engine{display};
};

}  // namespace tallora::ledgpane::testing
