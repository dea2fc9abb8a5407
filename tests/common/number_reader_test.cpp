// The number reader under each syntax its users give it: a table of texts,
// the number each reads to (as its plain text) or a refusal. Every row names
// itself, so a failing row says which rule broke.
#include "common/number_reader.h"

#include <gtest/gtest.h>

namespace tallora {
namespace {

// The syntaxes as the program's readers use them.
const NumberSyntax kField{Blanks::Ascii, true, false, false, false};     // the pages' numeric test
const NumberSyntax kExact{Blanks::None, true, false, false, true};       // the exact decimals
const NumberSyntax& kPaste = kPastedNumber;                              // the calculators' paste
const NumberSyntax kKeys{Blanks::None, false, false, false, false};      // the accounting panel's amounts
const NumberSyntax kMoney{Blanks::SpaceTab, true, false, false, false};  // the mortgage panel's fields

struct Row {
    const char* name;
    const NumberSyntax* syntax;
    const char* text;
    const char* plain;  // nullptr: refused
};

const Row kRows[] = {
    // The pages' fields: blanks around, a sign, one point.
    {"field_plain", &kField, "12", "12"},
    {"field_blanks_around", &kField, " \t12.5\r\n", "12.5"},
    {"field_leading_point", &kField, ".5", "0.5"},
    {"field_trailing_point", &kField, "5.", "5"},
    {"field_minus", &kField, "-5", "-5"},
    {"field_plus", &kField, "+5", "5"},
    {"field_empty", &kField, "", nullptr},
    {"field_lone_point", &kField, ".", nullptr},
    {"field_lone_sign", &kField, "-", nullptr},
    {"field_letters_after", &kField, "12abc", nullptr},
    {"field_grouping", &kField, "1,000", nullptr},
    {"field_yuan", &kField, "¥12", nullptr},
    {"field_exponent", &kField, "1e3", nullptr},
    {"field_blank_inside", &kField, "1 2", nullptr},
    {"field_two_points", &kField, "1.2.3", nullptr},
    {"field_two_signs", &kField, "--1", nullptr},
    {"field_wide_blank", &kField,
     "\xE3\x80\x80"
     "12",
     nullptr},

    // The exact decimals: an exponent, nothing around.
    {"exact_exponent", &kExact, "1.5E-3", "1.5e-3"},
    {"exact_exponent_plus", &kExact, "2e+2", "2e2"},
    {"exact_leading_zeros_kept", &kExact, "007.500", "007.500"},
    {"exact_huge_exponent_capped", &kExact, "1e99999999999", "1e100000000"},
    {"exact_blank_before", &kExact, " 1", nullptr},
    {"exact_blank_after", &kExact, "1 ", nullptr},
    {"exact_exponent_without_digits", &kExact, "1e", nullptr},
    {"exact_exponent_sign_only", &kExact, "1e+", nullptr},
    {"exact_exponent_alone", &kExact, "e5", nullptr},
    {"exact_point_in_exponent", &kExact, "1e5.5", nullptr},
    {"exact_hex", &kExact, "0x10", nullptr},

    // The calculators' paste: grouping, a yuan sign, wide blanks, no exponent.
    {"paste_plain", &kPaste, "1234.5", "1234.5"},
    {"paste_commas", &kPaste, "1,234.50", "1234.50"},
    {"paste_commas_blanks_around", &kPaste, " 1,234 ", "1234"},
    {"paste_three_groups", &kPaste, "123,456,789", "123456789"},
    {"paste_tab_and_newline_around", &kPaste, "\t42\n", "42"},
    {"paste_minus_fraction", &kPaste, "-0.5", "-0.5"},
    {"paste_blank_groups", &kPaste, "1 234 567", "1234567"},
    {"paste_yuan", &kPaste, "¥1,234.56", "1234.56"},
    {"paste_wide_yuan_and_blank", &kPaste, "￥ 12", "12"},
    {"paste_minus_before_yuan", &kPaste, "-¥12", "-12"},
    {"paste_minus_after_yuan", &kPaste, "¥-12", "-12"},
    {"paste_wide_blanks_around", &kPaste,
     "\xE3\x80\x80"
     "7\xC2\xA0",
     "7"},
    {"paste_no_grouping_needed", &kPaste, "1234", "1234"},
    {"paste_exponent_refused", &kPaste, "1e3", nullptr},
    {"paste_capital_exponent_refused", &kPaste, "1E3", nullptr},
    {"paste_short_group", &kPaste, "12,34", nullptr},
    {"paste_long_first_group", &kPaste, "1,2345", nullptr},
    {"paste_leading_comma", &kPaste, ",123", nullptr},
    {"paste_mixed_separators", &kPaste, "1,234 567", nullptr},
    {"paste_comma_in_fraction", &kPaste, "1.2,3", nullptr},
    {"paste_two_blanks", &kPaste, "1  234", nullptr},
    {"paste_sign_on_both_sides", &kPaste, "-¥-12", nullptr},
    {"paste_two_yuan", &kPaste, "¥¥1", nullptr},
    {"paste_yuan_after", &kPaste, "12¥", nullptr},
    {"paste_dollar", &kPaste, "$12", nullptr},
    {"paste_yuan_alone", &kPaste, "¥", nullptr},
    {"paste_empty", &kPaste, "", nullptr},
    {"paste_blank_only", &kPaste, " ", nullptr},
    {"paste_letters", &kPaste, "abc", nullptr},
    {"paste_letters_after", &kPaste, "12 ab", nullptr},
    {"paste_two_points", &kPaste, "1..2", nullptr},
    {"paste_two_signs", &kPaste, "--1", nullptr},
    {"paste_sum", &kPaste, "1+1", nullptr},
    {"paste_short_last_group", &kPaste, "1,234,56", nullptr},
    {"paste_grouped_exponent", &kPaste, "1,000e3", nullptr},

    // The accounting panel's amounts: digits and one point only.
    {"keys_plain", &kKeys, "007.50", "007.50"},
    {"keys_leading_point", &kKeys, ".5", "0.5"},
    {"keys_sign_refused", &kKeys, "+5", nullptr},
    {"keys_minus_refused", &kKeys, "-5", nullptr},
    {"keys_blank_refused", &kKeys, " 5", nullptr},
    {"keys_exponent_refused", &kKeys, "5e1", nullptr},

    // The mortgage panel's fields: blanks and tabs around, a sign.
    {"money_blanks_around", &kMoney, "  70.5\t", "70.5"},
    {"money_minus", &kMoney, "-20", "-20"},
    {"money_newline_refused", &kMoney, "5\n", nullptr},
    {"money_grouping_refused", &kMoney, "1,000", nullptr},
    {"money_full_width_digits", &kMoney, "１２", nullptr},
    {"money_word", &kMoney, "nan", nullptr},
};

TEST(NumberReader, ReadsEachSyntaxAsItsUsersNeed) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        const std::optional<NumberText> n = ReadNumber(r.text, *r.syntax);
        if (r.plain == nullptr) {
            EXPECT_FALSE(n.has_value()) << n->Plain();
        } else {
            ASSERT_TRUE(n.has_value());
            EXPECT_EQ(n->Plain(), r.plain);
        }
    }
}

TEST(NumberReader, MinusZeroKeepsItsSignButHasNoNonZeroDigit) {
    const std::optional<NumberText> n = ReadNumber("-0.000", kField);
    ASSERT_TRUE(n.has_value());
    EXPECT_TRUE(n->negative);
    EXPECT_FALSE(n->HasNonZeroDigit());
    EXPECT_TRUE(ReadNumber("-0.001", kField)->HasNonZeroDigit());
}

TEST(NumberReader, BlankTexts) {
    EXPECT_TRUE(IsBlankText("", Blanks::None));
    EXPECT_TRUE(IsBlankText(" \t ", Blanks::SpaceTab));
    EXPECT_FALSE(IsBlankText("\n", Blanks::SpaceTab));
    EXPECT_TRUE(IsBlankText("\r\n", Blanks::Ascii));
    EXPECT_TRUE(IsBlankText("\xE3\x80\x80", Blanks::Pasted));
    EXPECT_FALSE(IsBlankText("\xE3\x80\x80", Blanks::Ascii));
    EXPECT_FALSE(IsBlankText(" 0 ", Blanks::Pasted));
}

TEST(NumberReader, LeadingNumberReading) {
    struct Leading {
        const char* name;
        const char* text;
        const char* plain;
    };
    const Leading rows[] = {
        {"empty", "", "0"},
        {"lone_point", ".", "0"},
        {"lone_sign", "-", "0"},
        {"leading_point", ".5", "0.5"},
        {"unit_after", "12.5元", "12.5"},
        {"letters_after", "170cm", "170"},
        {"blanks_inside_ignored", " 1 2 . 5", "12.5"},
        {"blank_after_sign", "- 5", "-5"},
        {"second_point_stops", "1.2.3", "1.2"},
        {"exponent_stops", "1e5", "1"},
        {"grouping_stops", "1,000", "1"},
        {"second_sign_stops", "--1", "0"},
    };
    for (const Leading& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ReadLeadingNumber(r.text).Plain(), r.plain);
    }
}

}  // namespace
}  // namespace tallora
