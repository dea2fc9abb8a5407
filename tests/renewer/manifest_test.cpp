// Reading the update manifest and deciding whether it offers a newer version.
#include "app/renewer/manifest.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using renewer::ParseManifest;

struct ManifestCase {
    const char* name;
    std::string_view text;  // a sv literal keeps a NUL inside the text
    bool valid;
    const char* version;  // when valid
    const char* page;
    const char* notes;
};
void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.name; }

const ManifestCase kManifests[] = {
    {"plain", "version=3.1.0.0\npage=https://www.example.com/dl\n"sv, true, "3.1.0.0",
     "https://www.example.com/dl", ""},
    {"crlf_blanks_comments_and_spaces",
     "# Tallora\r\n\r\n  version = 3.2 \r\n\tpage=\thttp://h.example/p?a=b=c\r\nnotes= 修正若干问题 \r\n"sv,
     true, "3.2", "http://h.example/p?a=b=c", "修正若干问题"},
    {"byte_order_mark", "\xEF\xBB\xBFversion=4\npage=http://h.example/"sv, true, "4", "http://h.example/",
     ""},
    {"unknown_keys_ignored", "channel=beta\nversion=3.0.0.1\nsize=12\npage=HTTPS://H.EXAMPLE/x"sv, true,
     "3.0.0.1", "HTTPS://H.EXAMPLE/x", ""},
    {"empty", ""sv, false, "", "", ""},
    {"html_error_page", "<html><body>404 Not Found</body></html>"sv, false, "", "", ""},
    {"line_without_equals", "version=3.1\npage=http://h.example/\nhello\n"sv, false, "", "", ""},
    {"missing_page", "version=3.1\n"sv, false, "", "", ""},
    {"missing_version", "page=http://h.example/\n"sv, false, "", "", ""},
    {"empty_key", "=3\nversion=3.1\npage=http://h.example/\n"sv, false, "", "", ""},
    {"duplicate_version", "version=3.1\nversion=9.9\npage=http://h.example/\n"sv, false, "", "", ""},
    {"duplicate_page", "version=3.1\npage=http://a.example/\npage=http://b.example/\n"sv, false, "", "", ""},
    {"version_with_letters", "version=3.1beta\npage=http://h.example/\n"sv, false, "", "", ""},
    {"version_five_parts", "version=3.1.0.0.1\npage=http://h.example/\n"sv, false, "", "", ""},
    {"version_trailing_dot", "version=3.1.\npage=http://h.example/\n"sv, false, "", "", ""},
    {"version_negative", "version=-3\npage=http://h.example/\n"sv, false, "", "", ""},
    {"version_part_too_long", "version=1234567890\npage=http://h.example/\n"sv, false, "", "", ""},
    {"page_file", "version=3.1\npage=file:///etc/passwd\n"sv, false, "", "", ""},
    {"page_javascript", "version=3.1\npage=javascript:alert(1)\n"sv, false, "", "", ""},
    {"page_ftp", "version=3.1\npage=ftp://h.example/setup.exe\n"sv, false, "", "", ""},
    {"page_without_host", "version=3.1\npage=http://\n"sv, false, "", "", ""},
    {"page_with_blank", "version=3.1\npage=http://h.example/a b\n"sv, false, "", "", ""},
    {"nul_byte", "version=3.1\npage=http://h.example/\0\n"sv, false, "", "", ""},
};

class ManifestTest : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestTest, ReadsOnlyWellFormedManifests) {
    const ManifestCase& c = GetParam();
    const auto m = ParseManifest(c.text);
    ASSERT_EQ(m.has_value(), c.valid);
    if (!c.valid) return;
    EXPECT_EQ(m->version, c.version);
    EXPECT_EQ(m->page, c.page);
    EXPECT_EQ(m->notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ManifestTest, ::testing::ValuesIn(kManifests),
                         [](const auto& info) { return std::string(info.param.name); });

struct NewerCase {
    const char* name;
    const char* offered;
    const char* running;
    bool newer;
};
void PrintTo(const NewerCase& c, std::ostream* os) { *os << c.name; }

const NewerCase kNewer[] = {
    {"last_part_higher", "3.0.0.1", "3.0.0.0", true}, {"same", "3.0.0.0", "3.0.0.0", false},
    {"same_short_form", "3", "3.0.0.0", false},       {"short_form_higher", "3.1", "3.0.0.0", true},
    {"older", "2.9.9.9", "3.0.0.0", false},           {"numeric_not_textual", "3.10", "3.9", true},
    {"leading_zeros", "3.01", "3.1", false},          {"running_unreadable", "9.9", "", false},
};

class NewerTest : public ::testing::TestWithParam<NewerCase> {};

TEST_P(NewerTest, ComparesVersionsPartByPart) {
    const NewerCase& c = GetParam();
    const auto m = ParseManifest(std::string("version=") + c.offered + "\npage=http://h.example/\n");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(renewer::OffersNewer(*m, c.running), c.newer);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewerTest, ::testing::ValuesIn(kNewer),
                         [](const auto& info) { return std::string(info.param.name); });

// The notes as the notice shows them.
struct NotesRow {
    const char* name;
    std::string notes;
    std::string shown;
};

class ShownNotesTest : public ::testing::TestWithParam<NotesRow> {};

TEST_P(ShownNotesTest, Row) { EXPECT_EQ(renewer::ShownNotes(GetParam().notes), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Rows, ShownNotesTest,
    ::testing::Values(
        NotesRow{"Plain", "新增提前还款计算，修正若干问题。", "新增提前还款计算，修正若干问题。"},
        NotesRow{"MarkupStaysText", "<b>x</b>", "<b>x</b>"},
        NotesRow{"ControlCharacters", std::string("a\x01\x1b[31mb\x7f\tc\r\n", 13), "a[31mbc"},
        NotesRow{"C1Controls",
                 "a\xc2\x85\xc2\x9b"
                 "b",
                 "ab"},
        NotesRow{"BidiOverride", "exe.\xe2\x80\xaetxt", "exe.txt"},
        NotesRow{"BidiMarksAndIsolates", "\xe2\x80\x8f\xe2\x81\xa6x\xe2\x81\xa9\xd8\x9c\xe2\x80\xaa", "x"},
        NotesRow{"LineSeparators",
                 "a\xe2\x80\xa8"
                 "b\xe2\x80\xa9"
                 "c\xef\xbb\xbf",
                 "abc"},
        NotesRow{"InvalidUtf8Replaced",
                 "a\xff"
                 "b\xc3",
                 "a\xef\xbf\xbd"
                 "b\xef\xbf\xbd"},
        NotesRow{"OverlongReplaced", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        NotesRow{"SurrogateReplaced", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        NotesRow{"FourByteKept", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        NotesRow{"ExactlyTheLimit", std::string(200, 'x'), std::string(200, 'x')},
        NotesRow{"CutAtTheLimit", std::string(201, 'x'), std::string(200, 'x') + "…"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownNotesLimit, CountsCharactersNotBytes) {
    std::string notes;
    for (int i = 0; i < 300; ++i) notes += "问";
    std::string shown;
    for (int i = 0; i < 200; ++i) shown += "问";
    EXPECT_EQ(renewer::ShownNotes(notes), shown + "…");
}

}  // namespace
