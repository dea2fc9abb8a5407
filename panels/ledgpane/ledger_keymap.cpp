#include "panels/ledgpane/ledger_keymap.h"

#include <map>

namespace tallora::ledgpane {
namespace {

KeyCommand Press(Key k) { return {KeyCommand::Press, k, 0}; }

// Keys without Ctrl (Shift is part of typing "+" or "*").
const std::map<int, Key>& Plain() {
    static const std::map<int, Key> kKeys = {
        {Qt::Key_0, Key::Digit0},
        {Qt::Key_1, Key::Digit1},
        {Qt::Key_2, Key::Digit2},
        {Qt::Key_3, Key::Digit3},
        {Qt::Key_4, Key::Digit4},
        {Qt::Key_5, Key::Digit5},
        {Qt::Key_6, Key::Digit6},
        {Qt::Key_7, Key::Digit7},
        {Qt::Key_8, Key::Digit8},
        {Qt::Key_9, Key::Digit9},
        {Qt::Key_Period, Key::Point},
        {Qt::Key_Plus, Key::Add},
        {Qt::Key_Minus, Key::Subtract},
        {Qt::Key_Asterisk, Key::Multiply},
        {Qt::Key_Slash, Key::Divide},
        {Qt::Key_Equal, Key::Equals},
        {Qt::Key_Return, Key::Equals},
        {Qt::Key_Enter, Key::Equals},
        {Qt::Key_Backspace, Key::Backspace},
        {Qt::Key_Delete, Key::ClearEntry},
        {Qt::Key_Escape, Key::ClearAll},
        {Qt::Key_D, Key::DoubleZero},
        {Qt::Key_G, Key::GrandTotal},
        {Qt::Key_T, Key::TaxPlus},
        {Qt::Key_M, Key::MarkUp},
        {Qt::Key_C, Key::Cost},
        {Qt::Key_S, Key::Sell},
        {Qt::Key_P, Key::Margin},
    };
    return kKeys;
}

}  // namespace

KeyCommand CommandFor(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Copy)) return {KeyCommand::Copy};
    if (event.matches(QKeySequence::Paste)) return {KeyCommand::Paste};
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (mods == Qt::ControlModifier) {
        // The decimal selector F/4/3/2/0/A and the rounding ↑ 5/4 ↓.
        switch (key) {
            case Qt::Key_F:
                return {KeyCommand::Decimals, Key::Equals, static_cast<int>(DecimalSetting::Floating)};
            case Qt::Key_4:
                return {KeyCommand::Decimals, Key::Equals, static_cast<int>(DecimalSetting::Four)};
            case Qt::Key_3:
                return {KeyCommand::Decimals, Key::Equals, static_cast<int>(DecimalSetting::Three)};
            case Qt::Key_2:
                return {KeyCommand::Decimals, Key::Equals, static_cast<int>(DecimalSetting::Two)};
            case Qt::Key_0:
                return {KeyCommand::Decimals, Key::Equals, static_cast<int>(DecimalSetting::Zero)};
            case Qt::Key_A:
                return {KeyCommand::Decimals, Key::Equals, static_cast<int>(DecimalSetting::AddMode)};
            case Qt::Key_U:
                return {KeyCommand::Rounding, Key::Equals, static_cast<int>(Rounding::Up)};
            case Qt::Key_5:
                return {KeyCommand::Rounding, Key::Equals, static_cast<int>(Rounding::HalfUp)};
            case Qt::Key_D:
                return {KeyCommand::Rounding, Key::Equals, static_cast<int>(Rounding::Down)};
            default:
                return {};
        }
    }
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return {};
    if (key == Qt::Key_T && mods == Qt::ShiftModifier) return Press(Key::TaxMinus);
    const auto it = Plain().find(key);
    if (it == Plain().end()) return {};
    return Press(it->second);
}

}  // namespace tallora::ledgpane
