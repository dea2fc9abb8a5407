// Shared value-field rules: the key filter and the choice of sound file.
// Plain C++, no Qt; the Qt side (qt/value_field.h, qt/sound.h) applies them.
#pragma once

#include <string>
#include <string_view>

namespace tallora {

constexpr char16_t kBackspace = 8;
constexpr char16_t kPoint = 46;
constexpr int kDeleteKeyCode = 46;  // the Delete key's key code (KeyDown)

// The key filter of the stock, car, home and bank fields: digits, backspace
// and one point pass; a point is refused when the current text already has
// one (whatever is selected); every other character, control characters
// (Ctrl+V is 22) included, is refused.
bool KeyFilterPasses(char16_t code, std::u16string_view currentText);

// Relative sound file for a typed character: "Res/Sound/7.wav",
// "Res/Sound/点.wav" for the point, "Res/Sound/退位.wav" for backspace.
// Other printable characters name their own file; control characters and path
// separators give "" (silence).
std::string KeySoundFile(unsigned char code);

// Relative sound file for a word: only "归零" and "清除" have one; any other
// word gives "".
std::string ActionSoundFile(std::string_view word);

// The playable form of a full path: the path itself when it names an existing
// file, otherwise "" (a missing file gives silence). Takes UTF-8.
std::string GetShortPath(const std::string& path);

}  // namespace tallora
