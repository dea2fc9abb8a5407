// The stock page driven through its real widgets and event bindings: typed
// keys, list choices and button clicks; then the field texts, the captions,
// the recorded sounds and the recorded messages.
#include "pages/stock/stock_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "keys.h"
#include "kit/page_fixture.h"

using tallora::testing::FocusName;
using tallora::testing::PressEnter;
using tallora::testing::TabWalk;

namespace {

// The helpers look a widget up by its object name at each call, so renaming a widget breaks these
// tests even when the page looks the same. The recorders sounds and messages come from the base
// fixture and add up during a test; a test that checks one later step clears them just before it.
class StockPageTest : public tallora::testing::PageFixture<StockPage, MakeStockPage> {
  protected:
    // The index is part of the object name: field(5) looks for "Text_Stock_Value(5)". Indexes 0,
    // 1, 2 and 5 are inputs, 6 to 9 are results, and 3 and 4 are not used in these tests.
    QLineEdit* field(int i) { return find<QLineEdit>(QStringLiteral("Text_Stock_Value(%1)").arg(i)); }
    QLabel* tip(int i) { return find<QLabel>(QStringLiteral("Label_Stock_Tips(%1)").arg(i)); }
    QComboBox* modeList() { return find<QComboBox>(QStringLiteral("Combo_计算项目")); }
    QComboBox* marketList() { return find<QComboBox>(QStringLiteral("Combo_交易对象")); }
    // Latin-1 is enough for the ASCII button names passed here; a name with Chinese characters
    // would be garbled and not found.
    QPushButton* button(const char* name) { return find<QPushButton>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Tabs into field i (which selects its text) and types over it; an empty
    // text is typed as Backspace over the selection.
    void type(int i, const QString& text) {
        // With the old text selected, the first key replaces it: "10" typed into a field showing
        // "0" gives "10", not "010". The keys pass through the page's key filter and sounds, which
        // setText() goes round.
        enter(i);
        if (text.isEmpty())
            QTest::keyClick(field(i), Qt::Key_Backspace);
        else
            QTest::keyClicks(field(i), text);
    }
    void enter(int i) {
        // Focus leaves the field first, because setFocus() on the widget that already has it does
        // nothing and the text would stay unselected.
        button("Command_Stock_WorkOut")->setFocus(Qt::TabFocusReason);
        // The Tab reason matters: QLineEdit selects its whole text when it is entered by Tab, but
        // not on a plain setFocus().
        field(i)->setFocus(Qt::TabFocusReason);
    }
    // The user's choice of a list item with the keyboard.
    void choose(QComboBox* list, int index) {
        // Each key moves the choice by one row, so going from 0 to 3 also passes through 1 and 2
        // and runs the page's handler for them. The index must be an existing row; with one past
        // the end the loop would press Down for ever.
        list->setFocus(Qt::TabFocusReason);
        while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
    }
    // Returns the texts in the order asked for, so one comparison covers several fields and a
    // failure prints them side by side.
    QStringList texts(std::initializer_list<int> indexes) {
        QStringList out;
        for (int i : indexes) out << field(i)->text();
        return out;
    }
};

TEST_F(StockPageTest, StartsWithDefaultsFirstModeAndMarket) {
    // Index 2 is the commission rate in percent, the one input that does not start at 0.
    EXPECT_EQ(texts({0, 1, 2, 5, 6, 7, 8, 9}), (QStringList{"0", "0", "0.3", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(modeList()->currentText(), QStringLiteral("计算股票投资损益"));
    EXPECT_EQ(marketList()->currentText(), QStringLiteral("上海A股"));
    EXPECT_FALSE(modeList()->isEditable());
    EXPECT_FALSE(marketList()->isEditable());
    for (int i : {9, 14, 20, 21, 22, 23}) EXPECT_EQ(tip(i)->text(), QStringLiteral("元")) << i;
    EXPECT_TRUE(field(5)->isEnabled());
    for (int i : {0, 1, 2, 5}) EXPECT_FALSE(field(i)->isReadOnly()) << i;
    // The results are read-only rather than disabled: they have to stay reachable with Tab, which
    // the tab order test relies on.
    for (int i : {6, 7, 8, 9}) EXPECT_TRUE(field(i)->isReadOnly()) << i;
    // Building the page sets texts and list choices; none of that may sound or raise a message
    // before the user has done anything.
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(StockPageTest, EveryControlHasItsAccessibleNameAndTooltip) {
    struct Row {
        QString object, accessible, tooltip;
    };
    // Accessible name and tooltip are checked apart because they differ for field 9 and the three
    // buttons, where the tooltip explains more than the short name does.
    const Row rows[] = {
        {"Text_Stock_Value(0)", "股票买入价格", "股票买入价格"},
        {"Text_Stock_Value(1)", "股票买入数量", "股票买入数量"},
        {"Text_Stock_Value(2)", "佣金比率", "佣金比率"},
        {"Text_Stock_Value(5)", "股票卖出价格", "股票卖出价格"},
        {"Text_Stock_Value(6)", "买入成本", "买入成本"},
        {"Text_Stock_Value(7)", "卖出成本", "卖出成本"},
        {"Text_Stock_Value(8)", "交易税费合计", "交易税费合计"},
        {"Text_Stock_Value(9)", "股票投资损益", "投资该只股票的损益"},
        {"Combo_计算项目", "计算项目", "计算项目"},
        {"Combo_交易对象", "交易对象", "交易对象"},
        {"Command_Stock_WorkOut", "计算", "确认无误后点击进行计算"},
        {"Command_Stock_Reset", "重置↑", "重置所有用户输入数据"},
        {"Command_Stock_Zero", "归零↓", "归零所有计算输出结果"},
    };
    for (const Row& r : rows) {
        QWidget* w = find<QWidget>(r.object);
        // A fatal check, since the lines below use the pointer; a missing widget ends the test
        // here instead of crashing it.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->accessibleName(), r.accessible) << r.object.toStdString();
        EXPECT_EQ(w->toolTip(), r.tooltip) << r.object.toStdString();
    }
    EXPECT_EQ(button("Command_Stock_WorkOut")->text(), QStringLiteral("计算"));
    EXPECT_EQ(button("Command_Stock_Reset")->text(), QStringLiteral("重置↑"));
    EXPECT_EQ(button("Command_Stock_Zero")->text(), QStringLiteral("归零↓"));
}

TEST_F(StockPageTest, CaptionsAndTheirColours) {
    const std::pair<int, const char*> captions[] = {{0, "计算公式 - 股票计算"},
                                                    {1, "计算项目："},
                                                    {2, "交易对象："},
                                                    {3, "股票买入价格："},
                                                    {4, "股票买入数量："},
                                                    {5, "佣金比率："},
                                                    {8, "股票卖出价格："},
                                                    {9, "元"},
                                                    {10, "股"},
                                                    {11, "%"},
                                                    {14, "元"},
                                                    {15, "计算结果"},
                                                    {16, "买入成本："},
                                                    {17, "卖出成本："},
                                                    {18, "交易税费合计："},
                                                    {19, "股票投资损益："},
                                                    {20, "元"},
                                                    {21, "元"},
                                                    {22, "元"},
                                                    {23, "元"}};
    for (auto [i, text] : captions) {
        EXPECT_EQ(tip(i)->text(), QString::fromUtf8(text)) << i;
        // Red marks the captions of buy price and quantity together with their units 元 and 股.
        // These are the two inputs the page insists on before it computes; the sell price caption,
        // 8, stays blue like the rest.
        const bool required = i == 3 || i == 4 || i == 9 || i == 10;
        EXPECT_EQ(tip(i)->palette().color(QPalette::WindowText),
                  required ? QColor(255, 0, 0) : QColor(6, 108, 210))
            << i;
    }
    EXPECT_TRUE(tip(0)->font().bold());
    EXPECT_TRUE(tip(15)->font().bold());
    // 6, 7 and 12 belong to the home-purchase page; 13 does not exist.
    for (int i : {6, 7, 12, 13})
        EXPECT_EQ(container->findChild<QLabel*>(QStringLiteral("Label_Stock_Tips(%1)").arg(i)), nullptr) << i;
}

// Inputs are held as the text to type, not as numbers, so that an empty field and "0.00" can be
// told apart from "0".
struct MessageRow {
    const char* name;
    const char* buy;
    const char* quantity;
    const char* message;  // "" for none
};

// The rows sit on both sides of each limit. A quantity of 99.5 must not be rounded up to 100 and
// accepted, while exactly 100 passes. An empty field counts as zero, so it gets the same message
// as a zero would.
const MessageRow kMessageRows[] = {
    {"BuyPriceZero", "0", "1000", "请填写：股票买入价格"},
    {"BuyPriceEmpty", "", "1000", "请填写：股票买入价格"},
    {"BuyPriceZeroDecimals", "0.00", "1000", "请填写：股票买入价格"},
    {"Quantity99", "10", "99", "股票买入少于100股！"},
    {"QuantityEmpty", "10", "", "股票买入少于100股！"},
    {"Quantity99Point5", "10", "99.5", "股票买入少于100股！"},
    {"Quantity100", "10", "100", ""},
};

// Price and quantity are both 0 at the start, yet one message is expected: the first failed check
// ends the computation, and the price is checked before the quantity.
TEST_F(StockPageTest, ComputeRightAfterStartAsksForTheBuyPrice) {
    click("Command_Stock_WorkOut");
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("请填写：股票买入价格")});
    EXPECT_EQ(texts({5, 6, 7, 8, 9}), (QStringList{"0", "0", "0", "0", "0"}));
}

TEST_F(StockPageTest, ChecksTheBuyPriceThenTheQuantity) {
    for (const MessageRow& row : kMessageRows) {
        SCOPED_TRACE(row.name);
        // Sets the results to 0 before each row, so that the comparison below shows whether the
        // failed check wrote anything. The inputs are not touched by this button and are typed
        // anew.
        click("Command_Stock_Zero");
        type(0, QString::fromUtf8(row.buy));
        type(1, QString::fromUtf8(row.quantity));
        messages.messages.clear();
        click("Command_Stock_WorkOut");
        if (*row.message) {
            EXPECT_EQ(messages.messages, QStringList{QString::fromUtf8(row.message)});
            EXPECT_EQ(texts({6, 7, 8, 9}), (QStringList{"0", "0", "0", "0"}));  // a check changes nothing
        } else {
            EXPECT_TRUE(messages.messages.isEmpty());
            // 10 × 100 = 1000, and 0.3 % of that is 3, which is raised to the minimum commission
            // of 5. The transfer fee is at its minimum of 1, so the buying cost is 6.
            EXPECT_EQ(field(6)->text(), QStringLiteral("6"));
        }
    }
}

// The page runs the computation of the chosen mode and market.
struct DispatchRow {
    const char* name;
    int mode, market;
    std::array<const char*, 5> out;  // fields 5, 6, 7, 8, 9
};

// Buying 1000 at 10 and selling at 11 with a 0.3 % rate. For Shanghai A the buy side is 30 + 1 =
// 31, the sell side 33 + 1 + 11 stamp duty = 45, together 76, and the profit 1000 - 76 = 924. The
// profit is shown with two decimals (918.839 becomes 918.84), while the costs keep theirs.
// Break-even for Shanghai A is 10032 / 996 = 10.072..., shown as 10.07.
const DispatchRow kDispatchRows[] = {
    {"ProfitShanghaiA", 0, 0, {"11", "31", "45", "76", "924"}},
    {"ProfitShanghaiB", 0, 1, {"11", "35", "49.5", "84.5", "915.5"}},
    {"ProfitShenzhenA", 0, 2, {"11", "31.875", "46.0625", "77.9375", "922.06"}},
    {"ProfitShenzhenB", 0, 3, {"11", "33.41", "47.751", "81.161", "918.84"}},
    {"BreakEvenShanghaiA", 1, 0, {"10.07", "31", "-", "-", "-"}},
    {"BreakEvenShanghaiB", 1, 1, {"10.08", "35", "-", "-", "-"}},
    {"BreakEvenShenzhenA", 1, 2, {"10.07", "31.875", "-", "-", "-"}},
    {"BreakEvenShenzhenB", 1, 3, {"10.08", "33.41", "-", "-", "-"}},
};

TEST_F(StockPageTest, ComputesTheChosenModeAndMarket) {
    for (const DispatchRow& row : kDispatchRows) {
        SCOPED_TRACE(row.name);
        // The previous row may have left the break-even mode on, which disables the sell price;
        // the first mode has to be back before field 5 can be typed into.
        choose(modeList(), 0);
        type(0, QStringLiteral("10"));
        type(1, QStringLiteral("1000"));
        type(2, QStringLiteral("0.3"));
        type(5, QStringLiteral("11"));
        // The dash marks a result that the computation did not write. setText() works here
        // although the fields are read-only for the user. In the break-even rows the dashes must
        // survive in 7, 8 and 9.
        for (int i : {6, 7, 8, 9}) field(i)->setText(QStringLiteral("-"));
        choose(modeList(), row.mode);
        choose(marketList(), row.market);
        click("Command_Stock_WorkOut");
        // The recorder is not cleared between rows, so a message from an earlier row would fail
        // here as well.
        EXPECT_TRUE(messages.messages.isEmpty());
        const QStringList expected = {row.out[0], row.out[1], row.out[2], row.out[3], row.out[4]};
        EXPECT_EQ(texts({5, 6, 7, 8, 9}), expected);
    }
}

TEST_F(StockPageTest, MarketChoiceSwitchesCurrencyCaptionsOnly) {
    type(0, QStringLiteral("10"));
    type(1, QStringLiteral("1000"));
    // A value put in by hand, with no computation behind it: if choosing a market computed or
    // cleared anything, this text would change.
    field(6)->setText(QStringLiteral("31"));
    const QStringList before = texts({0, 1, 2, 5, 6, 7, 8, 9});
    // Indexed by the market's row in the list, so the order has to match the list: Shanghai A,
    // Shanghai B, Shenzhen A, Shenzhen B.
    const char* currency[] = {"元", "美元", "元", "港元"};
    // The order goes up and down the list and comes to markets 1 and 3 twice, so a caption that
    // changes once but not back is noticed.
    for (int market : {1, 3, 2, 0, 3, 1}) {
        choose(marketList(), market);
        for (int i : {9, 14, 20, 21, 22, 23})
            EXPECT_EQ(tip(i)->text(), QString::fromUtf8(currency[market]))
                << "market " << market << " caption " << i;
        EXPECT_EQ(texts({0, 1, 2, 5, 6, 7, 8, 9}), before);
    }
    // The last market was 1, with 美元, so the change to 元 shows that the handler ran without a key
    // press.
    marketList()->setCurrentIndex(0);  // a choice made in code runs the same procedure
    EXPECT_EQ(tip(22)->text(), QStringLiteral("元"));
    marketList()->setCurrentIndex(-1);  // no selection: captions stay
    EXPECT_EQ(tip(22)->text(), QStringLiteral("元"));
}

TEST_F(StockPageTest, BreakEvenModeDisablesTheSellPriceAndFillsIt) {
    type(0, QStringLiteral("10"));
    type(1, QStringLiteral("1000"));
    type(5, QStringLiteral("12"));
    click("Command_Stock_WorkOut");
    // Selling at 12 costs 36 commission + 1 transfer fee + 12 stamp duty = 49. With 31 for buying
    // that is 80, which leaves 2000 - 80 = 1920.
    EXPECT_EQ(texts({5, 6, 7, 8, 9}), (QStringList{"12", "31", "49", "80", "1920"}));

    choose(modeList(), 1);
    EXPECT_FALSE(field(5)->isEnabled());
    EXPECT_EQ(field(5)->text(), QStringLiteral("12"));
    click("Command_Stock_WorkOut");
    // Break-even writes fields 5 and 6 alone, so 49, 80 and 1920 are still the results of the
    // earlier sale at 12.
    EXPECT_EQ(texts({5, 6, 7, 8, 9}), (QStringList{"10.07", "31", "49", "80", "1920"}));

    choose(modeList(), 0);  // the break-even price becomes the sell price input
    EXPECT_TRUE(field(5)->isEnabled());
    EXPECT_EQ(field(5)->text(), QStringLiteral("10.07"));
    modeList()->setCurrentIndex(1);  // from code too
    EXPECT_FALSE(field(5)->isEnabled());
}

TEST_F(StockPageTest, DivisionByZeroKeepsTheBuySideAndTheSellPrice) {
    // The sell price is typed before the mode changes, because the break-even mode disables its
    // field. The 8 then serves as a mark that the failed computation must leave alone.
    type(5, QStringLiteral("8"));
    choose(modeList(), 1);
    type(0, QStringLiteral("10"));
    type(1, QStringLiteral("1000"));
    // 99.9 % commission and 0.1 % stamp duty take the whole proceeds, so the divisor of the
    // break-even formula, 1 - 0.999 - 0.001, is zero.
    type(2, QStringLiteral("99.9"));
    click("Command_Stock_WorkOut");
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("请正确输入“股票买入数量”！")});
    // The buy side is worked out and written before the division: 9990 commission + 1 transfer fee
    // = 9991. The fields after it keep their 0.
    EXPECT_EQ(texts({5, 6, 7, 8, 9}), (QStringList{"8", "9991", "0", "0", "0"}));
}

TEST_F(StockPageTest, OverflowEndsSilentlyKeepingWhatWasWritten) {
    // 400 digits are more than a double can hold, whose largest value has 309.
    const QString huge = QString(400, QLatin1Char('9'));
    type(0, QStringLiteral("10"));
    type(1, QStringLiteral("1000"));
    field(5)->setText(huge);  // pasted
    click("Command_Stock_WorkOut");
    EXPECT_TRUE(messages.messages.isEmpty());
    // The buy side does not depend on the sell price, so 31 is written before the overflow ends
    // the computation; the later results stay at 0.
    EXPECT_EQ(texts({5, 6, 7, 8, 9}), (QStringList{huge, "31", "0", "0", "0"}));

    // With the buy price itself too large the very first result fails. Field 6 is set back to 0 by
    // hand, as it still shows 31 from the run before.
    field(0)->setText(huge);
    field(6)->setText(QStringLiteral("0"));
    click("Command_Stock_WorkOut");
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(texts({6, 7, 8, 9}), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(StockPageTest, PastedFormsEndInMessagesOrPlainResults) {
    struct Row {
        const char* buy;
        const char* quantity;
        const char* message;
    };
    // setText() stands for pasting, which can bring in characters that the key filter would
    // refuse. A price that does not start with a digit counts as missing, "1,000" and "1e3" are
    // not read as a thousand, and surrounding spaces do no harm.
    const Row rows[] = {{"¥12", "1000", "请填写：股票买入价格"}, {"十二", "1000", "请填写：股票买入价格"},
                        {"10", "1,000", "股票买入少于100股！"},  {"10", "1e3", "股票买入少于100股！"},
                        {"10", "-5", "股票买入少于100股！"},     {" 10 ", " 1000 ", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.quantity);
        messages.messages.clear();
        field(0)->setText(QString::fromUtf8(r.buy));
        field(1)->setText(QString::fromUtf8(r.quantity));
        field(5)->setText(QStringLiteral("11"));
        click("Command_Stock_WorkOut");
        if (*r.message)
            EXPECT_EQ(messages.messages, QStringList{QString::fromUtf8(r.message)});
        else
            EXPECT_EQ(texts({6, 7, 8, 9}), (QStringList{"31", "45", "76", "924"}));
    }
}

TEST_F(StockPageTest, ResetRestoresInputsSilently) {
    type(0, QStringLiteral("10"));
    type(1, QStringLiteral("1000"));
    type(2, QStringLiteral("0.5"));
    type(5, QStringLiteral("11"));
    click("Command_Stock_WorkOut");
    // Market and mode are moved off their defaults after the computation, so the test can tell
    // that the reset leaves both lists, and the currency captions that follow the market, as they
    // are.
    choose(marketList(), 3);
    choose(modeList(), 1);
    const QStringList results = texts({6, 7, 8, 9});
    // The digits typed above were spoken; without clearing them the check for silence at the end
    // would fail.
    sounds.played.clear();
    click("Command_Stock_Reset");
    EXPECT_EQ(texts({0, 1, 2, 5}), (QStringList{"0", "0", "0.3", "0"}));
    EXPECT_EQ(texts({6, 7, 8, 9}), results);
    EXPECT_EQ(marketList()->currentIndex(), 3);
    EXPECT_EQ(modeList()->currentIndex(), 1);
    EXPECT_EQ(tip(9)->text(), QStringLiteral("港元"));
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(StockPageTest, ZeroClearsResultsAndSpeaks) {
    type(0, QStringLiteral("10"));
    type(1, QStringLiteral("1000"));
    type(5, QStringLiteral("11"));
    click("Command_Stock_WorkOut");
    choose(modeList(), 1);
    click("Command_Stock_WorkOut");
    // Makes sure that field 5 holds a computed price before the button is clicked. It still counts
    // as an input there: the button zeroes 6 to 9 and leaves 10.07 standing.
    ASSERT_EQ(field(5)->text(), QStringLiteral("10.07"));
    sounds.played.clear();
    click("Command_Stock_Zero");
    EXPECT_EQ(texts({6, 7, 8, 9}), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(texts({0, 1, 2, 5}), (QStringList{"10", "1000", "0.3", "10.07"}));
    EXPECT_EQ(sounds.names(), QStringList{QStringLiteral("归零.wav")});
}

// One field, its text beforehand, the keys typed into it and what must come of them. The spoken
// files are listed in playing order, and a refused key adds none.
struct KeyRow {
    const char* name;
    int index;
    const char* start;
    const char* keys;
    const char* text;  // afterwards
    QStringList spoken;
};

// In the first row the letter, the second point, the minus, the space and the x are refused, which
// leaves "12.5" and four sounds. In the third the point is refused because the old text "0.3"
// already has one, even though the selection would have been replaced.
const KeyRow kKeyRows[] = {
    {"DigitsAndOnePointAreSpoken", 0, "0", "1a2.5.- x", "12.5", {"1.wav", "2.wav", "点.wav", "5.wav"}},
    {"QuantityDigits", 1, "0", "1000", "1000", {"1.wav", "0.wav", "0.wav", "0.wav"}},
    {"PointOverSelectedTextWithPointIsRefused", 2, "0.3", ".", "0.3", {}},
    {"DigitReplacesTheSelection", 2, "0.3", "7", "7", {"7.wav"}},
    {"SellPriceFiltered", 5, "0", "9,9", "99", {"9.wav", "9.wav"}},
    {"ResultFieldsAreNeitherFilteredNorSpoken", 6, "31", "5a.", "31", {}},
    {"ResultField9", 9, "924", "1", "924", {}},
};

TEST_F(StockPageTest, KeyFilterAndKeySounds) {
    for (const KeyRow& row : kKeyRows) {
        SCOPED_TRACE(row.name);
        field(row.index)->setText(QString::fromUtf8(row.start));
        enter(row.index);
        EXPECT_EQ(field(row.index)->selectedText(), QString::fromUtf8(row.start));  // entering selects all
        sounds.played.clear();
        QTest::keyClicks(field(row.index), QString::fromUtf8(row.keys));
        EXPECT_EQ(field(row.index)->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(sounds.names(), row.spoken);
    }
}

TEST_F(StockPageTest, BackspaceAndPasteShortcut) {
    // Empties the field, so that the next Backspace has nothing to delete; the key is spoken all
    // the same.
    type(0, QString());
    sounds.played.clear();
    QTest::keyClick(field(0), Qt::Key_Backspace);  // in an empty field
    EXPECT_EQ(sounds.names(), QStringList{QStringLiteral("退位.wav")});
    sounds.played.clear();
    // Ctrl+V must be taken neither as a typed letter nor as a key with a sound.
    QTest::keyClick(field(0), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field(0)->text(), QString());
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(StockPageTest, DeleteSpeaksOnlyInBuyPriceQuantityAndSellPrice) {
    const std::pair<int, bool> rows[] = {{0, true},  {1, true},  {2, false}, {5, true},
                                         {6, false}, {7, false}, {8, false}, {9, false}};
    for (auto [index, speaks] : rows) {
        SCOPED_TRACE(index);
        field(index)->setText(QStringLiteral("123"));
        enter(index);
        // Home drops the selection made on entering and puts the cursor before the 1, so Delete
        // removes one character. Without it the whole "123" would go.
        QTest::keyClick(field(index), Qt::Key_Home);
        sounds.played.clear();
        QTest::keyClick(field(index), Qt::Key_Delete);
        EXPECT_EQ(sounds.names(), speaks ? QStringList{QStringLiteral("清除.wav")} : QStringList{});
        // Delete still deletes in the inputs; the results are read-only.
        EXPECT_EQ(field(index)->text(), index <= 5 ? QStringLiteral("23") : QStringLiteral("123"));
    }
}

// Tab reads the page: the left column's list and inputs, then the right
// column's, the buttons, the results (left column, then right), and round.
TEST_F(StockPageTest, TabFollowsTheReadingOrderAndShiftTabWalksBack) {
    const QStringList order = {"Combo_计算项目",        "Text_Stock_Value(0)", "Text_Stock_Value(2)",
                               "Combo_交易对象",        "Text_Stock_Value(1)", "Text_Stock_Value(5)",
                               "Command_Stock_WorkOut", "Command_Stock_Reset", "Command_Stock_Zero",
                               "Text_Stock_Value(6)",   "Text_Stock_Value(8)", "Text_Stock_Value(7)",
                               "Text_Stock_Value(9)"};
    // TabWalk gives the name reached after each step, so the starting list comes last: the order
    // is turned by one. As many steps as there are stops make one full round.
    EXPECT_EQ(TabWalk(modeList(), order.size()), order.mid(1) + order.mid(0, 1));
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    // Going back from the first stop leads to the last one and ends at the first again, which is
    // the plain reverse of the order with no turning needed.
    EXPECT_EQ(TabWalk(modeList(), order.size(), true), back);
}

TEST_F(StockPageTest, EnterInAFieldComputesWithoutASound) {
    EXPECT_TRUE(button("Command_Stock_WorkOut")->isDefault());
    type(0, "10");
    type(1, "1000");
    // Typing the inputs was spoken; from here on the Enter key alone could add a sound.
    sounds.played.clear();
    PressEnter();
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_NE(field(6)->text(), QStringLiteral("0"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("1000"));
    EXPECT_TRUE(sounds.played.isEmpty());
    // In a list too.
    field(6)->setText(QStringLiteral("0"));
    marketList()->setFocus(Qt::TabFocusReason);
    PressEnter();
    EXPECT_NE(field(6)->text(), QStringLiteral("0"));
}

TEST_F(StockPageTest, EnterOnAFocusedButtonPressesThatButton) {
    // The quantity stays 0, so if Enter went to the default button instead of the focused one, the
    // computation would complain about it and the check for no messages would fail.
    type(0, "10");
    button("Command_Stock_Reset")->setFocus(Qt::TabFocusReason);
    PressEnter();
    EXPECT_EQ(field(0)->text(), QStringLiteral("0"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// After a message about a field the user is in that field, its text selected.
TEST_F(StockPageTest, AMessageLeavesTheFocusInItsFieldWithTheTextSelected) {
    struct Case {
        const char *buy, *quantity, *message;
        int field;
    };
    const Case cases[] = {{"0", "1000", "请填写：股票买入价格", 0}, {"10", "99", "股票买入少于100股！", 1}};
    for (const Case& c : cases) {
        type(0, QString::fromUtf8(c.buy));
        type(1, QString::fromUtf8(c.quantity));
        // Puts the focus in the rate field, away from both fields under test. Otherwise the
        // quantity field would still have the focus from typing, and the second case would pass
        // without the page moving it.
        enter(2);
        messages.messages.clear();
        PressEnter();
        EXPECT_EQ(messages.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(FocusName(), QStringLiteral("Text_Stock_Value(%1)").arg(c.field));
        EXPECT_EQ(field(c.field)->selectedText(), field(c.field)->text());
    }
}

}  // namespace
