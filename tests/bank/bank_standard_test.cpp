// The bank page under "2026年现行": the central bank's benchmark rates in
// force since 2015-10-24, the terms no one publishes left to the user, the
// rates typed in manual mode kept per deposit type and term, and the choice
// kept across a restart.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "common/qt/clock.h"
#include "common/qt/figure_file.h"
#include "common/qt/settings.h"
#include "kit/restart_fixture.h"
#include "pages/bank/bank_current.h"
#include "pages/bank/bank_page.h"

namespace bank = tallora::bank;

namespace {

// Besides a running page this fixture can restart it within a test, to check what is kept between
// runs. A restarted page begins at 活期 again, so tests choose the type and term once more before
// they read a kept rate.
class BankStandardTest : public tallora::testing::RestartFixture<BankPage, MakeBankPage> {
  protected:
    void SetUp() override {
        // A day later than the start of the rates, set before the page is created because the page
        // reads the date while loading.
        tallora::SetClock([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); });
        RestartFixture::SetUp();
    }
    void TearDown() override {
        // The page is taken down first, so that it sees the fixed day until it is gone.
        RestartFixture::TearDown();
        tallora::SetClock({});
    }
    // Takes plain literals for the Chinese object names. It hides the find() of the base class,
    // which is why the call inside has to name RestartFixture.
    template <class W>
    W* find(const char* name) {
        return RestartFixture::find<W>(QString::fromUtf8(name));
    }
    QComboBox* list(const char* name) { return find<QComboBox>(name); }
    QLineEdit* field(int i) { return element<QLineEdit>("Text_Bank_Value", i); }
    QString rate() { return field(bank::kRate)->text(); }
    void chooseText(QComboBox* list, const char* text) {
        const int i = list->findText(QString::fromUtf8(text));
        ASSERT_GE(i, 0) << text;
        choose(list, i);
    }
    // Entry 1 is 2026年现行. Entry 0, 原版, is what a first start shows.
    void today() { choose(list("Combo_Bank_标准"), 1); }
    void type(int i, const QString& text) { RestartFixture::type(field(i), text); }
    void leave() { find<QPushButton>("Command_Bank_Zero")->setFocus(Qt::TabFocusReason); }
    void manual() { QTest::mouseClick(find<QRadioButton>("Option_Bank_利率手动修改"), Qt::LeftButton); }
    void automatic() { QTest::mouseClick(find<QRadioButton>("Option_Bank_利率自动修改"), Qt::LeftButton); }
    // The rates of each term of a deposit type, in list order.
    QStringList termRates(const char* type) {
        chooseText(list("Combo_Bank_存款种类"), type);
        QStringList out;
        // Each choice makes the page write the rate of that term, which is read at once. The type
        // and its last term stay chosen afterwards. A term without a published rate comes out as
        // "五年=", with nothing after the sign.
        for (int i = 0; i < list("Combo_Bank_期限种类")->count(); ++i) {
            choose(list("Combo_Bank_期限种类"), i);
            out << list("Combo_Bank_期限种类")->currentText() + QLatin1Char('=') + rate();
        }
        return out;
    }
};

TEST(BankFigures, ShippedFileHasTheBenchmarkRatesOf2015) {
    const auto set = tallora::LoadFigureSet(QStringLiteral("bank-2026.json"), bank::CurrentSetLacking,
                                            {tallora::testing::ShippedFigures(), QString()});
    ASSERT_TRUE(set);
    // The figures as written in the file, without padding: "1.1" here is shown as 1.10 on the
    // page. An empty text marks a term with no published rate.
    const std::pair<const char*, const char*> rates[] = {
        {"current", "0.35"},       {"fixed.3m", "1.1"},    {"fixed.6m", "1.3"},  {"fixed.1y", "1.5"},
        {"fixed.2y", "2.1"},       {"fixed.3y", "2.75"},   {"fixed.5y", ""},     {"installment.1y", "1.1"},
        {"installment.3y", "1.3"}, {"installment.5y", ""}, {"notice.1d", "0.8"}, {"notice.7d", "1.35"},
        {"flexible.factor", "60"},
    };
    for (const auto& [key, value] : rates) {
        const auto* f = set->find(key);
        ASSERT_NE(f, nullptr) << key;
        EXPECT_EQ(f->valueText, value) << key;
        // A figure without a value has no source to check. The 60% share has a publisher but is
        // left out of the date check below, as it is not one of the rates.
        if (f->value) EXPECT_EQ(f->publisher, "中国人民银行") << key;
        if (f->value && std::string(key) != "flexible.factor") EXPECT_EQ(f->since, "2015-10-24") << key;
    }
}

TEST_F(BankStandardTest, StartsWithTheOriginalRatesAndSwitchesAtOnce) {
    EXPECT_EQ(list("Combo_Bank_标准")->currentText(), QStringLiteral("原版"));
    EXPECT_EQ(rate(), QStringLiteral("0.36"));
    today();
    // Switching rewrites the rate without a new choice of type or term, and the rollover rate with
    // it.
    EXPECT_EQ(rate(), QStringLiteral("0.35"));
    EXPECT_EQ(field(bank::kRolloverRate)->text(), QStringLiteral("0.35"));
    EXPECT_TRUE(field(bank::kRate)->isReadOnly());
    EXPECT_TRUE(field(bank::kRate)->toolTip().contains(QStringLiteral("2015-10-24")));
    choose(list("Combo_Bank_标准"), 0);
    EXPECT_EQ(rate(), QStringLiteral("0.36"));
    EXPECT_EQ(field(bank::kRolloverRate)->text(), QStringLiteral("0.36"));
    EXPECT_EQ(field(bank::kRate)->toolTip(), QStringLiteral("存款利率(年利率)"));
    // Going back to 原版 must not leave the new standard stored. The settings are opened only if the
    // file exists, so a run that wrote nothing passes as well.
    EXPECT_FALSE(QFile::exists(tallora::SettingsFile()) &&
                 tallora::OpenSettings()->value(QStringLiteral("bank/standard")).toString() == "2026");
}

TEST_F(BankStandardTest, EveryTermTakesItsBenchmarkRate) {
    today();
    EXPECT_EQ(termRates("整存整取"),
              (QStringList{"半年=1.30", "三个月=1.10", "一年=1.50", "二年=2.10", "三年=2.75", "五年="}));
    // This type and 零存整取 share the installment figures, so the two lists are equal.
    EXPECT_EQ(termRates("存本取息"), (QStringList{"一年=1.10", "三年=1.30", "五年="}));
    EXPECT_EQ(termRates("零存整取"), (QStringList{"一年=1.10", "三年=1.30", "五年="}));
    EXPECT_EQ(termRates("通知存款"), (QStringList{"一天=0.80", "七天=1.35"}));

    chooseText(list("Combo_Bank_存款种类"), "整存整取");
    chooseText(list("Combo_Bank_约定转存"), "二年");
    // A rollover takes the rate of the fixed deposit of the same length, here 2.10 for two years.
    EXPECT_EQ(field(bank::kRolloverRate)->text(), QStringLiteral("2.10"));
    EXPECT_TRUE(field(bank::kRolloverRate)->isReadOnly());
}

// No benchmark for five years: the field is emptied and left to the user,
// who is asked for the bank's listed rate; what the user types is kept.
TEST_F(BankStandardTest, UnpublishedRateIsLeftToTheUserAndKept) {
    today();
    chooseText(list("Combo_Bank_存款种类"), "整存整取");
    chooseText(list("Combo_Bank_期限种类"), "五年");
    // The amount is checked before the rate. It is filled in so that the message below is about
    // the missing rate.
    type(bank::kAmount, QStringLiteral("10000"));
    EXPECT_EQ(rate(), QString());
    EXPECT_FALSE(field(bank::kRate)->isReadOnly());
    EXPECT_TRUE(field(bank::kRate)->toolTip().contains(QStringLiteral("挂牌利率")));
    QTest::mouseClick(find<QPushButton>("Command_Bank_WorkOut"), Qt::LeftButton);
    EXPECT_EQ(messages.messages, QStringList{"请填写“存款利率”！"});

    type(bank::kRate, QStringLiteral("1.3"));
    chooseText(list("Combo_Bank_期限种类"), "一年");
    EXPECT_EQ(rate(), QStringLiteral("1.50"));
    // Only the term without a benchmark is open for typing in automatic mode. Going back to a
    // published one locks the field again.
    EXPECT_TRUE(field(bank::kRate)->isReadOnly());
    chooseText(list("Combo_Bank_期限种类"), "五年");
    // The kept rate returns as it was typed, "1.3", while published rates are padded to two
    // places.
    EXPECT_EQ(rate(), QStringLiteral("1.3"));
    restart();
    chooseText(list("Combo_Bank_存款种类"), "整存整取");
    chooseText(list("Combo_Bank_期限种类"), "五年");
    EXPECT_EQ(rate(), QStringLiteral("1.3"));
}

TEST_F(BankStandardTest, ManualRatesAreKeptPerTypeAndTerm) {
    today();
    manual();
    chooseText(list("Combo_Bank_存款种类"), "整存整取");
    chooseText(list("Combo_Bank_期限种类"), "一年");
    // With nothing typed yet for this term, manual mode starts from the benchmark.
    EXPECT_EQ(rate(), QStringLiteral("1.50"));
    type(bank::kRate, QStringLiteral("1.75"));
    chooseText(list("Combo_Bank_期限种类"), "三年");
    EXPECT_EQ(rate(), QStringLiteral("2.75"));
    chooseText(list("Combo_Bank_期限种类"), "一年");
    // The 1.75 belongs to 整存整取 一年 alone and survives the visit to 三年, which showed its own
    // benchmark.
    EXPECT_EQ(rate(), QStringLiteral("1.75"));
    // Another type with a term of the same benchmark keeps its own.
    chooseText(list("Combo_Bank_存款种类"), "存本取息");
    EXPECT_EQ(rate(), QStringLiteral("1.10"));
    // Automatic shows the benchmark again, manual the kept rate.
    chooseText(list("Combo_Bank_存款种类"), "整存整取");
    chooseText(list("Combo_Bank_期限种类"), "一年");
    automatic();
    EXPECT_EQ(rate(), QStringLiteral("1.50"));
    manual();
    EXPECT_EQ(rate(), QStringLiteral("1.75"));

    restart();
    EXPECT_EQ(list("Combo_Bank_标准")->currentText(), QStringLiteral("2026年现行"));
    EXPECT_EQ(rate(), QStringLiteral("0.35"));
    // The standard has come back by itself, but the kept rate appears only after manual mode, type
    // and term are chosen again.
    manual();
    chooseText(list("Combo_Bank_存款种类"), "整存整取");
    chooseText(list("Combo_Bank_期限种类"), "一年");
    EXPECT_EQ(rate(), QStringLiteral("1.75"));
}

TEST_F(BankStandardTest, FlexibleTermTakesItsBandAtItsShare) {
    today();
    chooseText(list("Combo_Bank_存款种类"), "定活两便");
    type(bank::kAmount, QStringLiteral("10000"));
    type(bank::kTermYears, QStringLiteral("0"));
    type(bank::kTermMonths, QStringLiteral("3"));
    type(bank::kTermDays, QStringLiteral("0"));
    // The rate is set when a term field loses the focus, so the last one has to be left before it
    // is read.
    leave();
    EXPECT_EQ(rate(), QStringLiteral("1.10"));
    QTest::mouseClick(find<QPushButton>("Command_Bank_WorkOut"), Qt::LeftButton);
    // A quarter of a year at 1.10% on 10000 is 27.50, and 60% of that is 16.50.
    EXPECT_EQ(field(bank::kInterest)->text(), QStringLiteral("16.50"));
    EXPECT_EQ(field(bank::kTotal)->text(), QStringLiteral("10016.5"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(BankStandardTest, HelpListsBothSetsRates) {
    const QString all = page().Bank_FigureHelp().join('\n');
    EXPECT_TRUE(all.contains(
        QStringLiteral("整存整取：半年 1.98%，三个月 1.71%，一年 2.25%，二年 2.79%，三年 3.33%，五年 3.60%")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("定活两便：按存期取 0.36%（不满三个月）、1.71%、1.98%、2.25%")));
    // The help prints the figure as the file has it, 1.5%, where the rate field shows 1.50.
    EXPECT_TRUE(all.contains(
        QStringLiteral("整存整取 一年：1.5%，2015-10-24起，中国人民银行《金融机构人民币存款基准利率调整表")));
    EXPECT_TRUE(all.contains(QStringLiteral("整存整取 五年：未找到公开来源，请自行填写")));
}

TEST_F(BankStandardTest, SwitchingComputesNothingAndTheOriginalStaysAsItWas) {
    chooseText(list("Combo_Bank_存款种类"), "整存整取");
    chooseText(list("Combo_Bank_期限种类"), "一年");
    type(bank::kAmount, QStringLiteral("10000"));
    QTest::mouseClick(find<QPushButton>("Command_Bank_WorkOut"), Qt::LeftButton);
    EXPECT_EQ(field(bank::kInterest)->text(), QStringLiteral("225.00"));
    today();
    EXPECT_EQ(rate(), QStringLiteral("1.50"));
    EXPECT_EQ(list("Combo_Bank_期限种类")->currentText(), QStringLiteral("一年"));
    // The old result stays beside the new rate until the user computes again. Then 10000 × 1.50%
    // gives 150.00 instead of 225.00.
    EXPECT_EQ(field(bank::kInterest)->text(), QStringLiteral("225.00"));
    QTest::mouseClick(find<QPushButton>("Command_Bank_WorkOut"), Qt::LeftButton);
    EXPECT_EQ(field(bank::kInterest)->text(), QStringLiteral("150.00"));
    // 重置↑ goes back to 活期 at today's rate.
    QTest::mouseClick(find<QPushButton>("Command_Bank_Reset"), Qt::LeftButton);
    EXPECT_EQ(rate(), QStringLiteral("0.35"));

    choose(list("Combo_Bank_标准"), 0);
    // The reset has gone back to 活期, so the type and term are chosen again to compare with the
    // first part of the test.
    chooseText(list("Combo_Bank_存款种类"), "整存整取");
    chooseText(list("Combo_Bank_期限种类"), "一年");
    EXPECT_EQ(rate(), QStringLiteral("2.25"));
    EXPECT_TRUE(field(bank::kRate)->isReadOnly());
}

}  // namespace
