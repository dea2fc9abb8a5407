// The panel's widgets driven through real key and mouse events.
#include "ui/loan_panel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/loan_chart.h"

namespace tallora::loan {
namespace {

class LoanPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.resize(553, 483);
        panel = new LoanPanel(&host);
        host.show();
    }
    static void Type(QLineEdit* e, const QString& text) {
        e->clear();
        QTest::keyClicks(e, text);
    }
    static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Chooses an item of a list as the user would: the keyboard on the list.
    static void Choose(QComboBox* c, int index) {
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentIndex(), index);
    }
    void TypeMillion() {
        Type(panel->Text_Loan_Amount(0), "100");
        Type(panel->Text_Loan_Rate(0), "4.9");
        Type(panel->Text_Loan_Term(0), "30");
    }
    QString Message() const { return panel->Label_Loan_Message->text(); }

    QWidget host;
    LoanPanel* panel = nullptr;
};

TEST_F(LoanPanelTest, StartsEmptyWithNoRateFilledIn) {
    for (int p = 0; p < kParts; ++p) {
        EXPECT_TRUE(panel->Text_Loan_Rate(p)->text().isEmpty());
        EXPECT_TRUE(panel->Text_Loan_Lpr(p)->text().isEmpty());
        EXPECT_TRUE(panel->Text_Loan_Amount(p)->text().isEmpty());
    }
    EXPECT_TRUE(panel->Option_Loan_Kind(0)->isChecked());
    EXPECT_FALSE(panel->Frame_Loan_Part(1)->isEnabled());
    EXPECT_FALSE(panel->Text_Loan_Price->isEnabled());
    EXPECT_FALSE(panel->Text_Loan_Lpr(0)->isEnabled());
    EXPECT_EQ(panel->Grid_Loan_Schedule->rowCount(), 0);
}

TEST_F(LoanPanelTest, ComputesBothMethodsAndTheSchedule) {
    TypeMillion();
    Click(panel->Command_Loan_WorkOut);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(panel->Tab_Loan_Pages->currentIndex(), LoanPanel::kResultPage);
    EXPECT_EQ(panel->Label_Loan_等额本息(kFirstPayment)->text(), "5,307.27元");
    EXPECT_EQ(panel->Label_Loan_等额本息(kTotalInterest)->text(), "910,615.12元");
    EXPECT_EQ(panel->Label_Loan_等额本金(kFirstPayment)->text(), "6,861.11元");
    EXPECT_EQ(panel->Label_Loan_等额本金(kLastPayment)->text(), "2,788.32元");
    EXPECT_EQ(panel->Label_Loan_Difference->text(),
              "等额本金比等额本息少付利息173,574.04元，首月月供多1,553.84元");
    ASSERT_EQ(panel->Grid_Loan_Schedule->rowCount(), 360);
    EXPECT_EQ(panel->Grid_Loan_Schedule->item(0, 1)->text(), "5,307.27");
    EXPECT_EQ(panel->findChild<PrincipalInterestChart*>()->Years().size(), 30u);

    Choose(panel->Combo_Loan_Method, 1);
    EXPECT_EQ(panel->Grid_Loan_Schedule->item(0, 1)->text(), "6,861.11");
    EXPECT_EQ(panel->Grid_Loan_Schedule->item(359, 5)->text(), "0.00");
}

TEST_F(LoanPanelTest, BadInputShowsItsMessageAndNoResult) {
    TypeMillion();
    Type(panel->Text_Loan_Rate(0), "-1");
    Click(panel->Command_Loan_WorkOut);
    EXPECT_EQ(Message(), "商业贷款年利率不能为负数");
    EXPECT_EQ(panel->Label_Loan_等额本息(kFirstPayment)->text(), "");
    EXPECT_EQ(panel->Tab_Loan_Pages->currentIndex(), LoanPanel::kInputPage);

    Type(panel->Text_Loan_Rate(0), "4.9");
    Type(panel->Text_Loan_Term(0), "0");
    Click(panel->Command_Loan_WorkOut);
    EXPECT_EQ(Message(), "商业贷款期限应在1到30年之间");
}

TEST_F(LoanPanelTest, AmountFromPriceIsShownInItsField) {
    TypeMillion();
    Click(panel->Option_Loan_Source(1));
    EXPECT_TRUE(panel->Text_Loan_Price->isEnabled());
    EXPECT_FALSE(panel->Text_Loan_Amount(0)->isEnabled());
    Type(panel->Text_Loan_Price, "300");
    Type(panel->Text_Loan_DownRatio, "100");
    Click(panel->Command_Loan_WorkOut);
    EXPECT_EQ(Message(), "首付比例为100%，无需贷款");
    Type(panel->Text_Loan_DownRatio, "30");
    Click(panel->Command_Loan_WorkOut);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(panel->Text_Loan_Amount(0)->text(), "210");
    EXPECT_TRUE(panel->Label_Loan_Summary->text().startsWith("贷款总额：2,100,000.00元"));
}

TEST_F(LoanPanelTest, CombinedLoanWithLprForTheCommercialPart) {
    Click(panel->Option_Loan_Kind(2));
    EXPECT_TRUE(panel->Frame_Loan_Part(1)->isEnabled());
    Type(panel->Text_Loan_Amount(0), "100");
    Choose(panel->Combo_Loan_RateKind(0), 1);
    EXPECT_TRUE(panel->Text_Loan_Lpr(0)->isEnabled());
    EXPECT_FALSE(panel->Text_Loan_Rate(0)->isEnabled());
    Type(panel->Text_Loan_Lpr(0), "4.2");
    Type(panel->Text_Loan_BasisPoints(0), "70");
    Type(panel->Text_Loan_Term(0), "30");
    Type(panel->Text_Loan_Amount(1), "60");
    Type(panel->Text_Loan_Rate(1), "3.1");
    Type(panel->Text_Loan_Term(1), "300");
    Choose(panel->Combo_Loan_TermUnit(1), 1);
    Click(panel->Command_Loan_WorkOut);
    ASSERT_EQ(Message(), "");

    LoanForm f;
    f.kind = LoanKind::Combined;
    f.parts[0] = {"100", RateKind::Annual, "4.9", "", "", "30", TermUnit::Years};
    f.parts[1] = {"60", RateKind::Annual, "3.1", "", "", "25", TermUnit::Years};
    const Evaluation e = Evaluate(f);
    for (int r = 0; r < kResultRows; ++r) {
        EXPECT_EQ(panel->Label_Loan_等额本息(r)->text().toStdString(),
                  e.cells[0][static_cast<std::size_t>(r)]);
        EXPECT_EQ(panel->Label_Loan_等额本金(r)->text().toStdString(),
                  e.cells[1][static_cast<std::size_t>(r)]);
    }
}

TEST_F(LoanPanelTest, PrepaymentsAreAddedCheckedAndComputed) {
    TypeMillion();
    Type(panel->Text_Loan_PrepayPeriod, "0");
    Type(panel->Text_Loan_PrepayAmount, "20");
    Click(panel->Command_Loan_PrepayAdd);
    EXPECT_EQ(Message(), "提前还款期数必须是大于0的整数");
    EXPECT_EQ(panel->Grid_Loan_Prepayments->rowCount(), 0);

    Type(panel->Text_Loan_PrepayPeriod, "12");
    Click(panel->Command_Loan_PrepayAdd);
    ASSERT_EQ(panel->Grid_Loan_Prepayments->rowCount(), 1);
    EXPECT_EQ(panel->Grid_Loan_Prepayments->item(0, 2)->text(), "缩短还款期限");
    Click(panel->Command_Loan_WorkOut);
    EXPECT_EQ(panel->Label_Loan_等额本息(kInterestSaved)->text(), "440,629.64元");
    EXPECT_EQ(panel->Label_Loan_等额本息(kMonthsAfter)->text(), "240期");
    EXPECT_EQ(panel->Grid_Loan_Schedule->rowCount(), 240);
    EXPECT_EQ(panel->Grid_Loan_Schedule->item(11, 4)->text(), "200,000.00");

    // A prepayment past the term is refused when computing.
    Type(panel->Text_Loan_PrepayPeriod, "400");
    Type(panel->Text_Loan_PrepayAmount, "1");
    Click(panel->Command_Loan_PrepayAdd);
    EXPECT_EQ(Message(), "提前还款期数不能超过360");
    Type(panel->Text_Loan_PrepayPeriod, "360");
    Type(panel->Text_Loan_PrepayAmount, "1");
    Choose(panel->Combo_Loan_PrepayMode, 1);
    Click(panel->Command_Loan_PrepayAdd);
    ASSERT_EQ(panel->Grid_Loan_Prepayments->rowCount(), 2);
    Click(panel->Command_Loan_WorkOut);
    EXPECT_EQ(Message(), "提前还款期数应在1到359之间（商业贷款共360期）");

    panel->Grid_Loan_Prepayments->selectRow(1);
    Click(panel->Command_Loan_PrepayRemove);
    ASSERT_EQ(panel->Grid_Loan_Prepayments->rowCount(), 1);
    Click(panel->Command_Loan_PrepayClear);
    EXPECT_EQ(panel->Grid_Loan_Prepayments->rowCount(), 0);
    Click(panel->Command_Loan_WorkOut);
    EXPECT_EQ(panel->Label_Loan_等额本息(kInterestSaved)->text(), "—");
}

TEST_F(LoanPanelTest, ExportWritesTheShownScheduleOnlyWhenAsked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int asked = 0;
    QString answer;
    panel->SetSaveChooser([&](QWidget*, const QString& suggested) {
        ++asked;
        EXPECT_TRUE(suggested.endsWith("房贷还款计划-等额本金.csv")) << suggested.toStdString();
        return answer;
    });
    Click(panel->Command_Loan_Export);
    EXPECT_EQ(Message(), "请先计算，再导出还款计划");
    EXPECT_EQ(asked, 0);

    TypeMillion();
    Click(panel->Command_Loan_WorkOut);
    Choose(panel->Combo_Loan_Method, 1);
    Click(panel->Command_Loan_Export);  // cancelled
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    answer = dir.filePath("计划.csv");
    Click(panel->Command_Loan_Export);
    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 362);  // header, 360 periods, sums
    EXPECT_EQ(lines[1], "1,6861.11,2777.78,4083.33,0.00,997222.22");
    EXPECT_EQ(lines[361], "合计,1737041.08,1000000.00,737041.08,0.00,");
    EXPECT_TRUE(Message().startsWith("已导出到："));

    answer = dir.filePath("no-such-folder/计划.csv");
    Click(panel->Command_Loan_Export);
    EXPECT_TRUE(Message().startsWith("无法写入文件：")) << Message().toStdString();
}

TEST_F(LoanPanelTest, ResetClearsInputsResultsAndPrepayments) {
    TypeMillion();
    Type(panel->Text_Loan_PrepayPeriod, "12");
    Type(panel->Text_Loan_PrepayAmount, "20");
    Click(panel->Command_Loan_PrepayAdd);
    Click(panel->Option_Loan_Kind(2));
    Click(panel->Command_Loan_WorkOut);
    Click(panel->Command_Loan_Reset);
    EXPECT_TRUE(panel->Text_Loan_Amount(0)->text().isEmpty());
    EXPECT_TRUE(panel->Option_Loan_Kind(0)->isChecked());
    EXPECT_EQ(panel->Grid_Loan_Prepayments->rowCount(), 0);
    EXPECT_EQ(panel->Grid_Loan_Schedule->rowCount(), 0);
    EXPECT_EQ(panel->Label_Loan_等额本息(kFirstPayment)->text(), "");
}

TEST_F(LoanPanelTest, EveryControlHasAnAccessibleName) {
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QTableWidget*>(w))
            continue;
        if (w->parent() && qobject_cast<QComboBox*>(w->parent())) continue;  // a list's own line edit
        if (qobject_cast<QTableWidget*>(w->parentWidget())) continue;        // the table's corner button
        if (w->objectName() == "qt_tabwidget_tabbar" || w->inherits("QTabBar")) continue;
        EXPECT_FALSE(w->accessibleName().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

}  // namespace
}  // namespace tallora::loan
