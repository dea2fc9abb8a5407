// The stock page under "2026年现行": the shipped figures, the 标准 list and
// what it brings (免五, the kept commission rate), the choice kept across a
// restart, the user's copy of the figure file, and the original page untouched
// under "原版".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/qt/figure_file.h"
#include "common/qt/settings.h"
#include "kit/restart_fixture.h"
#include "pages/stock/stock_page.h"

namespace calc = tallora::stock;
using tallora::testing::ShippedFigures;

namespace {

// The same kind of helpers as for the original page, on a fixture that can also close and reopen
// the page. Widgets are looked up at each call, so the helpers go on working after restart().
class StockStandardTest : public tallora::testing::RestartFixture<StockPage, MakeStockPage> {
  protected:
    QLineEdit* field(int i) { return element<QLineEdit>("Text_Stock_Value", i); }
    QComboBox* standard() { return find<QComboBox>(QStringLiteral("Combo_Stock_标准")); }
    // Names are taken as UTF-8, since the lists here have Chinese characters in their object
    // names.
    QComboBox* list(const char* name) { return find<QComboBox>(QString::fromUtf8(name)); }
    QPushButton* button(const char* name) { return find<QPushButton>(QString::fromUtf8(name)); }
    QCheckBox* waiveBox() { return find<QCheckBox>(QStringLiteral("Check_Stock_免五")); }
    // This overload hides the base class's type(), so the call has to name the base; unqualified,
    // it would find just the version declared here.
    void type(int i, const QString& text) { RestartFixture::type(field(i), text); }
    void trade(const char* buy, const char* qty, const char* rate, const char* sell) {
        type(calc::kBuyPrice, QString::fromLatin1(buy));
        type(calc::kQuantity, QString::fromLatin1(qty));
        type(calc::kRate, QString::fromLatin1(rate));
        // The break-even mode disables the sell price, so it is not typed there and the argument
        // is ignored; callers pass "" for it.
        if (field(calc::kSellPrice)->isEnabled()) type(calc::kSellPrice, QString::fromLatin1(sell));
        QTest::mouseClick(button("Command_Stock_WorkOut"), Qt::LeftButton);
    }
    QStringList results() {
        QStringList out;
        for (int i : {5, 6, 7, 8, 9}) out << field(i)->text();
        return out;
    }
    // The assertions leave this helper but not the calling test. The file is closed when f goes
    // out of scope, so its contents are written out before the caller restarts the page.
    void writeUserCopy(const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(tallora::UserFiguresFolder()));
        QFile f(QDir(tallora::UserFiguresFolder()).filePath(QStringLiteral("stock-2026.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// Reads the shipped file without a page, so a changed figure shows up here by name and not just as
// a different result in the tests below. Rates are in percent: 0.05 as stamp duty means 6.60 on a
// sale of 13200.
TEST(StockFigures, ShippedFileGivesTheFiguresTheRowsAreCheckedWith) {
    const auto set = tallora::LoadFigureSet(QStringLiteral("stock-2026.json"), calc::CurrentSetLacking,
                                            {ShippedFigures(), QString()});
    ASSERT_TRUE(set);
    const calc::CurrentMarkets m = calc::MarketsOf(*set);
    auto text = [](const calc::Decimal& d) { return d.ToString(); };
    for (int a : {calc::kShanghaiA, calc::kShenzhenA}) {
        EXPECT_EQ(text(m[a].commissionMinimum), "5");
        // The number of fees is checked before the first one is read, as indexing an empty list
        // would be undefined.
        ASSERT_EQ(m[a].bothSides.size(), 1u);
        EXPECT_EQ(text(m[a].bothSides[0]), "0.001");
        EXPECT_EQ(text(m[a].sellDuty), "0.05");
        EXPECT_EQ(text(m[a].priceStep), "0.01");
    }
    EXPECT_EQ(text(m[calc::kShanghaiB].commissionMinimum), "1");
    ASSERT_EQ(m[calc::kShanghaiB].bothSides.size(), 1u);
    EXPECT_EQ(text(m[calc::kShanghaiB].bothSides[0]), "0.05");
    EXPECT_EQ(text(m[calc::kShanghaiB].priceStep), "0.001");
    EXPECT_EQ(m[calc::kShanghaiB].priceDecimals, 3);
    EXPECT_EQ(text(m[calc::kShenzhenB].commissionMinimum), "5");
    // This market alone has two fees charged on both sides; the others have one.
    ASSERT_EQ(m[calc::kShenzhenB].bothSides.size(), 2u);
    EXPECT_EQ(text(m[calc::kShenzhenB].bothSides[0]), "0.0301");
    EXPECT_EQ(text(m[calc::kShenzhenB].bothSides[1]), "0.004");
    EXPECT_EQ(text(m[calc::kShenzhenB].priceStep), "0.01");
    for (const auto& market : m) EXPECT_EQ(text(market.sellDuty), "0.05");
    // Every figure names its source, or says that it has none.
    for (const auto& f : set->figures)
        EXPECT_TRUE(f.basis == tallora::figures::Basis::Original ? !f.note.empty() : !f.title.empty())
            << f.key;
}

TEST_F(StockStandardTest, StartsWithTheOriginalFigures) {
    EXPECT_EQ(standard()->currentText(), QStringLiteral("原版"));
    EXPECT_EQ(standard()->accessibleName(), QStringLiteral("标准"));
    QLabel* caption = container()->findChild<QLabel*>(QStringLiteral("Label_Stock_标准"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("标准："));
    EXPECT_FALSE(waiveBox()->isVisible());
    trade("10", "1000", "0.3", "11");
    EXPECT_EQ(results(), (QStringList{"11", "31", "45", "76", "924"}));
    // Nobody chose: nothing is written for it.
    EXPECT_FALSE(QFile::exists(tallora::SettingsFile()));
}

// The list sits at the right end of the title row, clear of the heading; the
// heading stays where it is in both sets.
TEST_F(StockStandardTest, ListSitsAtTheRightEndOfTheTitleRow) {
    QLabel* heading = find<QLabel>(QStringLiteral("Label_Stock_Tips(0)"));
    const QRect before = heading->geometry();
    EXPECT_GT(standard()->geometry().left(), before.right());
    // The list begins above the heading's lower edge, so both stand in one row and the list is not
    // merely somewhere to the right.
    EXPECT_LT(standard()->geometry().top(), before.bottom());
    EXPECT_LE(standard()->geometry().right(), 543);
    choose(standard(), 1);
    EXPECT_EQ(heading->geometry(), before);
}

TEST_F(StockStandardTest, SwitchingComputesNothing) {
    trade("10", "1000", "0.3", "11");
    // Figures worked out under one set stay on show after the other is chosen, until the user
    // computes again; just the waiver box comes and goes.
    const QStringList shown = results();
    choose(standard(), 1);
    EXPECT_TRUE(waiveBox()->isVisible());
    EXPECT_EQ(results(), shown);
    choose(standard(), 0);
    EXPECT_FALSE(waiveBox()->isVisible());
    EXPECT_EQ(results(), shown);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(StockStandardTest, TodaysFiguresOnThePage) {
    choose(standard(), 1);
    trade("12.5", "1000", "0.025", "13.2");
    // Buying 12500: the commission of 3.125 is raised to 5, and with a transfer fee of 0.13 that
    // is 5.13. Selling 13200: 5 + 0.13 + 6.60 stamp duty = 11.73. The profit is 700 - 16.86 =
    // 683.14.
    EXPECT_EQ(results(), (QStringList{"13.2", "5.13", "11.73", "16.86", "683.14"}));
    QTest::mouseClick(waiveBox(), Qt::LeftButton);
    QTest::mouseClick(button("Command_Stock_WorkOut"), Qt::LeftButton);
    // Without the minimum the commission is 3.125. Each charge is rounded by itself, 3.13 + 0.13 =
    // 3.26, where rounding the sum would give 3.25. The sell side is 3.30 + 0.13 + 6.60 = 10.03.
    EXPECT_EQ(results(), (QStringList{"13.2", "3.26", "10.03", "13.29", "686.71"}));

    // Break-even fills the sell side and the profit at the price it finds.
    QTest::mouseClick(waiveBox(), Qt::LeftButton);
    choose(list("Combo_计算项目"), calc::kBreakEvenMode);
    trade("12.5", "1000", "0.025", "");
    // 12.52 is the lowest price in steps of 0.01 without a loss: it brings 20 more than the
    // purchase against charges of 16.52. At 12.51 the gain of 10 would not cover them.
    EXPECT_EQ(results(), (QStringList{"12.52", "5.13", "11.39", "16.52", "3.48"}));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The B shares' other fees are the original ones: the tooltip of the charges says so.
TEST_F(StockStandardTest, ChargesTooltipNamesTheFiguresAndWhereTheyComeFrom) {
    choose(standard(), 1);
    EXPECT_TRUE(field(calc::kSellCost)->toolTip().contains(QStringLiteral("2023-08-28")));
    EXPECT_TRUE(field(calc::kSellCost)->toolTip().contains(QStringLiteral("财政部")));
    // Stamp duty is charged on the sale alone, so the tooltip of the buying cost must not mention
    // it.
    EXPECT_FALSE(field(calc::kBuyCost)->toolTip().contains(QStringLiteral("印花税")));
    choose(list("Combo_交易对象"), calc::kShanghaiB);
    EXPECT_TRUE(field(calc::kBuyCost)->toolTip().contains(QStringLiteral("沿用原版")));
    choose(standard(), 0);
    EXPECT_EQ(field(calc::kBuyCost)->toolTip(), QStringLiteral("买入成本"));
    EXPECT_EQ(field(calc::kSellCost)->toolTip(), QStringLiteral("卖出成本"));
}

TEST_F(StockStandardTest, ChoiceRateAndWaiverAreKeptAcrossARestart) {
    choose(standard(), 1);
    type(calc::kRate, QStringLiteral("0.025"));
    QTest::mouseClick(waiveBox(), Qt::LeftButton);
    // Nothing is computed before the restart, so keeping the rate and the waiver must not depend
    // on a click on the compute button.
    restart();

    EXPECT_EQ(standard()->currentText(), QStringLiteral("2026年现行"));
    EXPECT_TRUE(waiveBox()->isVisible());
    EXPECT_TRUE(waiveBox()->isChecked());
    EXPECT_EQ(field(calc::kRate)->text(), QStringLiteral("0.025"));
    trade("12.5", "1000", "0.025", "13.2");
    EXPECT_EQ(results(), (QStringList{"13.2", "3.26", "10.03", "13.29", "686.71"}));
    // 重置↑ goes back to the user's own rate under today's figures.
    QTest::mouseClick(button("Command_Stock_Reset"), Qt::LeftButton);
    EXPECT_EQ(field(calc::kRate)->text(), QStringLiteral("0.025"));

    choose(standard(), 0);
    restart();
    EXPECT_EQ(standard()->currentText(), QStringLiteral("原版"));
    EXPECT_FALSE(waiveBox()->isVisible());
    // The kept rate belongs to today's figures; under the original set the page starts with 0.3
    // again.
    EXPECT_EQ(field(calc::kRate)->text(), QStringLiteral("0.3"));
    trade("10", "1000", "0.3", "11");
    EXPECT_EQ(results(), (QStringList{"11", "31", "45", "76", "924"}));
}

// The help lists both sets' figures, the original ones and today's with their days and sources.
TEST_F(StockStandardTest, HelpListsBothSetsFigures) {
    const QStringList lines = page().Stock_FigureHelp();
    // The two original lines are compared whole. The lines for today's figures are searched as
    // parts of the joined text, because just their beginnings are given below.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("上海A股：每笔最低佣金5元；过户费每1000股1元，至少1元，买卖双向；印花税0.1%，卖出")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "深圳B股：每笔最低佣金5港元；费用0.301‰，买卖双向；费用0.04‰，买卖双向；印花税0.1%，卖出")));
    const QString all = lines.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral(
        "上海A股 印花税（卖出）：0.05%，2023-08-28起，财政部 税务总局《关于减半征收证券交易印花税的公告")));
    EXPECT_TRUE(all.contains(
        QStringLiteral("上海A股 过户费（买卖双向）：0.001%，2022-04-29起，中国证券登记结算有限责任公司")));
    EXPECT_TRUE(all.contains(QStringLiteral("深圳B股 每笔最低佣金：5港元，沿用原版")));
}

// A user's copy of the figure file replaces the shipped one; a damaged copy
// is passed over and the shipped figures hold.
TEST_F(StockStandardTest, UsersCopyOfTheFiguresReplacesTheShippedOne) {
    QFile shipped(QDir(ShippedFigures()).filePath(QStringLiteral("stock-2026.json")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();

    // Stamp duty back at 0.1 % in the copy: the sell side's duty is 13.20.
    QByteArray changed = text;
    // Key, name and value are matched together, since the other markets have the same 0.05. Line
    // breaks and indentation have to agree with the shipped file.
    const QByteArray duty =
        "\"key\": \"shanghaiA.stampDuty\",\n      \"name\": \"上海A股 印花税（卖出）\",\n      \"value\": "
        "0.05";
    // replace() does nothing when the text is not found, so a change in the file's layout would
    // otherwise appear as wrong results further down.
    ASSERT_TRUE(changed.contains(duty));
    changed.replace(duty, QByteArray(duty).replace("0.05", "0.1"));
    writeUserCopy(changed);
    restart();
    choose(standard(), 1);
    trade("12.5", "1000", "0.025", "13.2");
    // The sell side is now 5 + 0.13 + 13.20 = 18.33, and the total 23.46 leaves 700 - 23.46 =
    // 676.54. The buy side stays at 5.13, as it has no duty.
    EXPECT_EQ(results(), (QStringList{"13.2", "5.13", "18.33", "23.46", "676.54"}));

    // Half of the file is no longer valid JSON. It also overwrites the good copy, so the duty of
    // 0.1 % cannot linger, and the results must be those of the shipped figures again.
    writeUserCopy(text.left(text.size() / 2));
    restart();
    choose(standard(), 1);
    trade("12.5", "1000", "0.025", "13.2");
    EXPECT_EQ(results(), (QStringList{"13.2", "5.13", "11.73", "16.86", "683.14"}));
}

}  // namespace
