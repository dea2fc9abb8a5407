// UTF-8 out of UTF-16 code units.
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

using tallora::Utf8Of;

namespace {

// Every code unit arrives: a pair as one character, half a pair as U+FFFD.
TEST(Utf8, OfUtf16CodeUnits) {
    const struct {
        std::u16string units;
        std::string utf8;
    } rows[] = {
        {u"", ""},
        {u"abc\r\n", "abc\r\n"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {u"姓名：", "\xE5\xA7\x93\xE5\x90\x8D\xEF\xBC\x9A"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"\U00020000", "\xF0\xA0\x80\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {std::u16string{u'a', char16_t(0xD840)}, "a\xEF\xBF\xBD"},
        {std::u16string{char16_t(0xDC00), u'b'},
         "\xEF\xBF\xBD"
         "b"},
        {std::u16string{char16_t(0xD840), char16_t(0xD840), char16_t(0xDC00)},
         "\xEF\xBF\xBD\xF0\xA0\x80\x80"},
    };
    for (const auto& r : rows) EXPECT_EQ(Utf8Of(r.units), r.utf8) << r.utf8;
}

}  // namespace
