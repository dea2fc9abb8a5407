// The standard calculator of the tab 普通计算, without any window: keys go
// in, the texts to show come out through a small display interface. Numbers
// are exact decimals (tallora_exact), never binary doubles.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/exact/exact_decimal.h"

namespace tallora::numpane {

// The calculator's keys; the panel's buttons are indexed by these values.
enum class Key {
    D0,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    D8,
    D9,
    Point,
    Add,
    Subtract,
    Multiply,
    Divide,
    Equals,
    Percent,
    Sqrt,
    Square,
    Reciprocal,
    Negate,
    ClearEntry,
    Clear,
    Backspace,
    MemoryClear,
    MemoryRecall,
    MemoryAdd,
    MemorySubtract,
    MemoryStore,
};
inline constexpr int kKeyCount = static_cast<int>(Key::MemoryStore) + 1;

inline constexpr int kMaxInputDigits = 16;

inline constexpr const char* kDivideByZeroText = "除数不能为零";
inline constexpr const char* kInvalidInputText = "无效输入";
inline constexpr const char* kOverflowText = "溢出";

// One finished calculation: the expression line ("12 + 7 =") and its result.
struct HistoryItem {
    std::string expression;
    std::string result;
    exact::Decimal value;
};

// What the engine shows. The panel implements it with its labels and list;
// tests implement it with a recorder.
class Display {
  public:
    virtual ~Display() = default;
    virtual void ShowResult(const std::string& text, bool isError) = 0;
    virtual void ShowExpression(const std::string& text) = 0;
    virtual void ShowMemory(bool hasMemory) = 0;
    // A calculation finished; the display keeps the history (the panel on disk).
    virtual void HistoryAdded(const HistoryItem& item) = 0;
};

class Engine {
  public:
    explicit Engine(Display* display = nullptr);
    void SetDisplay(Display* display);

    void Press(Key key);
    // Reads a pasted text (kPastedNumber: blanks around, "," or blank grouping,
    // a leading "¥" allowed; no exponent). Returns false and changes nothing when it is no number.
    bool Paste(std::string_view text);
    // The result as a plain number text without grouping; empty during an error.
    std::string CopyText() const;

    // Puts a number kept in the history on the display as the current number.
    void Recall(const exact::Decimal& value);

    std::string ResultText() const;
    const std::string& ExpressionText() const { return expression_; }
    bool HasMemory() const { return memory_.has_value(); }
    bool IsError() const { return !error_.empty(); }

  private:
    using Decimal = exact::Decimal;

    void Digit(char digit);
    void Point();
    void Binary(Key op);
    void Equals();
    void Percent();
    void Unary(Key fn);
    void ClearEntry();
    void ClearAll();
    void Backspace();
    void Memory(Key key);
    // A number that replaces the current one as the operand (MR, paste, history).
    void SetOperand(const Decimal& value, std::string entry);
    void StartNewIfEvaluated();
    void Fail(const std::string& message);
    void Refresh();

    std::string Format(const Decimal& value) const;
    std::string OperandText() const;
    std::string Prefix() const;

    Display* display_ = nullptr;

    Decimal current_;
    std::string entry_;  // the digits being typed, while editing_
    bool editing_ = false;
    bool operandReady_ = false;  // current_ is a fresh right operand for pending_
    std::optional<Key> pending_;
    Decimal left_;
    std::string functionText_;   // "√(16)" once a function was applied to the operand
    std::optional<Key> lastOp_;  // for repeated =
    Decimal lastOperand_;
    bool evaluated_ = false;  // = was the last key
    std::string expression_;
    std::string error_;
    std::optional<Decimal> memory_;
};

}  // namespace tallora::numpane
