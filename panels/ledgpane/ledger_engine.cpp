#include "panels/ledgpane/ledger_engine.h"

#include <algorithm>

#include "common/number_reader.h"

namespace tallora::ledgpane {
namespace {

bool IsDigitKey(Key k) { return k >= Key::Digit0 && k <= Key::Digit9; }

int DigitCount(const std::string& typed) {
    int n = 0;
    for (char c : typed)
        if (c != '.') ++n;
    // The 0 before the point of "0.5" is not a digit of the number.
    if (typed.starts_with("0.")) --n;
    return n;
}

// Add mode: a whole number typed for adding is read in hundredths ("240" -> "2.40").
std::string Hundredths(const std::string& whole) {
    std::string digits = std::string(whole.size() < 3 ? 3 - whole.size() : 0, '0') + whole;
    std::string out = digits.substr(0, digits.size() - 2);
    while (out.size() > 1 && out.front() == '0') out.erase(0, 1);
    return out + "." + digits.substr(digits.size() - 2);
}

}  // namespace

std::string TidyTypedNumber(std::string_view text) {
    // Only what the keys can type: digits and one point, no sign, nothing around.
    static constexpr NumberSyntax kTyped{Blanks::None, false, false, false, false};
    const std::optional<NumberText> n = ReadNumber(text, kTyped);
    if (!n) return "";
    std::string whole = n->whole.substr(std::min(n->whole.find_first_not_of('0'), n->whole.size()));
    if (whole.empty()) whole = std::string(1, '0');
    const std::size_t digits = (whole == "0" ? 0 : whole.size()) + n->fraction.size();
    if (digits > static_cast<std::size_t>(kDisplayDigits)) return "";
    return n->fraction.empty() ? whole : whole + "." + n->fraction;
}

LedgerEngine::LedgerEngine(LedgerDisplay& display) : display_(display) { ShowScreen(); }

void LedgerEngine::Press(Key key) {
    if (IsDigitKey(key) || key == Key::DoubleZero || key == Key::Point || key == Key::Backspace ||
        key == Key::ClearEntry || key == Key::GrandTotal) {
        if (machine_.error.empty()) Type(key);
    } else {
        Operate(key);
    }
    ShowScreen();
}

void LedgerEngine::Type(Key key) {
    if (recalled_ && key != Key::GrandTotal) {
        // A recalled grand total is replaced by what is typed next.
        recalled_ = false;
        if (key == Key::Backspace) return;
    }
    switch (key) {
        case Key::ClearEntry:
            typed_.clear();
            return;
        case Key::GrandTotal:
            typed_.clear();
            recalled_ = true;
            return;
        case Key::Backspace:
            // Deleting the last digit leaves 0 being typed, as on a desk calculator.
            if (!typed_.empty()) {
                typed_.pop_back();
                if (typed_.empty()) typed_ = std::string(1, '0');
            }
            return;
        case Key::Point:
            if (typed_.find('.') == std::string::npos) typed_ = typed_.empty() ? "0." : typed_ + ".";
            return;
        case Key::DoubleZero:
            Type(Key::Digit0);
            Type(Key::Digit0);
            return;
        default:
            break;
    }
    const char digit = static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Digit0)));
    if (typed_ == "0") {
        typed_ = std::string(1, digit);
    } else if (DigitCount(typed_) < kDisplayDigits) {
        typed_ += digit;
    }
}

bool LedgerEngine::Paste(std::string_view text) {
    if (!machine_.error.empty()) return false;
    // The same paste syntax as the standard calculator's.
    const std::optional<Decimal> value = Decimal::Parse(text, kPastedNumber);
    if (!value || value->IsNegative()) return false;
    const std::string tidy = TidyTypedNumber(value->ToString());
    if (tidy.empty()) return false;
    typed_ = tidy;
    recalled_ = false;
    ShowScreen();
    return true;
}

Operand LedgerEngine::TakeOperand(Key key) const {
    if (recalled_) return {Operand::Source::GrandTotal, {}, {}};
    if (typed_.empty()) return {};
    std::string text = TidyTypedNumber(typed_);
    if (settings_.decimals == DecimalSetting::AddMode && typed_.find('.') == std::string::npos &&
        IsAddend(machine_, key))
        text = Hundredths(text);
    return {Operand::Source::Typed, text, *Decimal::Parse(text)};
}

void LedgerEngine::Operate(Key key) {
    const Operand operand = TakeOperand(key);
    const bool makesStep = MakesStep(machine_, key, operand.source != Operand::Source::None);
    if (key == Key::ClearAll) {
        typed_.clear();
        recalled_ = false;
    }
    if (!makesStep) return;
    steps_.push_back({key, operand, settings_});
    Apply(machine_, steps_.back(), static_cast<int>(steps_.size()) - 1, tape_);
    typed_.clear();
    recalled_ = false;
    display_.ShowTape(tape_);
}

void LedgerEngine::SetDecimals(DecimalSetting decimals) {
    settings_.decimals = decimals;
    ShowScreen();
}

void LedgerEngine::SetRounding(Rounding rounding) {
    settings_.rounding = rounding;
    ShowScreen();
}

bool LedgerEngine::SetTaxRate(std::string_view percent) {
    const std::string tidy = TidyTypedNumber(percent);
    if (tidy.empty()) return false;
    const Decimal rate = *Decimal::Parse(tidy);
    if (rate > Decimal(100)) return false;
    settings_.taxRate = rate;
    ShowScreen();
    return true;
}

void LedgerEngine::SetZhengAfterJiao(bool on) {
    capital_.zhengAfterJiao = on;
    ShowScreen();
}

bool LedgerEngine::Correct(int step, std::string_view number) {
    if (step < 0 || step >= static_cast<int>(steps_.size())) return false;
    Operand& operand = steps_[static_cast<std::size_t>(step)].operand;
    if (operand.source != Operand::Source::Typed) return false;
    const std::string tidy = TidyTypedNumber(number);
    if (tidy.empty()) return false;
    operand.text = tidy;
    operand.value = *Decimal::Parse(tidy);
    Replay();
    return true;
}

void LedgerEngine::Restore(std::vector<Step> steps) {
    steps_ = std::move(steps);
    typed_.clear();
    recalled_ = false;
    Replay();
}

void LedgerEngine::ClearTape() {
    steps_.clear();
    typed_.clear();
    recalled_ = false;
    Replay();
}

void LedgerEngine::Replay() {
    machine_ = Machine{};
    tape_.clear();
    for (std::size_t i = 0; i < steps_.size(); ++i) Apply(machine_, steps_[i], static_cast<int>(i), tape_);
    display_.ShowTape(tape_);
    ShowScreen();
}

void LedgerEngine::ShowScreen() {
    Screen s;
    s.error = machine_.error;
    Decimal value;
    bool hasValue = s.error.empty();
    if (!hasValue) {
        s.number = std::string(1, 'E');
    } else if (recalled_) {
        value = machine_.gt;
        s.plainNumber = Text(value, settings_);
    } else if (!typed_.empty()) {
        value = *Decimal::Parse(TidyTypedNumber(typed_));
        s.plainNumber = typed_;
        s.entering = true;
    } else {
        value = machine_.shown;
        s.plainNumber = machine_.shownText;
    }
    if (hasValue) s.number = exact::GroupDigits(s.plainNumber);
    if (machine_.pending) s.pendingKey = KeyCaption(*machine_.pending);
    s.grandTotal = Text(machine_.gt, settings_);
    s.itemCount = machine_.count;
    if (machine_.cost) s.cost = Text(*machine_.cost, settings_);
    if (machine_.sell) s.sell = Text(*machine_.sell, settings_);
    if (machine_.margin) s.margin = Text(*machine_.margin, settings_);
    // Amounts are written to 分, rounded 5/4 as money is. A margin is a
    // percentage: written in capitals it would read as yuan.
    if (hasValue && !recalled_ && typed_.empty() && machine_.shownPercent)
        s.capital = CapitalRefused(CapitalRefusal::NotAmount);
    else
        s.capital =
            hasValue
                ? CapitalAmount(exact::FormatFixed(value, {2, exact::RoundingMode::HalfUp, false}), capital_)
                : CapitalAmount("", capital_);
    screen_ = s;
    display_.ShowScreen(screen_);
}

}  // namespace tallora::ledgpane
