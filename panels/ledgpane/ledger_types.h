// The vocabulary of the accounting calculator: its keys, its settings, the
// lines of its tape and what its display shows. Plain C++, no Qt.
#pragma once

#include <string>
#include <vector>

#include "common/exact/exact_decimal.h"
#include "panels/ledgpane/capital_amount.h"

namespace tallora::ledgpane {

using exact::Decimal;

enum class Key {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    DoubleZero,
    Point,
    Backspace,
    ClearEntry,  // CE: forgets the number being typed
    ClearAll,    // AC: ends everything but the tape, GT included
    Add,
    Subtract,
    Multiply,
    Divide,
    MarkUp,
    Equals,
    TaxPlus,
    TaxMinus,
    Cost,
    Sell,
    Margin,
    GrandTotal,  // GT: recalls the grand total as the next number
};

// The decimal selector: F floats (as many decimals as the 12 digits hold),
// 4/3/2/0 fixed decimals, A is add mode (2 decimals, and a number added or
// subtracted without its own point is taken in hundredths: 240 enters 2.40).
enum class DecimalSetting { Floating, Four, Three, Two, Zero, AddMode };

// The rounding selector: up (away from zero), 5/4 (halves away from zero),
// down (cut toward zero).
enum class Rounding { Up, HalfUp, Down };

struct Settings {
    DecimalSetting decimals = DecimalSetting::Floating;
    Rounding rounding = Rounding::HalfUp;
    Decimal taxRate = 13;  // percent
};

// Digits a number may have, as on a 12-digit desk calculator; a result with
// more whole digits is an overflow.
inline constexpr int kDisplayDigits = 12;

// One line of the tape.
struct TapeLine {
    int step = -1;          // the recorded step the line belongs to
    bool editable = false;  // carries a typed number that can be corrected
    std::string value;      // the number the key worked on ("" when none)
    std::string key;        // the key's caption
    std::string result;     // the running result after the key ("" when none)
    std::string note;       // tax amount, item count, error, ...
    bool percent = false;   // value and result are a margin in percent, not an amount
};

// What the display shows after every key.
struct Screen {
    std::string number;              // main display, grouped ("1,234.50", "E" on an error)
    std::string plainNumber;         // the same number without grouping ("" on an error)
    bool entering = false;           // the number is being typed
    std::string error;               // why the machine stopped ("" when it runs)
    std::string pendingKey;          // caption of the operation waiting for its number
    std::string grandTotal;          // GT, formatted with the current decimals
    int itemCount = 0;               // numbers added or subtracted in this calculation
    std::string cost, sell, margin;  // stored cost/sell/margin values ("" when none)
    CapitalResult capital;           // the displayed amount in capital numerals, rounded to 分
                                     // (refused for a margin, which is no amount)
};

// The display the engine writes to; the panel's widgets, or a fake in tests.
class LedgerDisplay {
  public:
    virtual ~LedgerDisplay() = default;
    virtual void ShowScreen(const Screen& screen) = 0;
    // Called only when the tape changed.
    virtual void ShowTape(const std::vector<TapeLine>& tape) = 0;
};

// The caption of a key as the buttons and the tape write it.
std::string KeyCaption(Key key);

}  // namespace tallora::ledgpane
