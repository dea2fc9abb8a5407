// UTF-8 out of code points and UTF-16 code units, without Qt: for the texts
// that computations and the update notice hand on as std::string.
#pragma once

#include <string>
#include <string_view>

namespace tallora {

// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// UTF-8 of UTF-16 code units; a code unit of half a pair counts as U+FFFD.
std::string Utf8Of(std::u16string_view units);

}  // namespace tallora
