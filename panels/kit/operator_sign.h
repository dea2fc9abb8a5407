// The signs the panels print for the four operators: − × ÷ as on the keys,
// not the - * / of the keyboard. For any key enumeration that names them Add,
// Subtract, Multiply and Divide. Plain C++, no Qt: the engines use it.
#pragma once

namespace tallora::panelkit {

// The operator's sign, or nullptr for a key that is no operator.
template <class Key>
constexpr const char* OperatorSign(Key key) {
    switch (key) {
        case Key::Add:
            return "+";
        case Key::Subtract:
            return "−";
        case Key::Multiply:
            return "×";
        case Key::Divide:
            return "÷";
        default:
            return nullptr;
    }
}

}  // namespace tallora::panelkit
