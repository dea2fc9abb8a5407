// Which calculator key a key press means: digits and operators of the main
// keyboard and the keypad, Enter and = for equals, Esc for C, Delete for CE,
// Backspace, and the shortcuts of the function and memory keys.
#pragma once

#include <Qt>
#include <optional>

#include "numpane_engine.h"

namespace tallora::numpane {

std::optional<Key> KeyForPress(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace tallora::numpane
