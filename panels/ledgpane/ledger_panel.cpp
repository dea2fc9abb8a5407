#include "panels/ledgpane/ledger_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRadioButton>

#include "common/widgets/look.h"
#include "panels/kit/host_front.h"
#include "panels/ledgpane/ledger_keymap.h"
#include "readout.h"

namespace tallora::ledgpane {

using namespace panelkit;

namespace {

struct KeyCell {
    Key key;
    const char* name;  // objectName after "Command_Accounting_"
    const char* tip;
    int row, col, rowSpan;
};

// The keypad, 5 columns by 6 rows; + is three rows high and = two, as on an adding machine.
const KeyCell kKeypad[] = {
    {Key::GrandTotal, "GrandTotal", "总计：调出各次结果之和 (G)", 0, 0, 1},
    {Key::MarkUp, "MarkUp", "加价：成本 MU 加价率 = (M)", 0, 1, 1},
    {Key::TaxMinus, "TaxMinus", "除税：含税金额 TAX− (Shift+T)", 0, 2, 1},
    {Key::TaxPlus, "TaxPlus", "加税：不含税金额 TAX+ (T)", 0, 3, 1},
    {Key::ClearAll, "ClearAll", "全清 (Esc)", 0, 4, 1},
    {Key::Cost, "Cost", "成本 (C)", 1, 0, 1},
    {Key::Sell, "Sell", "售价 (S)", 1, 1, 1},
    {Key::Margin, "Margin", "毛利率（按售价计） (P)", 1, 2, 1},
    {Key::Backspace, "Backspace", "退格 (Backspace)", 1, 3, 1},
    {Key::ClearEntry, "ClearEntry", "清除输入 (Delete)", 1, 4, 1},
    {Key::Digit7, "Digit(7)", "7", 2, 0, 1},
    {Key::Digit8, "Digit(8)", "8", 2, 1, 1},
    {Key::Digit9, "Digit(9)", "9", 2, 2, 1},
    {Key::Divide, "Divide", "除 (/)", 2, 3, 1},
    {Key::Multiply, "Multiply", "乘 (*)", 2, 4, 1},
    {Key::Digit4, "Digit(4)", "4", 3, 0, 1},
    {Key::Digit5, "Digit(5)", "5", 3, 1, 1},
    {Key::Digit6, "Digit(6)", "6", 3, 2, 1},
    {Key::Subtract, "Subtract", "减 (-)", 3, 3, 1},
    {Key::Add, "Add", "加 (+)", 3, 4, 3},
    {Key::Digit1, "Digit(1)", "1", 4, 0, 1},
    {Key::Digit2, "Digit(2)", "2", 4, 1, 1},
    {Key::Digit3, "Digit(3)", "3", 4, 2, 1},
    {Key::Equals, "Equals", "等于 (Enter)", 4, 3, 2},
    {Key::Digit0, "Digit(0)", "0", 5, 0, 1},
    {Key::DoubleZero, "DoubleZero", "00 (D)", 5, 1, 1},
    {Key::Point, "Point", "小数点 (.)", 5, 2, 1},
};

constexpr int kPadX = 10, kPadY = 126, kKeyW = 52, kKeyH = 38, kGap = 4;

}  // namespace

LedgerPanel::LedgerPanel(QWidget* host, const QString& dataFolder)
    : QWidget(host), dataFolder_(dataFolder), tapeStore_(dataFolder) {
    setObjectName(QStringLiteral("Panel_Accounting"));
    setAccessibleName(QStringLiteral("财会计算"));
    setGeometry(0, 0, look::kPanelWidth, look::kPanelHeight);
    look::PaintBack(this);
    setFocusPolicy(Qt::StrongFocus);
    BuildDisplay();
    BuildSettings();
    BuildKeypad();
    BuildTape();
    BuildCapital();
    // The engine writes to the widgets at once, so it comes last.
    engine_ = std::make_unique<LedgerEngine>(static_cast<LedgerDisplay&>(*this));
    ShowTape(engine_->tape());
    Accounting_Restore();
    host->installEventFilter(this);
    setFocus();
}

LedgerPanel::~LedgerPanel() {
    // A clearing still offered for undo is final when the program ends.
    undo_->Lapse();
}

void LedgerPanel::BuildDisplay() {
    display_ = new QLabel(this);
    display_->setObjectName(QStringLiteral("Label_Accounting_Display"));
    display_->setAccessibleName(QStringLiteral("显示"));
    display_->setGeometry(10, 8, 276, 50);
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setStyleSheet(QStringLiteral(
        "QLabel { background: white; border: 1px solid rgb(160,160,160); padding-right: 6px; }"));
    QFont f = display_->font();
    f.setPointSize(20);
    display_->setFont(f);
    panels::MarkReadout(display_);

    pending_ = new QLabel(display_);
    pending_->setObjectName(QStringLiteral("Label_Accounting_Pending"));
    pending_->setGeometry(5, 3, 60, 16);
    pending_->setStyleSheet(QStringLiteral("QLabel { border: none; background: transparent; }"));
    pending_->setAccessibleName(QStringLiteral("待算运算"));
    panels::MarkReadout(pending_);

    status_ = look::Caption(this, QString(), look::kBlue, 10, 60, 276, 18, look::CaptionFit::Measured);
    status_->setObjectName(QStringLiteral("Label_Accounting_Status"));
    status_->setAccessibleName(QStringLiteral("状态"));
    panels::MarkReadout(status_);
    registers_ = look::Caption(this, QString(), look::kBlue, 10, 380, 276, 18, look::CaptionFit::Measured);
    registers_->setObjectName(QStringLiteral("Label_Accounting_Registers"));
    registers_->setAccessibleName(QStringLiteral("成本售价毛利率"));
    panels::MarkReadout(registers_);
}

void LedgerPanel::BuildSettings() {
    look::Caption(this, QStringLiteral("小数："), look::kBlue, 10, 82, -1, -1, look::CaptionFit::Measured);
    decimals_ = new QButtonGroup(this);
    const char* decimalCaptions[] = {"F", "4", "3", "2", "0", "A"};
    const char* decimalTips[] = {"浮动小数 (Ctrl+F)", "4 位小数 (Ctrl+4)",
                                 "3 位小数 (Ctrl+3)", "2 位小数 (Ctrl+2)",
                                 "不留小数 (Ctrl+0)", "加法模式：加减的整数按分输入，240 即 2.40 (Ctrl+A)"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(decimalCaptions[i]), this);
        r->setObjectName(QStringLiteral("Option_Accounting_Decimals(%1)").arg(i));
        r->setAccessibleName(r->text());
        r->setToolTip(QString::fromUtf8(decimalTips[i]));
        r->setGeometry(50 + i * 39, 80, 38, 20);
        decimals_->addButton(r, i);
    }
    decimals_->button(static_cast<int>(DecimalSetting::Floating))->setChecked(true);
    // The checked state is what counts, whatever checked it: a click, the
    // arrow keys, an assistive tool's press or the program itself.
    connect(decimals_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on || !engine_) return;
        engine_->SetDecimals(static_cast<DecimalSetting>(id));
        Accounting_SaveSettings();
    });

    look::Caption(this, QStringLiteral("舍入："), look::kBlue, 10, 104, -1, -1, look::CaptionFit::Measured);
    rounding_ = new QButtonGroup(this);
    const char* roundingCaptions[] = {"↑", "5/4", "↓"};
    const char* roundingTips[] = {"进位 (Ctrl+U)", "四舍五入 (Ctrl+5)", "舍去 (Ctrl+D)"};
    const int roundingX[] = {50, 89, 136};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(roundingCaptions[i]), this);
        r->setObjectName(QStringLiteral("Option_Accounting_Rounding(%1)").arg(i));
        r->setAccessibleName(r->text());
        r->setToolTip(QString::fromUtf8(roundingTips[i]));
        r->setGeometry(roundingX[i], 102, i == 1 ? 46 : 38, 20);
        rounding_->addButton(r, i);
    }
    rounding_->button(static_cast<int>(Rounding::HalfUp))->setChecked(true);
    connect(rounding_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on || !engine_) return;
        engine_->SetRounding(static_cast<Rounding>(id));
        Accounting_SaveSettings();
    });

    look::Caption(this, QStringLiteral("税率(%)："), look::kBlue, 184, 104, -1, -1,
                  look::CaptionFit::Measured);
    taxRate_ = new QLineEdit(QStringLiteral("13"), this);
    taxRate_->setObjectName(QStringLiteral("Text_Accounting_TaxRate"));
    taxRate_->setAccessibleName(QStringLiteral("税率(%)"));
    taxRate_->setGeometry(246, 101, 40, 22);
    taxRate_->setMaxLength(8);
    connect(taxRate_, &QLineEdit::editingFinished, this, &LedgerPanel::Accounting_ApplyTaxRate);
    // Enter ends the rate: the keys go back to the keypad.
    connect(taxRate_, &QLineEdit::returnPressed, this, [this] { setFocus(); });
}

void LedgerPanel::BuildKeypad() {
    for (const KeyCell& c : kKeypad) {
        QPushButton* b =
            look::Button(this, QString::fromStdString(KeyCaption(c.key)), QString::fromUtf8(c.tip),
                         kPadX + c.col * (kKeyW + kGap), kPadY + c.row * (kKeyH + kGap), kKeyW,
                         c.rowSpan * kKeyH + (c.rowSpan - 1) * kGap);
        b->setObjectName(QStringLiteral("Command_Accounting_") + QString::fromUtf8(c.name));
        b->setFocusPolicy(Qt::NoFocus);  // keys typed on the keyboard stay with the panel
        const Key key = c.key;
        connect(b, &QPushButton::clicked, this, [this, key] {
            engine_->Press(key);
            setFocus();  // the keyboard goes on with the keypad
        });
        keys_[key] = b;
    }
}

bool LedgerPanel::event(QEvent* event) {
    // Keys the calculator uses go to it before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride &&
        (CommandFor(*static_cast<QKeyEvent*>(event)).kind != KeyCommand::None ||
         undo_->WantsKey(*static_cast<QKeyEvent*>(event)))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool LedgerPanel::Accounting_Command(const QKeyEvent& event) {
    if (undo_->TakeKey(event)) return true;
    const KeyCommand c = CommandFor(event);
    switch (c.kind) {
        case KeyCommand::Press:
            engine_->Press(c.key);
            return true;
        case KeyCommand::Decimals:
            decimals_->button(c.setting)->setChecked(true);
            return true;
        case KeyCommand::Rounding:
            rounding_->button(c.setting)->setChecked(true);
            return true;
        case KeyCommand::Copy:
            Accounting_CopyDisplay();
            return true;
        case KeyCommand::Paste:
            engine_->Paste(QApplication::clipboard()->text().toStdString());
            return true;
        case KeyCommand::None:
            break;
    }
    return false;
}

void LedgerPanel::Accounting_CopyDisplay() {
    const std::string& plain = engine_->screen().plainNumber;
    if (!plain.empty()) QApplication::clipboard()->setText(QString::fromStdString(plain));
}

void LedgerPanel::keyPressEvent(QKeyEvent* event) {
    if (!Accounting_Command(*event)) QWidget::keyPressEvent(event);
}

bool LedgerPanel::eventFilter(QObject* watched, QEvent* event) {
    // The program shows a tab by raising its container: the keyboard then
    // belongs to the calculator.
    if (watched == parentWidget() && event->type() == QEvent::ZOrderChange && window()->isActiveWindow() &&
        panelkit::HostInFront(parentWidget()))
        setFocus();
    // The tape keeps its arrow keys, F2 and Ctrl+C (the selected line);
    // calculator keys go to the keypad. (While a line is being corrected its
    // editor has the keys.)
    if (watched == tape_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy) && Accounting_Command(*key)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LedgerPanel::ShowScreen(const Screen& screen) {
    panels::SetReadout(display_, QString::fromStdString(screen.number));
    panels::SetReadout(pending_, QString::fromStdString(screen.pendingKey));
    if (!screen.error.empty()) {
        // The error is announced once, when it appears.
        const QString text =
            QStringLiteral("错误：%1，按 AC 重新开始").arg(QString::fromStdString(screen.error));
        if (status_->text() != text) panels::SetReadout(status_, text, panels::Announce::Alert);
        look::SetTextColor(status_, look::kRed);
    } else {
        panels::SetReadout(status_, QStringLiteral("GT %1    项数 %2")
                                        .arg(QString::fromStdString(exact::GroupDigits(screen.grandTotal)))
                                        .arg(screen.itemCount));
        look::SetTextColor(status_, look::kBlue);
    }
    QStringList registers;
    if (!screen.cost.empty()) registers << QStringLiteral("成本 ") + QString::fromStdString(screen.cost);
    if (!screen.sell.empty()) registers << QStringLiteral("售价 ") + QString::fromStdString(screen.sell);
    if (!screen.margin.empty())
        registers << QStringLiteral("毛利率 ") + QString::fromStdString(screen.margin) + "%";
    panels::SetReadout(registers_, registers.join(QStringLiteral("    ")));

    capital_->setText(QString::fromStdString(screen.capital.text));
    // A margin is no fault of the user's: its note is grey, not red.
    look::SetTextColor(capital_, screen.capital.ok()                                   ? QColor(Qt::black)
                                 : screen.capital.refusal == CapitalRefusal::NotAmount ? look::kGrey
                                                                                       : look::kRed);
    copyCapital_->setEnabled(screen.capital.ok());
}

}  // namespace tallora::ledgpane
