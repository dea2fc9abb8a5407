// The accounting panel's widgets driven as a user would: keypad clicks,
// keyboard keys, the selectors, check and correct on the tape, copy and export.
#include "panels/ledgpane/ledger_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "panels/ledgpane/tape_export.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tallora::ledgpane {
namespace {

// Records the panel's messages and answers its save dialog, for one test.
struct DialogStandIns {
    DialogStandIns() {
        oldShower = SetMessageShower([this](QWidget*, const QString& text) { messages << text; });
        oldChooser = SetSaveFileChooser(
            [this](QWidget*, const QString&, const QString& filter, const QString& suffix) {
                filters << filter + " " + suffix;
                return savePath;
            });
    }
    ~DialogStandIns() {
        SetMessageShower(oldShower);
        SetSaveFileChooser(oldChooser);
    }
    QStringList messages;
    QStringList filters;
    QString savePath;
    MessageShower oldShower;
    SaveFileChooser oldChooser;
};

class PanelTest : public ::testing::Test {
  protected:
    PanelTest() {
        host.resize(553, 483);
        panel = new LedgerPanel(&host);
        host.show();
    }

    template <typename W = QWidget>
    W* Get(const QString& name) {
        W* w = panel->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void Click(const QString& name) { QTest::mouseClick(Get<QAbstractButton>(name), Qt::LeftButton); }
    // Clicks the keys of a script: digits and . one by one, other tokens by object name.
    void Keys(const QString& script) {
        for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
            if (token[0].isDigit() || token[0] == '.') {
                for (QChar c : token)
                    Click(c == '.' ? QStringLiteral("Command_Accounting_Point")
                                   : QStringLiteral("Command_Accounting_Digit(%1)").arg(c));
            } else {
                Click(QStringLiteral("Command_Accounting_") + token);
            }
        }
    }
    QString Display() { return Get<QLabel>("Label_Accounting_Display")->text(); }
    QTableWidget* Tape() { return Get<QTableWidget>("Grid_Accounting_Tape"); }
    QString Cell(int row, int col) {
        QTableWidgetItem* item = Tape()->item(row, col);
        return item ? item->text() : QString();
    }
    void SetTaxRate(const QString& rate) {
        auto* field = Get<QLineEdit>("Text_Accounting_TaxRate");
        field->selectAll();
        QTest::keyClicks(field, rate);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Opens the value cell of a tape row with 改正 and types a new number into it.
    void CorrectRow(int row, const QString& text) {
        Tape()->setCurrentCell(row, 0);
        Click("Command_Accounting_Correct");
        auto* editor = Tape()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the editor hands its text over in a queued call
    }

    DialogStandIns dialogs;
    QWidget host;
    LedgerPanel* panel;
};

TEST_F(PanelTest, FillsTheHostContainer) {
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 553, 483));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(251, 253, 251));
    EXPECT_EQ(Display(), "0");
}

TEST_F(PanelTest, TaxPlusAtASetRate) {
    SetTaxRate("8");
    Keys("150 TaxPlus");
    EXPECT_EQ(Display(), "162");
    EXPECT_EQ(Cell(0, 0), "150");
    EXPECT_EQ(Cell(0, 1), "TAX+");
    EXPECT_EQ(Cell(0, 2), "162");
    EXPECT_EQ(Cell(0, 3), "税额 12");
    EXPECT_EQ(Get<QLineEdit>("Text_Accounting_Capital")->text(), "壹佰陆拾贰元整");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PanelTest, BadTaxRateIsRefusedAndPutBack) {
    SetTaxRate("8");
    SetTaxRate("120");
    EXPECT_EQ(dialogs.messages, QStringList{"税率应为 0 到 100 之间的数"});
    EXPECT_EQ(Get<QLineEdit>("Text_Accounting_TaxRate")->text(), "8");
    Keys("100 TaxPlus");
    EXPECT_EQ(Display(), "108");
}

TEST_F(PanelTest, KeyboardKeysReachTheEngine) {
    panel->setFocus();
    QTest::keyClicks(panel, "1234+66=");
    EXPECT_EQ(Display(), "1,300");
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_EQ(Display(), "0");
    EXPECT_EQ(Get<QLabel>("Label_Accounting_Status")->text(), "GT 0    项数 0");
    // Keys typed while the tape has the focus still reach the calculator.
    QTest::keyClicks(Tape(), "7+1=");
    EXPECT_EQ(Display(), "8");
}

TEST_F(PanelTest, SelectorsRoundTheResults) {
    Click("Option_Accounting_Decimals(3)");  // 2 decimals
    Click("Option_Accounting_Rounding(2)");  // down
    Keys("2 Divide 3 Equals");
    EXPECT_EQ(Display(), "0.66");
    Click("Option_Accounting_Rounding(0)");  // up
    Keys("2 Divide 3 Equals");
    EXPECT_EQ(Display(), "0.67");
    Click("Option_Accounting_Decimals(5)");  // add mode
    Keys("240 Add 160 Equals");
    EXPECT_EQ(Display(), "4.00");
    EXPECT_EQ(Get<QLabel>("Label_Accounting_Status")->text(), "GT 5.33    项数 2");
}

TEST_F(PanelTest, CorrectingALineRecomputesTheRest) {
    Keys("12 Add 30 Add 5 Equals");
    CorrectRow(1, "40");
    EXPECT_EQ(Cell(1, 0), "40");
    EXPECT_EQ(Cell(1, 2), "52");
    EXPECT_EQ(Cell(2, 2), "57");
    EXPECT_EQ(Display(), "57");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PanelTest, CorrectionThatIsNoNumberIsRefused) {
    Keys("12 Add 30 Equals");
    CorrectRow(0, "1,2");
    EXPECT_EQ(dialogs.messages, QStringList{"请输入数字：只用数字和小数点，最多12位"});
    EXPECT_EQ(Cell(0, 0), "12");
    EXPECT_EQ(Display(), "42");
}

TEST_F(PanelTest, DerivedNumbersCannotBeCorrected) {
    Keys("12 Add 30 Equals TaxPlus");
    Tape()->setCurrentCell(2, 0);
    Click("Command_Accounting_Correct");
    EXPECT_EQ(dialogs.messages, QStringList{"请先在纸带上选中一行输入的数值"});
    EXPECT_FALSE(Tape()->item(2, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(PanelTest, CopiesTheCapitalAmount) {
    Keys("16409.02");
    Click("Command_Accounting_CopyCapital");
    EXPECT_EQ(QApplication::clipboard()->text(), "壹万陆仟肆佰零玖元零贰分");
    Keys("ClearAll 0 Subtract 5 Equals");
    EXPECT_EQ(Get<QLineEdit>("Text_Accounting_Capital")->text(), "负数金额不能写成大写");
    EXPECT_FALSE(Get<QPushButton>("Command_Accounting_CopyCapital")->isEnabled());
}

TEST_F(PanelTest, ZhengAfterJiaoIsASetting) {
    Keys("0.5");
    EXPECT_EQ(Get<QLineEdit>("Text_Accounting_Capital")->text(), "伍角");
    Click("Check_Accounting_ZhengAfterJiao");
    EXPECT_EQ(Get<QLineEdit>("Text_Accounting_Capital")->text(), "伍角整");
}

TEST_F(PanelTest, CopiesTheTape) {
    Keys("12 Add 30 Equals");
    Click("Command_Accounting_CopyTape");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), TapeText(panel->engine().tape()));
    EXPECT_TRUE(QApplication::clipboard()->text().contains("42"));
}

TEST_F(PanelTest, ExportsWhereTheUserChose) {
    QTemporaryDir dir;
    Keys("12 Add 30 Equals");
    dialogs.savePath = dir.filePath("纸带.csv");
    Click("Command_Accounting_ExportCsv");
    QFile csv(dialogs.savePath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().toStdString(), TapeCsv(panel->engine().tape()));

    dialogs.savePath = dir.filePath("tape.txt");
    Click("Command_Accounting_ExportText");
    QFile text(dialogs.savePath);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll().toStdString(), TapeText(panel->engine().tape()));
    EXPECT_EQ(dialogs.filters, (QStringList{"CSV 文件 (*.csv) csv", "文本文件 (*.txt) txt"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PanelTest, CancelledExportWritesNothing) {
    QTemporaryDir dir;
    Keys("1 Equals");
    dialogs.savePath.clear();
    Click("Command_Accounting_ExportCsv");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PanelTest, FailedExportIsReported) {
    QTemporaryDir dir;
    Keys("1 Equals");
    dialogs.savePath = dir.filePath("missing/tape.csv");
    Click("Command_Accounting_ExportCsv");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("无法保存文件："));
}

TEST_F(PanelTest, ClearTapeStartsAfresh) {
    Keys("12 Add 30 Equals");
    Click("Command_Accounting_ClearTape");
    EXPECT_EQ(Tape()->rowCount(), 0);
    EXPECT_EQ(Display(), "0");
    EXPECT_EQ(Get<QLabel>("Label_Accounting_Status")->text(), "GT 0    项数 0");
}

TEST_F(PanelTest, EveryControlHasAnAccessibleName) {
    const auto widgets = panel->findChildren<QWidget*>();
    int controls = 0;
    for (QWidget* w : widgets) {
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QTableWidget*>(w))
            continue;
        if (w != Tape() && Tape()->isAncestorOf(w)) continue;  // the table's own corner button
        ++controls;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_GT(controls, 30);
}

}  // namespace
}  // namespace tallora::ledgpane
