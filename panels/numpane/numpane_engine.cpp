/*
 * Works like a pocket calculator: one number being shown, and at most one left operand with an
 * operator waiting for the right one. Press sends a key to its handler, which changes this state,
 * and then refreshes the display once. While a number is typed its text leads and the value is
 * parsed from it; otherwise the value is formatted for showing. Chains run strictly left to right,
 * and = remembers its operator and operand so that it can be repeated. A failed calculation leaves
 * an error text, which the next key, a valid paste or a recall clears.
 */
#include "numpane_engine.h"

#include <algorithm>

#include "common/number_reader.h"
#include "panels/kit/operator_sign.h"

namespace tallora::numpane {

namespace {

using exact::Decimal;

// The engine promises 32 significant digits; the number type carries 40.
// A sum keeps no digit below the 32nd of its larger operand, so that the
// guard digits of 1 ÷ 3 × 3 − 1 cancel to 0 instead of showing as 1e-40.
constexpr int kKeptDigits = 32;

// 1 ÷ 3 × 3 is 0.999… with 40 nines; minus 1 that leaves -1e-40. The larger operand has its
// leading digit at 10^0, so top is 0, the sum is rounded to 31 decimals and becomes 0. Zero
// operands return early, so the other number keeps its digits unrounded.
Decimal Sum(const Decimal& a, const Decimal& b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    const int top = std::max(a.AdjustedExponent(), b.AdjustedExponent());
    return (a + b).RoundToDecimals(kKeptDigits - 1 - top, exact::RoundingMode::HalfEven);
}

// Division by zero and overflow come out as exceptions; Binary and Equals catch them.
Decimal Apply(Key op, const Decimal& a, const Decimal& b) {
    switch (op) {
        case Key::Add:
            return Sum(a, b);
        case Key::Subtract:
            return Sum(a, -b);
        case Key::Multiply:
            return a * b;
        case Key::Divide:
            return a / b;
        default:
            return b;
    }
}

// A key without a sign gives an empty text, since a null pointer must not be added to a
// std::string.
const char* Symbol(Key op) {
    const char* sign = panelkit::OperatorSign(op);
    return sign ? sign : "";
}

// inner may itself be a wrapped text: 9, then √, then x² reads sqr(√(9)).
std::string Wrap(Key fn, const std::string& inner) {
    switch (fn) {
        case Key::Sqrt:
            return "√(" + inner + ")";
        case Key::Square:
            return "sqr(" + inner + ")";
        case Key::Reciprocal:
            return "1/(" + inner + ")";
        case Key::Negate:
            return "negate(" + inner + ")";
        default:
            return inner;
    }
}

// Digits typed so far, not counting a lone leading zero before the point.
int TypedDigits(const std::string& entry) {
    int n = 0;
    for (char c : entry)
        if (c >= '0' && c <= '9') ++n;
    // Skips the minus sign: -0.05 has three digits, and the zero before the point is taken off,
    // which leaves 2.
    const std::size_t start = (!entry.empty() && entry[0] == '-') ? 1 : 0;
    if (entry.compare(start, 2, "0.") == 0) --n;
    return n;
}

std::string Join(const std::string& prefix, const std::string& text) {
    return prefix.empty() ? text : prefix + " " + text;
}

}  // namespace

Engine::Engine(Display* display) : display_(display) {}

// A new display gets the current state at once; null just detaches the old one.
void Engine::SetDisplay(Display* display) {
    display_ = display;
    Refresh();
}

// Depends on the order of Key: D0 to D9 must have the values 0 to 9, as '0' + k makes the
// character, and Point must come right after them for the test below.
void Engine::Press(Key key) {
    const int k = static_cast<int>(key);
    if (IsError()) {
        // The next key after an error clears it; digits, the point and
        // memory recall then also do their own work.
        ClearAll();
        // After 5 ÷ 0 =, the key 7 shows 7, while + just goes back to 0. ClearAll keeps the
        // memory, so recall still has its number.
        const bool works =
            k <= static_cast<int>(Key::Point) || key == Key::MemoryRecall || key == Key::MemoryClear;
        if (!works) {
            Refresh();
            return;
        }
    }
    if (k <= static_cast<int>(Key::D9)) {
        Digit(static_cast<char>('0' + k));
    } else {
        switch (key) {
            case Key::Point:
                Point();
                break;
            case Key::Add:
            case Key::Subtract:
            case Key::Multiply:
            case Key::Divide:
                Binary(key);
                break;
            case Key::Equals:
                Equals();
                break;
            case Key::Percent:
                Percent();
                break;
            case Key::Sqrt:
            case Key::Square:
            case Key::Reciprocal:
            case Key::Negate:
                Unary(key);
                break;
            case Key::ClearEntry:
                ClearEntry();
                break;
            case Key::Clear:
                ClearAll();
                break;
            case Key::Backspace:
                Backspace();
                break;
            default:
                Memory(key);
                break;
        }
    }
    Refresh();
}

// The first key of a new number after = drops the finished line. lastOp_ stays: after 5 + 3 =,
// typing 2 and = gives 2 + 3 = 5.
void Engine::StartNewIfEvaluated() {
    if (!evaluated_) return;
    evaluated_ = false;
    pending_.reset();
    expression_.clear();
}

void Engine::Digit(char digit) {
    if (!editing_) {
        StartNewIfEvaluated();
        entry_.assign(1, '0');
        editing_ = true;
        operandReady_ = true;
        functionText_.clear();
        expression_ = Prefix();
    }
    // Further digits are dropped without an error.
    if (TypedDigits(entry_) >= kMaxInputDigits) return;
    // The first digit replaces the starting zero, so 0 then 7 gives 7, and repeated zeros stay a
    // single 0.
    if (entry_ == "0" || entry_ == "-0")
        entry_.back() = digit;
    else
        entry_ += digit;
    current_ = *Decimal::Parse(entry_);
}

// As the first key it begins with 0, giving 0. on the display. A second point is ignored, and
// current_ needs no update because a trailing point does not change the value.
void Engine::Point() {
    if (!editing_) Digit('0');
    if (entry_.find('.') == std::string::npos) entry_ += '.';
}

// 2 + 3 × first works out 5, then waits with 5 ×. An operator straight after another one takes
// neither branch and only replaces it. With nothing pending, the number shown, such as the result
// of =, becomes the left operand.
void Engine::Binary(Key op) {
    if (pending_ && operandReady_) {
        try {
            left_ = Apply(*pending_, left_, current_);
        } catch (const exact::ArithmeticError& e) {
            // Written before Fail, so the line that failed stays readable above the error text.
            expression_ = Join(Prefix(), OperandText()) + " " + Symbol(op);
            Fail(dynamic_cast<const exact::DivisionByZero*>(&e) ? kDivideByZeroText : kOverflowText);
            return;
        }
        current_ = left_;
    } else if (!pending_) {
        left_ = current_;
    }
    pending_ = op;
    operandReady_ = false;
    editing_ = false;
    evaluated_ = false;
    functionText_.clear();
    expression_ = Prefix();
}

void Engine::Equals() {
    Key op;
    Decimal left;
    Decimal operand;
    std::string text;
    if (pending_) {
        op = *pending_;
        left = left_;
        // Without a right operand the left one is used twice: 5 + = gives 10.
        operand = operandReady_ ? current_ : left_;
        text = Join(Prefix(), operandReady_ ? OperandText() : Format(operand)) + " =";
    } else if (lastOp_) {
        // Repeats the last step on the result: 2 + 3 = gives 5, and another = gives 5 + 3 = 8.
        op = *lastOp_;
        left = current_;
        operand = lastOperand_;
        text = OperandText() + " " + Symbol(op) + " " + Format(operand) + " =";
    } else {
        // Nothing to compute; a function applied to the number still makes a line.
        const bool worth = !functionText_.empty();
        expression_ = OperandText() + " =";
        if (worth && display_) display_->HistoryAdded({expression_, Format(current_), current_});
        pending_.reset();
        editing_ = false;
        functionText_.clear();
        evaluated_ = true;
        return;
    }
    expression_ = text;
    Decimal result;
    try {
        result = Apply(op, left, operand);
    } catch (const exact::ArithmeticError& e) {
        Fail(dynamic_cast<const exact::DivisionByZero*>(&e) ? kDivideByZeroText : kOverflowText);
        return;
    }
    // Remembered only after Apply has succeeded.
    lastOp_ = op;
    lastOperand_ = operand;
    current_ = result;
    pending_.reset();
    editing_ = false;
    operandReady_ = false;
    functionText_.clear();
    evaluated_ = true;
    if (display_) display_->HistoryAdded({expression_, Format(result), result});
}

void Engine::Percent() {
    // X + Y% = X + X·Y/100 and X − Y% likewise; X × Y% = X·Y/100 and
    // X ÷ Y% = X ÷ (Y/100); a lone Y% is Y/100. The % key turns Y into the
    // operand that = then applies.
    const Decimal y = (pending_ && !operandReady_) ? left_ : current_;
    // 200 + 10 % makes 0.1 here and 200 × 0.1 = 20 below, so the line reads 200 + 20 and = gives
    // 220. If % follows the operator directly, left_ stands in for the missing operand.
    Decimal value = y.ScaleByPowerOf10(-2);
    if (pending_ == Key::Add || pending_ == Key::Subtract) value = left_ * value;
    if (!pending_) StartNewIfEvaluated();
    current_ = value;
    editing_ = false;
    operandReady_ = true;
    functionText_ = Format(value);
    expression_ = Join(Prefix(), functionText_);
}

void Engine::Unary(Key fn) {
    // While typing, the sign is changed in the text, so more digits can follow. A plain 0 gets no
    // sign, but 0. does, so that -0.5 can be typed with the sign set early.
    if (fn == Key::Negate && editing_) {
        if (entry_[0] == '-')
            entry_.erase(0, 1);
        else if (!current_.IsZero() || entry_.find('.') != std::string::npos)
            entry_.insert(entry_.begin(), '-');
        current_ = *Decimal::Parse(entry_);
        return;
    }
    if (evaluated_) {
        evaluated_ = false;
        expression_.clear();
    }
    // Taken before functionText_ is overwritten, which is how functions nest. Right after an
    // operator current_ equals the left operand, so 5 + √ takes the root of 5 as the right
    // operand.
    const std::string inner = OperandText();
    const Decimal x = current_;
    functionText_ = Wrap(fn, inner);
    expression_ = Join(Prefix(), functionText_);
    editing_ = false;
    operandReady_ = true;
    try {
        switch (fn) {
            case Key::Sqrt:
                current_ = exact::Sqrt(x);
                break;
            case Key::Square:
                current_ = x * x;
                break;
            case Key::Reciprocal:
                current_ = Decimal(1) / x;
                break;
            default:
                current_ = -x;
                break;
        }
    } catch (const exact::DivisionByZero&) {
        // DivisionByZero is a kind of ArithmeticError, so its handler has to stand before the
        // general one.
        Fail(kDivideByZeroText);
    } catch (const exact::InvalidOperation&) {
        Fail(kInvalidInputText);
    } catch (const exact::ArithmeticError&) {
        Fail(kOverflowText);
    }
}

// The pending operator survives: 5 + 3 CE 2 = gives 7. The cleared 0 counts as an operand, so 5 +
// 3 CE = gives 5.
void Engine::ClearEntry() {
    if (evaluated_) {
        evaluated_ = false;
        expression_.clear();
    }
    current_ = Decimal();
    entry_.clear();
    editing_ = false;
    operandReady_ = true;
    functionText_.clear();
    expression_ = Prefix();
}

// memory_ is left alone. Without lastOp_, a following = has nothing to repeat.
void Engine::ClearAll() {
    current_ = Decimal();
    left_ = Decimal();
    entry_.clear();
    editing_ = false;
    operandReady_ = false;
    pending_.reset();
    functionText_.clear();
    lastOp_.reset();
    evaluated_ = false;
    expression_.clear();
    error_.clear();
}

// A result cannot be shortened; after = only the expression line goes. Parse has to accept
// whatever the cut leaves, such as 5. from 5.2, because its result is used unchecked.
void Engine::Backspace() {
    if (!editing_) {
        if (evaluated_) expression_.clear();
        return;
    }
    entry_.pop_back();
    if (entry_.empty() || entry_ == "-" || entry_ == "-0") entry_.assign(1, '0');
    current_ = *Decimal::Parse(entry_);
}

void Engine::Memory(Key key) {
    try {
        switch (key) {
            case Key::MemoryClear:
                memory_.reset();
                return;
            case Key::MemoryRecall:
                // The empty text marks the recalled number as not typed, so the next digit starts
                // a new one.
                if (memory_) SetOperand(*memory_, "");
                return;
            case Key::MemoryStore:
                memory_ = current_;
                break;
            case Key::MemoryAdd:
                // An empty memory counts as 0, so the first M+ stores the number itself.
                memory_ = Sum(memory_.value_or(Decimal()), current_);
                break;
            case Key::MemorySubtract:
                memory_ = Sum(memory_.value_or(Decimal()), -current_);
                break;
            default:
                return;
        }
    } catch (const exact::ArithmeticError&) {
        Fail(kOverflowText);
        return;
    }
    // The number stays, but the next digit starts a new one.
    editing_ = false;
}

// Puts a number in as if it had just been entered: after 5 + it becomes the right operand. A
// non-empty entry lets typing and Backspace go on from it.
void Engine::SetOperand(const Decimal& value, std::string entry) {
    StartNewIfEvaluated();
    current_ = value;
    entry_ = std::move(entry);
    editing_ = !entry_.empty();
    operandReady_ = true;
    functionText_.clear();
    expression_ = Prefix();
}

bool Engine::Paste(std::string_view text) {
    // Parsed before an error is cleared, so a refused text leaves the error standing.
    const std::optional<Decimal> value = Decimal::Parse(text, kPastedNumber);
    if (!value) return false;
    if (IsError()) ClearAll();
    // A plain number that could have been typed stays editable.
    std::string entry = value->ToString();
    // A longer number, or one with an exponent, keeps its full value but cannot be edited digit by
    // digit.
    const bool typeable = entry.find('e') == std::string::npos && TypedDigits(entry) <= kMaxInputDigits;
    SetOperand(*value, typeable ? entry : "");
    Refresh();
    return true;
}

std::string Engine::CopyText() const {
    if (IsError()) return "";
    if (editing_) return entry_;
    exact::SignificantFormat f;
    f.exactWholeDigits = 20;
    return exact::FormatSignificant(current_, f);
}

void Engine::Recall(const Decimal& value) {
    if (IsError()) ClearAll();
    SetOperand(value, "");
    Refresh();
}

// The other state is left as it was; ClearAll resets it before the next key does its work.
void Engine::Fail(const std::string& message) {
    error_ = message;
    editing_ = false;
}

std::string Engine::Format(const Decimal& value) const {
    exact::SignificantFormat f;
    f.grouping = true;
    f.exactWholeDigits = 20;  // 9999999999999999 + 1 shows 10,000,000,000,000,000
    return exact::FormatSignificant(value, f);
}

std::string Engine::OperandText() const { return functionText_.empty() ? Format(current_) : functionText_; }

std::string Engine::Prefix() const {
    if (!pending_) return "";
    return Format(left_) + " " + Symbol(*pending_);
}

// Typed text is grouped but not reformatted, so 5. or 0.00 shows just as entered.
std::string Engine::ResultText() const {
    if (IsError()) return error_;
    if (editing_) return exact::GroupDigits(entry_);
    return Format(current_);
}

void Engine::Refresh() {
    if (!display_) return;
    display_->ShowResult(ResultText(), IsError());
    display_->ShowExpression(expression_);
    display_->ShowMemory(HasMemory());
}

}  // namespace tallora::numpane
