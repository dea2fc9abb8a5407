#include "stock_page.h"

#include <iterator>

#include "common/fieldrules.h"
#include "common/qt/look.h"
#include "common/qt/message.h"
#include "common/qt/sound.h"
#include "common/qt/text.h"
#include "common/qt/value_field.h"

using namespace tallora;
namespace calc = tallora::stock;

namespace {

// Columns of the page's rows: caption, field, unit caption.
constexpr int kLeft = 20, kRight = 290;
constexpr int kCaptionWidth = 100, kFieldWidth = 110, kUnitWidth = 44, kRowHeight = 21;

// The currency captions, in the order the market change writes them.
constexpr int kCurrencyCaptions[] = {9, 14, 20, 21, 22, 23};

}  // namespace

StockPage::StockPage(QWidget* container) : QObject(container), Picture_Stock(container) { buildPage(); }

QLineEdit* StockPage::addField(int index, const char* text, const char* tooltip, int x, int y) {
    auto* e = Text_Stock_Value.add(index, new QLineEdit(QString::fromUtf8(text), Picture_Stock));
    e->setGeometry(x, y, kFieldWidth, kRowHeight);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setToolTip(QString::fromUtf8(tooltip));
    return e;
}

QComboBox* StockPage::addList(const char* name, const char* tooltip, std::initializer_list<const char*> items,
                              int x, int y) {
    auto* c = new QComboBox(Picture_Stock);  // not editable: a drop-down list of its items only
    c->setObjectName(QString::fromUtf8(name));
    for (const char* item : items) c->addItem(QString::fromUtf8(item));
    c->setCurrentIndex(-1);  // Stock_Init makes the first selection
    c->setToolTip(QString::fromUtf8(tooltip));
    c->setAccessibleName(QString::fromUtf8(tooltip));
    c->setGeometry(x, y, kFieldWidth + 40, kRowHeight + 2);
    return c;
}

void StockPage::buildPage() {
    look::PaintBack(Picture_Stock);
    // A caption of Label_Stock_Tips; the field captions name the field beside them.
    auto caption = [this](int i, const char* text, const QColor& color, int x, int y, int w) {
        return Label_Stock_Tips.add(
            i, look::Caption(Picture_Stock, QString::fromUtf8(text), color, x, y, w, kRowHeight));
    };
    auto row = [&](int tip, const char* text, const QColor& color, QLineEdit* field, int unitTip,
                   const char* unit, const QColor& unitColor) {
        const int x = field->x() - kCaptionWidth, y = field->y();
        caption(tip, text, color, x, y, kCaptionWidth);
        field->setAccessibleName(look::AccessibleFromCaption(QString::fromUtf8(text)));
        caption(unitTip, unit, unitColor, field->x() + kFieldWidth + 4, y, kUnitWidth);
    };
    const QColor& red = look::kRed;
    const QColor& blue = look::kBlue;
    const int fx = kLeft + kCaptionWidth, rx = kRight + kCaptionWidth;

    Label_Stock_Tips.add(0, look::PageHeading(Picture_Stock, QStringLiteral("计算公式 - 股票计算")));

    caption(1, "计算项目：", blue, kLeft, 45, kCaptionWidth);
    Combo_计算项目 = addList("Combo_计算项目", "计算项目", {"计算股票投资损益", "计算保本卖出价格"}, fx, 44);
    caption(2, "交易对象：", blue, kRight, 45, kCaptionWidth);
    Combo_交易对象 =
        addList("Combo_交易对象", "交易对象", {"上海A股", "上海B股", "深圳A股", "深圳B股"}, rx, 44);

    // Inputs, in tab order: buy price, quantity, rate, sell price.
    row(3, "股票买入价格：", red, addField(0, "0", "股票买入价格", fx, 82), 9, "元", red);
    row(4, "股票买入数量：", red, addField(1, "0", "股票买入数量", rx, 82), 10, "股", red);
    row(5, "佣金比率：", blue, addField(2, "0.3", "佣金比率", fx, 114), 11, "%", blue);
    row(8, "股票卖出价格：", blue, addField(5, "0", "股票卖出价格", rx, 114), 14, "元", blue);

    Command_Stock_WorkOut = look::Button(Picture_Stock, QStringLiteral("计算"),
                                         QStringLiteral("确认无误后点击进行计算"), fx, 154, 80);
    Command_Stock_Reset = look::Button(Picture_Stock, QStringLiteral("重置↑"),
                                       QStringLiteral("重置所有用户输入数据"), fx + 90, 154, 80);
    Command_Stock_Zero = look::Button(Picture_Stock, QStringLiteral("归零↓"),
                                      QStringLiteral("归零所有计算输出结果"), fx + 180, 154, 80);
    Command_Stock_WorkOut->setObjectName(QStringLiteral("Command_Stock_WorkOut"));
    Command_Stock_Reset->setObjectName(QStringLiteral("Command_Stock_Reset"));
    Command_Stock_Zero->setObjectName(QStringLiteral("Command_Stock_Zero"));

    look::SolidLine(Picture_Stock, 198);
    look::BoldCaption(caption(15, "计算结果", blue, 12, 206, kCaptionWidth));

    // Results: read-only, but they take the focus and can be selected and copied.
    row(16, "买入成本：", blue, addField(6, "0", "买入成本", fx, 236), 21, "元", blue);
    row(17, "卖出成本：", blue, addField(7, "0", "卖出成本", rx, 236), 20, "元", blue);
    row(18, "交易税费合计：", blue, addField(8, "0", "交易税费合计", fx, 268), 23, "元", blue);
    row(19, "股票投资损益：", blue, addField(9, "0", "投资该只股票的损益", rx, 268), 22, "元", blue);
    for (int i : {6, 7, 8, 9}) Text_Stock_Value(i)->setReadOnly(true);

    // The tab order follows the rows: the lists, the inputs, the buttons, the results.
    QWidget* order[] = {Combo_计算项目,      Combo_交易对象,      Text_Stock_Value(0),   Text_Stock_Value(1),
                        Text_Stock_Value(2), Text_Stock_Value(5), Command_Stock_WorkOut, Command_Stock_Reset,
                        Command_Stock_Zero,  Text_Stock_Value(6), Text_Stock_Value(7),   Text_Stock_Value(8),
                        Text_Stock_Value(9)};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void StockPage::Stock_Init() {
    Combo_计算项目->setCurrentIndex(calc::kProfitMode);  // runs Stock_ModeChanged
    Combo_交易对象->setCurrentIndex(calc::kShanghaiA);   // runs Stock_MarketChanged
}

void StockPage::Stock_ModeChanged() {
    const int mode = Combo_计算项目->currentIndex();
    if (mode == calc::kProfitMode) Text_Stock_Value(calc::kSellPrice)->setEnabled(true);
    if (mode == calc::kBreakEvenMode) Text_Stock_Value(calc::kSellPrice)->setEnabled(false);
}

void StockPage::Stock_MarketChanged() {
    const int market = Combo_交易对象->currentIndex();
    if (market < 0 || market >= calc::kMarketCount) return;
    const QString currency = tallora::FromUtf8(calc::CurrencyCaption(market));
    for (int i : kCurrencyCaptions) Label_Stock_Tips(i)->setText(currency);
}

calc::Fields StockPage::readFields() const {
    calc::Fields f;
    for (const auto& [i, edit] : Text_Stock_Value.items()) f[i] = edit->text().toStdString();
    return f;
}

void StockPage::writeFields(const calc::Fields& before, const calc::Fields& after) {
    for (const auto& [i, edit] : Text_Stock_Value.items())
        if (after[i] != before[i]) edit->setText(QString::fromStdString(after[i]));
}

void StockPage::Stock_WorkOut() {
    calc::Fields f = readFields();
    const calc::Fields before = f;
    const calc::Outcome outcome =
        calc::WorkOut(Combo_计算项目->currentIndex(), Combo_交易对象->currentIndex(), f);
    writeFields(before, f);  // a failure keeps what was written before it
    const std::string_view message = calc::MessageFor(outcome);
    if (!message.empty()) ShowMessage(tallora::FromUtf8(message));
}

void StockPage::Stock_Reset() {
    Text_Stock_Value(calc::kBuyPrice)->setText(QStringLiteral("0"));
    Text_Stock_Value(calc::kQuantity)->setText(QStringLiteral("0"));
    Text_Stock_Value(calc::kRate)->setText(QStringLiteral("0.3"));
    Text_Stock_Value(calc::kSellPrice)->setText(QStringLiteral("0"));
}

void StockPage::Stock_Zero() {
    for (int i : {calc::kBuyCost, calc::kSellCost, calc::kTotalCost, calc::kProfit})
        Text_Stock_Value(i)->setText(QStringLiteral("0"));
    PlayActionSound(QStringLiteral("归零"));
}

void StockPage::Stock_KeyPress(int Index, int& KeyAscii) {
    // Only the inputs 0, 1, 2 and 5 are filtered; keys in the results pass untouched.
    if (Index < 0 || Index > 5) return;
    if (!FilterAndSpeak(Text_Stock_Value(Index), static_cast<char16_t>(KeyAscii))) KeyAscii = 0;
}

void StockPage::Stock_KeyDown(int Index, int KeyCode) {
    // The rate (2) and the results stay silent on Delete.
    if (Index >= 0 && Index <= 5 && Index != calc::kRate && KeyCode == kDeleteKeyCode)
        PlayActionSound(QStringLiteral("清除"));
}
