#include "numpane_keymap.h"

namespace tallora::numpane {

std::optional<Key> KeyForPress(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Shift is part of typing "+", "*" or "%" on the main keyboard; Ctrl
    // only goes with the memory keys; Alt and Meta are the window's.
    const Qt::KeyboardModifiers other = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (other == Qt::ControlModifier) {
        switch (qtKey) {
            case Qt::Key_L:
                return Key::MemoryClear;
            case Qt::Key_R:
                return Key::MemoryRecall;
            case Qt::Key_P:
                return Key::MemoryAdd;
            case Qt::Key_Q:
                return Key::MemorySubtract;
            case Qt::Key_M:
                return Key::MemoryStore;
            default:
                return std::nullopt;
        }
    }
    if (other != Qt::NoModifier) return std::nullopt;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<Key>(qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Period:
            return Key::Point;
        case Qt::Key_Comma:  // some keypads carry a decimal comma
            if (keypad) return Key::Point;
            return std::nullopt;
        case Qt::Key_Plus:
            return Key::Add;
        case Qt::Key_Minus:
            return Key::Subtract;
        case Qt::Key_Asterisk:
            return Key::Multiply;
        case Qt::Key_Slash:
            return Key::Divide;
        case Qt::Key_Equal:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Equals;
        case Qt::Key_Percent:
            return Key::Percent;
        case Qt::Key_At:
            return Key::Sqrt;
        case Qt::Key_Q:
            return Key::Square;
        case Qt::Key_R:
            return Key::Reciprocal;
        case Qt::Key_F9:
            return Key::Negate;
        case Qt::Key_Escape:
            return Key::Clear;
        case Qt::Key_Delete:
            return Key::ClearEntry;
        case Qt::Key_Backspace:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

}  // namespace tallora::numpane
