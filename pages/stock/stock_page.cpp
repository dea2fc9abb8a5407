#include "stock_page.h"

#include <QSignalBlocker>

#include "common/qt/text.h"
#include "common/qtcore/help_figures.h"
#include "common/widgets/look.h"
#include "pages/kit/action_row.h"

namespace look = tallora::look;
namespace kit = tallora::kit;
namespace calc = tallora::stock;

namespace {

// Columns of the page's rows: caption, field, unit caption.
constexpr int kLeft = 20, kRight = 290;
constexpr int kCaptionWidth = 100, kFieldWidth = 110, kUnitWidth = 44, kRowHeight = 21;
constexpr int kLeftField = kLeft + kCaptionWidth, kRightField = kRight + kCaptionWidth;

// The currency captions, in the order the market change writes them.
constexpr int kCurrencyCaptions[] = {9, 14, 20, 21, 22, 23};

// A field of a row: the caption sits in the column left of it.
kit::FieldRow Row(int index, kit::Role role, const char* caption, const char* tooltip, int x, int y,
                  int captionLabel, const char* unit, int unitLabel, bool required = false) {
    return {.index = index,
            .role = role,
            .caption = caption,
            .tooltip = tooltip,
            .place = QRect(x, y, kFieldWidth, kRowHeight),
            .captionX = x - kCaptionWidth,
            .captionLabel = captionLabel,
            .unit = unit,
            .unitLabel = unitLabel,
            .initial = "0",
            .required = required,
            // Results are read-only, but they take the focus and can be selected and copied.
            .lock = role == kit::Role::Result ? kit::Lock::ReadOnly : kit::Lock::None};
}

std::vector<kit::FieldRow> FieldRows() {
    using kit::Role;
    std::vector<kit::FieldRow> rows = {
        Row(calc::kBuyPrice, Role::Input, "股票买入价格：", "股票买入价格", kLeftField, 82, 3, "元", 9, true),
        Row(calc::kQuantity, Role::Input, "股票买入数量：", "股票买入数量", kRightField, 82, 4, "股", 10,
            true),
        Row(calc::kRate, Role::Input, "佣金比率：", "佣金比率", kLeftField, 114, 5, "%", 11),
        Row(calc::kSellPrice, Role::Input, "股票卖出价格：", "股票卖出价格", kRightField, 114, 8, "元", 14),
        Row(calc::kBuyCost, Role::Result, "买入成本：", "买入成本", kLeftField, 236, 16, "元", 21),
        Row(calc::kSellCost, Role::Result, "卖出成本：", "卖出成本", kRightField, 236, 17, "元", 20),
        Row(calc::kTotalCost, Role::Result, "交易税费合计：", "交易税费合计", kLeftField, 268, 18, "元", 23),
        Row(calc::kProfit, Role::Result, "股票投资损益：", "投资该只股票的损益", kRightField, 268, 19, "元",
            22),
    };
    for (kit::FieldRow& r : rows) {
        if (r.index != calc::kRate) continue;
        r.initial = "0.3";
        r.quietDelete = true;  // the rate stays silent on Delete
    }
    return rows;
}

}  // namespace

StockPage::StockPage(QWidget* container)
    : QObject(container),
      Picture_Stock(container),
      fields(container, Text_Stock_Value,
             {.captions = &Label_Stock_Tips,
              .units = &Label_Stock_Tips,
              .captionW = kCaptionWidth,
              .captionH = kRowHeight,
              .unitW = kUnitWidth,
              .unitH = kRowHeight,
              .fieldFirst = true},
             FieldRows()),
      standard(container, "Stock", "stock", "stock-2026.json", calc::CurrentSetLacking, 5) {
    Combo_Stock_标准 = standard.list();
    buildPage();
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
    auto caption = [this](int i, const char* text, int x, int y) {
        return Label_Stock_Tips.add(i, look::Caption(Picture_Stock, QString::fromUtf8(text), look::kBlue, x,
                                                     y, kCaptionWidth, kRowHeight));
    };

    Label_Stock_Tips.add(0, look::PageHeading(Picture_Stock, QStringLiteral("计算公式 - 股票计算")));

    caption(1, "计算项目：", kLeft, 45);
    Combo_计算项目 =
        addList("Combo_计算项目", "计算项目", {"计算股票投资损益", "计算保本卖出价格"}, kLeftField, 44);
    caption(2, "交易对象：", kRight, 45);
    Combo_交易对象 =
        addList("Combo_交易对象", "交易对象", {"上海A股", "上海B股", "深圳A股", "深圳B股"}, kRightField, 44);

    // Inputs, in tab order: buy price, quantity, rate, sell price.
    for (int i : {calc::kBuyPrice, calc::kQuantity, calc::kRate, calc::kSellPrice}) fields.build(i);

    // 免五, under the rate's caption beside the buttons (the rate's row has no room left between its
    // unit and the right column); shown under today's figures only.
    Check_Stock_免五 = new QCheckBox(QStringLiteral("免五"), Picture_Stock);
    Check_Stock_免五->setObjectName(QStringLiteral("Check_Stock_免五"));
    Check_Stock_免五->setToolTip(QStringLiteral("不收每笔最低佣金（证券公司约定“免五”时勾选）"));
    Check_Stock_免五->setAccessibleName(QStringLiteral("免五"));
    Check_Stock_免五->setAccessibleDescription(Check_Stock_免五->toolTip());
    Check_Stock_免五->setGeometry(kLeft, 156, kCaptionWidth - 10, kRowHeight);
    Check_Stock_免五->hide();

    const kit::ActionRow actions = kit::AddActionRow(Picture_Stock, "Stock", kLeftField, 154, 90, 80);
    Command_Stock_WorkOut = actions.workOut;
    Command_Stock_Reset = actions.reset;
    Command_Stock_Zero = actions.zero;

    look::SolidLine(Picture_Stock, 198);
    look::BoldCaption(caption(15, "计算结果", 12, 206));

    for (int i : {calc::kBuyCost, calc::kSellCost, calc::kTotalCost, calc::kProfit}) fields.build(i);

    // Tab reads the page: the left column's list and inputs, then the right
    // column's, the buttons, then the results.
    std::vector<kit::TabStop> stops = fields.tabStops();
    for (QWidget* list : {Combo_计算项目, Combo_交易对象}) stops.push_back({list, kit::Stop::Input});
    stops.push_back({Check_Stock_免五, kit::Stop::Input});
    for (const kit::TabStop& b : actions.tabStops()) stops.push_back(b);
    kit::SetReadingOrder(Picture_Stock, std::move(stops), kRight);
}

void StockPage::Stock_Init() {
    Combo_计算项目->setCurrentIndex(calc::kProfitMode);                    // runs Stock_ModeChanged
    Combo_交易对象->setCurrentIndex(calc::kShanghaiA);                     // runs Stock_MarketChanged
    Combo_Stock_标准->setCurrentIndex(static_cast<int>(standard.kept()));  // runs Stock_StandardChanged
    // F1 lists both figure sets with their dates and sources.
    Picture_Stock->setProperty(tallora::kHelpFiguresProperty, Stock_FigureHelp().join(QLatin1Char('\n')));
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
    if (current()) showChargeFigures();
}

void StockPage::Stock_WorkOut() {
    calc::Fields f = fields.texts<calc::Fields>();
    const int mode = Combo_计算项目->currentIndex(), market = Combo_交易对象->currentIndex();
    if (!current()) {
        fields.Show(calc::WorkOut(mode, market, f));
        return;
    }
    if (market < 0 || market >= calc::kMarketCount) return;
    fields.Show(calc::WorkOutCurrent(mode, market, (*markets_)[market], Check_Stock_免五->isChecked(), f));
}

void StockPage::Stock_Reset() {
    fields.ResetInputs();
    // Under today's figures the user's own commission rate is the one to go back to.
    const QString rate = standard.value(QStringLiteral("2026/commissionRate")).toString();
    if (current() && !rate.isEmpty()) Text_Stock_Value(calc::kRate)->setText(rate);
}

void StockPage::Stock_StandardChanged() {
    markets_.reset();
    if (standard.chosen() == kit::Standard::Current) {
        if (const tallora::figures::FigureSet* set = standard.current()) {
            standard.keep();
            markets_ = calc::MarketsOf(*set);
        }
    } else {
        standard.keep();
    }
    Check_Stock_免五->setVisible(current());
    if (current()) {
        const QString rate = standard.value(QStringLiteral("2026/commissionRate")).toString();
        if (!rate.isEmpty()) Text_Stock_Value(calc::kRate)->setText(rate);
        const QSignalBlocker quiet(Check_Stock_免五);  // shown as kept, not a new choice
        Check_Stock_免五->setChecked(standard.value(QStringLiteral("2026/waiveMinimum")).toBool());
        showChargeFigures();
    } else {
        for (int i : {calc::kBuyCost, calc::kSellCost})
            Text_Stock_Value(i)->setToolTip(tallora::FromUtf8(fields.row(i).tooltip));
    }
}

void StockPage::Stock_KeepRate() {
    if (current())
        standard.setValue(QStringLiteral("2026/commissionRate"), Text_Stock_Value(calc::kRate)->text());
}

void StockPage::Stock_KeepWaive() {
    if (current()) standard.setValue(QStringLiteral("2026/waiveMinimum"), Check_Stock_免五->isChecked());
}

QStringList StockPage::Stock_FigureHelp() {
    QStringList lines;
    for (const std::string& line : calc::FigureHelpLines(standard.current()))
        lines << tallora::FromUtf8(line);
    return lines;
}

void StockPage::showChargeFigures() {
    const int market = Combo_交易对象->currentIndex();
    const tallora::figures::FigureSet* set = standard.current();
    if (set == nullptr || market < 0 || market >= calc::kMarketCount) return;
    const std::string key(calc::kMarketKeys[market]);
    auto lines = [&](bool sell) {
        std::string text;
        auto add = [&](const std::string& name) {
            if (const auto* f = set->find(name)) text += "\n" + tallora::figures::Describe(*f, false);
        };
        add(key + ".commissionMinimum");
        for (const auto* f : set->withPrefix(key + ".fee.")) add(f->key);
        if (sell) add(key + ".stampDuty");
        return text + "\n每项费用分别四舍五入到分。";
    };
    Text_Stock_Value(calc::kBuyCost)
        ->setToolTip(QStringLiteral("买入成本") + tallora::FromUtf8(lines(false)));
    Text_Stock_Value(calc::kSellCost)
        ->setToolTip(QStringLiteral("卖出成本") + tallora::FromUtf8(lines(true)));
}

void StockPage::Stock_Zero() { fields.ZeroResults(); }
