#include "panels/ledgpane/ledger_panel.h"

#include <QKeyEvent>
#include <QRadioButton>

#include "panels/ledgpane/ledger_look.h"

namespace tallora::ledgpane {
namespace {

struct KeyCell {
    Key key;
    const char* name;  // objectName after "Command_Accounting_"
    const char* tip;
    int row, col, rowSpan;
};

// The keypad, 5 columns by 6 rows; + is three rows high and = two, as on an adding machine.
const KeyCell kKeypad[] = {
    {Key::GrandTotal, "GrandTotal", "总计：调出各次结果之和", 0, 0, 1},
    {Key::MarkUp, "MarkUp", "加价：成本 MU 加价率 =", 0, 1, 1},
    {Key::TaxMinus, "TaxMinus", "除税：含税金额 TAX−", 0, 2, 1},
    {Key::TaxPlus, "TaxPlus", "加税：不含税金额 TAX+", 0, 3, 1},
    {Key::ClearAll, "ClearAll", "全清", 0, 4, 1},
    {Key::Cost, "Cost", "成本", 1, 0, 1},
    {Key::Sell, "Sell", "售价", 1, 1, 1},
    {Key::Margin, "Margin", "毛利率（按售价计）", 1, 2, 1},
    {Key::Backspace, "Backspace", "退格", 1, 3, 1},
    {Key::ClearEntry, "ClearEntry", "清除输入", 1, 4, 1},
    {Key::Digit7, "Digit(7)", "7", 2, 0, 1},
    {Key::Digit8, "Digit(8)", "8", 2, 1, 1},
    {Key::Digit9, "Digit(9)", "9", 2, 2, 1},
    {Key::Divide, "Divide", "除", 2, 3, 1},
    {Key::Multiply, "Multiply", "乘", 2, 4, 1},
    {Key::Digit4, "Digit(4)", "4", 3, 0, 1},
    {Key::Digit5, "Digit(5)", "5", 3, 1, 1},
    {Key::Digit6, "Digit(6)", "6", 3, 2, 1},
    {Key::Subtract, "Subtract", "减", 3, 3, 1},
    {Key::Add, "Add", "加", 3, 4, 3},
    {Key::Digit1, "Digit(1)", "1", 4, 0, 1},
    {Key::Digit2, "Digit(2)", "2", 4, 1, 1},
    {Key::Digit3, "Digit(3)", "3", 4, 2, 1},
    {Key::Equals, "Equals", "等于", 4, 3, 2},
    {Key::Digit0, "Digit(0)", "0", 5, 0, 1},
    {Key::DoubleZero, "DoubleZero", "00", 5, 1, 1},
    {Key::Point, "Point", "小数点", 5, 2, 1},
};

constexpr int kPadX = 10, kPadY = 126, kKeyW = 52, kKeyH = 38, kGap = 4;

}  // namespace

LedgerPanel::LedgerPanel(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("Panel_Accounting"));
    setAccessibleName(QStringLiteral("财会计算"));
    setGeometry(0, 0, kPanelWidth, kPanelHeight);
    PaintBack(this);
    setFocusPolicy(Qt::StrongFocus);
    BuildDisplay();
    BuildSettings();
    BuildKeypad();
    BuildTape();
    BuildCapital();
    // The engine writes to the widgets at once, so it comes last.
    engine_ = std::make_unique<LedgerEngine>(static_cast<LedgerDisplay&>(*this));
    ShowTape(engine_->tape());
}

LedgerPanel::~LedgerPanel() = default;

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

    pending_ = new QLabel(display_);
    pending_->setObjectName(QStringLiteral("Label_Accounting_Pending"));
    pending_->setGeometry(5, 3, 60, 16);
    pending_->setStyleSheet(QStringLiteral("QLabel { border: none; background: transparent; }"));

    status_ = Caption(this, QString(), kBlue, 10, 60, 276, 18);
    status_->setObjectName(QStringLiteral("Label_Accounting_Status"));
    registers_ = Caption(this, QString(), kBlue, 10, 380, 276, 18);
    registers_->setObjectName(QStringLiteral("Label_Accounting_Registers"));
}

void LedgerPanel::BuildSettings() {
    Caption(this, QStringLiteral("小数："), kBlue, 10, 82);
    decimals_ = new QButtonGroup(this);
    const char* decimalCaptions[] = {"F", "4", "3", "2", "0", "A"};
    const char* decimalTips[] = {"浮动小数", "4 位小数", "3 位小数",
                                 "2 位小数", "不留小数", "加法模式：加减的整数按分输入，240 即 2.40"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(decimalCaptions[i]), this);
        r->setObjectName(QStringLiteral("Option_Accounting_Decimals(%1)").arg(i));
        r->setAccessibleName(r->text());
        r->setToolTip(QString::fromUtf8(decimalTips[i]));
        r->setGeometry(50 + i * 39, 80, 38, 20);
        decimals_->addButton(r, i);
    }
    decimals_->button(static_cast<int>(DecimalSetting::Floating))->setChecked(true);
    connect(decimals_, &QButtonGroup::idClicked, this,
            [this](int id) { engine_->SetDecimals(static_cast<DecimalSetting>(id)); });

    Caption(this, QStringLiteral("舍入："), kBlue, 10, 104);
    rounding_ = new QButtonGroup(this);
    const char* roundingCaptions[] = {"↑", "5/4", "↓"};
    const char* roundingTips[] = {"进位", "四舍五入", "舍去"};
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
    connect(rounding_, &QButtonGroup::idClicked, this,
            [this](int id) { engine_->SetRounding(static_cast<Rounding>(id)); });

    Caption(this, QStringLiteral("税率(%)："), kBlue, 184, 104);
    taxRate_ = new QLineEdit(QStringLiteral("13"), this);
    taxRate_->setObjectName(QStringLiteral("Text_Accounting_TaxRate"));
    taxRate_->setAccessibleName(QStringLiteral("税率(%)"));
    taxRate_->setGeometry(246, 101, 40, 22);
    taxRate_->setMaxLength(8);
    connect(taxRate_, &QLineEdit::editingFinished, this, &LedgerPanel::Accounting_ApplyTaxRate);
}

void LedgerPanel::BuildKeypad() {
    for (const KeyCell& c : kKeypad) {
        auto* b = new QPushButton(QString::fromStdString(KeyCaption(c.key)), this);
        b->setObjectName(QStringLiteral("Command_Accounting_") + QString::fromUtf8(c.name));
        b->setAccessibleName(b->text());
        b->setToolTip(QString::fromUtf8(c.tip));
        b->setFocusPolicy(Qt::NoFocus);  // keys typed on the keyboard stay with the panel
        b->setGeometry(kPadX + c.col * (kKeyW + kGap), kPadY + c.row * (kKeyH + kGap), kKeyW,
                       c.rowSpan * kKeyH + (c.rowSpan - 1) * kGap);
        const Key key = c.key;
        connect(b, &QPushButton::clicked, this, [this, key] { engine_->Press(key); });
        keys_[key] = b;
    }
}

namespace {

const std::map<int, Key>& Keyboard() {
    static const std::map<int, Key> kKeyboard = {
        {Qt::Key_0, Key::Digit0},
        {Qt::Key_1, Key::Digit1},
        {Qt::Key_2, Key::Digit2},
        {Qt::Key_3, Key::Digit3},
        {Qt::Key_4, Key::Digit4},
        {Qt::Key_5, Key::Digit5},
        {Qt::Key_6, Key::Digit6},
        {Qt::Key_7, Key::Digit7},
        {Qt::Key_8, Key::Digit8},
        {Qt::Key_9, Key::Digit9},
        {Qt::Key_Period, Key::Point},
        {Qt::Key_Plus, Key::Add},
        {Qt::Key_Minus, Key::Subtract},
        {Qt::Key_Asterisk, Key::Multiply},
        {Qt::Key_Slash, Key::Divide},
        {Qt::Key_Equal, Key::Equals},
        {Qt::Key_Return, Key::Equals},
        {Qt::Key_Enter, Key::Equals},
        {Qt::Key_Backspace, Key::Backspace},
        {Qt::Key_Delete, Key::ClearEntry},
        {Qt::Key_Escape, Key::ClearAll},
    };
    return kKeyboard;
}

}  // namespace

void LedgerPanel::keyPressEvent(QKeyEvent* event) {
    const auto it = Keyboard().find(event->key());
    if (it == Keyboard().end()) return QWidget::keyPressEvent(event);
    engine_->Press(it->second);
}

bool LedgerPanel::eventFilter(QObject* watched, QEvent* event) {
    // The tape keeps its arrow keys and F2; calculator keys go to the keypad.
    // (While a line is being corrected its editor has the keys.)
    if (watched == tape_ && event->type() == QEvent::KeyPress) {
        const auto it = Keyboard().find(static_cast<QKeyEvent*>(event)->key());
        if (it != Keyboard().end()) {
            engine_->Press(it->second);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LedgerPanel::ShowScreen(const Screen& screen) {
    display_->setText(QString::fromStdString(screen.number));
    pending_->setText(QString::fromStdString(screen.pendingKey));
    if (!screen.error.empty()) {
        status_->setText(
            QStringLiteral("错误：%1，按 AC 重新开始").arg(QString::fromStdString(screen.error)));
        SetTextColor(status_, kRed);
    } else {
        status_->setText(QStringLiteral("GT %1    项数 %2")
                             .arg(QString::fromStdString(exact::GroupDigits(screen.grandTotal)))
                             .arg(screen.itemCount));
        SetTextColor(status_, kBlue);
    }
    QStringList registers;
    if (!screen.cost.empty()) registers << QStringLiteral("成本 ") + QString::fromStdString(screen.cost);
    if (!screen.sell.empty()) registers << QStringLiteral("售价 ") + QString::fromStdString(screen.sell);
    if (!screen.margin.empty())
        registers << QStringLiteral("毛利率 ") + QString::fromStdString(screen.margin) + "%";
    registers_->setText(registers.join(QStringLiteral("    ")));

    capital_->setText(QString::fromStdString(screen.capital.text));
    SetTextColor(capital_, screen.capital.ok() ? QColor(Qt::black) : kRed);
    copyCapital_->setEnabled(screen.capital.ok());
}

}  // namespace tallora::ledgpane
