// The accounting calculator behind its display: takes key presses and
// settings, keeps the number being typed and the recorded steps, and tells
// the display what to show. Plain C++, no Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "panels/ledgpane/ledger_machine.h"
#include "panels/ledgpane/ledger_types.h"

namespace tallora::ledgpane {

class LedgerEngine {
  public:
    explicit LedgerEngine(LedgerDisplay& display);

    void Press(Key key);

    // Settings apply to the keys pressed from now on; the tape keeps what it printed.
    void SetDecimals(DecimalSetting decimals);
    void SetRounding(Rounding rounding);
    // A tax rate in percent, 0 to 100, digits and a point only. False leaves the rate.
    bool SetTaxRate(std::string_view percent);
    void SetZhengAfterJiao(bool on);

    // Check and correct: gives the typed number of a step a new value and
    // recomputes every step after it. False when the step has no typed number
    // or the text is not a number the keys could type.
    bool Correct(int step, std::string_view number);

    // Takes a pasted number as if it were typed (the forms the standard
    // calculator accepts, not negative, at most 12 digits). False changes nothing.
    bool Paste(std::string_view text);

    // Puts back the steps of an earlier run: the tape, GT, item count and
    // every step's settings come back as they were.
    void Restore(std::vector<Step> steps);

    // Empties the tape and starts afresh (GT included).
    void ClearTape();

    const Settings& settings() const { return settings_; }
    const std::vector<TapeLine>& tape() const { return tape_; }
    const Screen& screen() const { return screen_; }
    const std::vector<Step>& steps() const { return steps_; }

  private:
    void Type(Key key);
    void Operate(Key key);
    Operand TakeOperand(Key key) const;
    void Replay();
    void ShowScreen();

    LedgerDisplay& display_;
    Settings settings_;
    CapitalOptions capital_;
    std::string typed_;      // the number being typed, "" when none
    bool recalled_ = false;  // GT was pressed: the next key works on the grand total
    Machine machine_;
    std::vector<Step> steps_;
    std::vector<TapeLine> tape_;
    Screen screen_;
};

// Reads a number as the keys could type it: digits with at most one point,
// at most 12 digits without the leading zeros. Returns the tidy text
// ("007.50" -> "7.50", "12." -> "12") or "" when it is not such a number.
std::string TidyTypedNumber(std::string_view text);

}  // namespace tallora::ledgpane
