// The tape as CSV and as plain text.
#include "panels/ledgpane/tape_export.h"

#include <gtest/gtest.h>

namespace tallora::ledgpane {
namespace {

const std::vector<TapeLine> kTape = {
    {0, true, "12", "+", "12", ""},
    {1, true, "30", "=", "42", "2 项"},
    {2, false, "42", "TAX+", "45.36", "税额 3.36"},
    {3, false, "", "成本", "1,05\"0", "a\nb"},
};

TEST(TapeCsv, HeaderRowsAndQuoting) {
    EXPECT_EQ(TapeCsv(kTape),
              "\xEF\xBB\xBF序号,数值,键,结果,备注\r\n"
              "1,12,+,12,\r\n"
              "2,30,=,42,2 项\r\n"
              "3,42,TAX+,45.36,税额 3.36\r\n"
              "4,,成本,\"1,05\"\"0\",\"a\nb\"\r\n");
}

TEST(TapeCsv, EmptyTapeHasHeaderOnly) { EXPECT_EQ(TapeCsv({}), "\xEF\xBB\xBF序号,数值,键,结果,备注\r\n"); }

TEST(TapeText, ColumnsLineUpWithWideCaptions) {
    const std::string text = TapeText({kTape[0], kTape[2], {4, false, "", "成本", "105", ""}});
    EXPECT_EQ(text,
              "   1                12  +                     12\n"
              "   2                42  TAX+               45.36  税额 3.36\n"
              "   3                    成本                 105\n");
}

}  // namespace
}  // namespace tallora::ledgpane
