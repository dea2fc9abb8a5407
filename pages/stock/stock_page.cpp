#include "stock_page.h"

#include <QSignalBlocker>

#include "common/qt/events.h"
#include "common/qt/text.h"
#include "common/qtcore/help_figures.h"

namespace kit = tallora::kit;
namespace calc = tallora::stock;
using kit::Kind;

namespace {

// Columns of the page's rows: caption, field, unit caption.
constexpr int kLeft = 20, kRight = 290;
constexpr int kCaptionWidth = 100, kFieldWidth = 110, kUnitWidth = 44, kRowHeight = 21;
constexpr int kLeftField = kLeft + kCaptionWidth, kRightField = kRight + kCaptionWidth;

// The page's captions, the fields' captions and units among them.
constexpr const char* kTips = "Label_Stock_Tips";
constexpr const char* kModeList = "Combo_计算项目";
constexpr const char* kMarketList = "Combo_交易对象";
// Beside the rate, under today's figures only: no minimum commission.
constexpr const char* kWaiveBox = "Check_Stock_免五";
// The fields whose unit is the market's currency.
constexpr const char* kCurrency = "currency";

// A caption in the column left of a list: Label_Stock_Tips(index).
kit::Control Caption(int index, const char* text, int x, int y) {
    return {.kind = Kind::Caption,
            .name = kTips,
            .index = index,
            .text = text,
            .place = QRect(x, y, kCaptionWidth, kRowHeight)};
}

// A drop-down list of its items only; Stock_Init makes its first selection.
kit::Control List(const char* name, const char* tooltip, std::vector<std::string> items, int x, int y,
                  kit::Procedure changed) {
    return {.kind = Kind::List,
            .name = name,
            .place = QRect(x, y, kFieldWidth + 40, kRowHeight + 2),
            .tooltip = tooltip,
            .on = kit::Event::Click,
            .call = changed,
            .items = std::move(items),
            .noSelection = true};
}

// Text_Stock_Value(index), its caption Label_Stock_Tips(captionLabel) in the
// column left of it and its unit Label_Stock_Tips(unitLabel) right of it.
kit::Control Field(int index, kit::Role role, const char* caption, const char* tooltip, int x, int y,
                   int captionLabel, const char* unit, int unitLabel, const char* group = "") {
    return {.kind = Kind::Value,
            .name = "Text_Stock_Value",
            .index = index,
            .text = caption,
            .place = QRect(x, y, kFieldWidth, kRowHeight),
            .tooltip = tooltip,
            .role = role,
            // Results are read-only, but they take the focus and can be selected and copied.
            .lock = role == kit::Role::Result ? kit::Lock::ReadOnly : kit::Lock::None,
            .unit = unit,
            .captionX = x - kCaptionWidth,
            .captionLabel = captionLabel,
            .unitLabel = unitLabel,
            // Without the buy price and the quantity there is nothing to compute.
            .required = index == calc::kBuyPrice || index == calc::kQuantity,
            .group = group};
}

// The lists, the inputs with 免五 and the buttons, then the results.
std::vector<kit::Control> Controls() {
    using kit::Role;
    kit::Control rate =
        Field(calc::kRate, Role::Input, "佣金比率：", "佣金比率", kLeftField, 114, 5, "%", 11);
    rate.initial = "0.3";
    rate.quietDelete = true;  // the rate stays silent on Delete
    rate.on = kit::Event::Edited;
    rate.call = &StockPage::Stock_KeepRate;
    std::vector<kit::Control> rows = {
        {.kind = Kind::Heading, .name = kTips, .index = 0, .text = "计算公式 - 股票计算"},
        Caption(1, "计算项目：", kLeft, 45),
        List(kModeList, "计算项目", {"计算股票投资损益", "计算保本卖出价格"}, kLeftField, 44,
             &StockPage::Stock_ModeChanged),
        Caption(2, "交易对象：", kRight, 45),
        List(kMarketList, "交易对象", {"上海A股", "上海B股", "深圳A股", "深圳B股"}, kRightField, 44,
             &StockPage::Stock_MarketChanged),
        // Inputs, in tab order: buy price, quantity, rate, sell price.
        Field(calc::kBuyPrice, Role::Input, "股票买入价格：", "股票买入价格", kLeftField, 82, 3, "元", 9,
              kCurrency),
        Field(calc::kQuantity, Role::Input, "股票买入数量：", "股票买入数量", kRightField, 82, 4, "股", 10),
        rate,
        Field(calc::kSellPrice, Role::Input, "股票卖出价格：", "股票卖出价格", kRightField, 114, 8, "元", 14,
              kCurrency),
        // 免五, under the rate's caption beside the buttons (the rate's row has no room left between its
        // unit and the right column); shown under today's figures only.
        {.kind = Kind::Check,
         .name = kWaiveBox,
         .text = "免五",
         .place = QRect(kLeft, 156, kCaptionWidth - 10, kRowHeight),
         .tooltip = "不收每笔最低佣金（证券公司约定“免五”时勾选）",
         .hidden = true,
         .clickOnText = true,
         .on = kit::Event::Click,
         .call = &StockPage::Stock_KeepWaive,
         .accessibleDescription = "不收每笔最低佣金（证券公司约定“免五”时勾选）"},
    };
    for (kit::Control& b : kit::ActionButtons("Stock", kLeftField, 154, 90, 80, &StockPage::Stock_WorkOut,
                                              &StockPage::Stock_Reset, &StockPage::Stock_Zero))
        rows.push_back(std::move(b));
    rows.push_back({.kind = Kind::Line, .place = kit::Across(198)});
    rows.push_back({.kind = Kind::Caption,
                    .name = kTips,
                    .index = 15,
                    .text = "计算结果",
                    .place = kit::At(12, 206),
                    .bold = true});
    for (const kit::Control& r : {
             Field(calc::kBuyCost, Role::Result, "买入成本：", "买入成本", kLeftField, 236, 16, "元", 21,
                   kCurrency),
             Field(calc::kSellCost, Role::Result, "卖出成本：", "卖出成本", kRightField, 236, 17, "元", 20,
                   kCurrency),
             Field(calc::kTotalCost, Role::Result, "交易税费合计：", "交易税费合计", kLeftField, 268, 18,
                   "元", 23, kCurrency),
             Field(calc::kProfit, Role::Result, "股票投资损益：", "投资该只股票的损益", kRightField, 268, 19,
                   "元", 22, kCurrency),
         })
        rows.push_back(r);
    return rows;
}

// Tab reads the page: the left column's list and inputs, then the right
// column's, the buttons, then the results.
kit::PageForm Form() {
    return {.captions = kTips,
            .units = kTips,
            .fieldLook = {.captionW = kCaptionWidth,
                          .captionH = kRowHeight,
                          .unitW = kUnitWidth,
                          .unitH = kRowHeight,
                          .fieldFirst = true},
            .valueFields = kit::SelectOn::Entry,
            .readingOrder = kRight};
}

}  // namespace

StockPage::StockPage(QWidget* container)
    : QObject(container),
      container_(container),
      standard_(container, "Stock", "stock", "stock-2026.json", calc::CurrentSetLacking, 5),
      ui_(this, container, Form(), Controls()) {
    tallora::OnListClick(standard_.list(), this, [this] { Stock_StandardChanged(); });
}

tallora::OwnPage* MakeStockPage(const tallora::PageHost& host) { return new StockPage(host.container); }

void StockPage::Stock_Init() {
    ui_.list(kModeList)->setCurrentIndex(calc::kProfitMode);                // runs Stock_ModeChanged
    ui_.list(kMarketList)->setCurrentIndex(calc::kShanghaiA);               // runs Stock_MarketChanged
    standard_.list()->setCurrentIndex(static_cast<int>(standard_.kept()));  // runs Stock_StandardChanged
    // F1 lists both figure sets with their dates and sources.
    container_->setProperty(tallora::kHelpFiguresProperty, Stock_FigureHelp().join(QLatin1Char('\n')));
}

void StockPage::Stock_ModeChanged() {
    const int mode = ui_.list(kModeList)->currentIndex();
    if (mode == calc::kProfitMode) ui_.value(calc::kSellPrice)->setEnabled(true);
    if (mode == calc::kBreakEvenMode) ui_.value(calc::kSellPrice)->setEnabled(false);
}

void StockPage::Stock_MarketChanged() {
    const int market = ui_.list(kMarketList)->currentIndex();
    if (market < 0 || market >= calc::kMarketCount) return;
    const QString currency = tallora::FromUtf8(calc::CurrencyCaption(market));
    for (QLabel* unit : ui_.units(kCurrency)) unit->setText(currency);
    if (current()) showChargeFigures();
}

void StockPage::Stock_WorkOut() {
    calc::Fields f = ui_.fields().texts<calc::Fields>();
    const int mode = ui_.list(kModeList)->currentIndex(), market = ui_.list(kMarketList)->currentIndex();
    if (!current()) {
        ui_.fields().Show(calc::WorkOut(mode, market, f));
        return;
    }
    if (market < 0 || market >= calc::kMarketCount) return;
    ui_.fields().Show(
        calc::WorkOutCurrent(mode, market, (*markets_)[market], ui_.check(kWaiveBox)->isChecked(), f));
}

void StockPage::Stock_Reset() {
    ui_.fields().ResetInputs();
    // Under today's figures the user's own commission rate is the one to go back to.
    const QString rate = standard_.value(QStringLiteral("2026/commissionRate")).toString();
    if (current() && !rate.isEmpty()) ui_.value(calc::kRate)->setText(rate);
}

void StockPage::Stock_StandardChanged() {
    markets_.reset();
    if (standard_.chosen() == kit::Standard::Current) {
        if (const tallora::figures::FigureSet* set = standard_.current()) {
            standard_.keep();
            markets_ = calc::MarketsOf(*set);
        }
    } else {
        standard_.keep();
    }
    ui_.check(kWaiveBox)->setVisible(current());
    if (current()) {
        const QString rate = standard_.value(QStringLiteral("2026/commissionRate")).toString();
        if (!rate.isEmpty()) ui_.value(calc::kRate)->setText(rate);
        const QSignalBlocker quiet(ui_.check(kWaiveBox));  // shown as kept, not a new choice
        ui_.check(kWaiveBox)->setChecked(standard_.value(QStringLiteral("2026/waiveMinimum")).toBool());
        showChargeFigures();
    } else {
        for (int i : {calc::kBuyCost, calc::kSellCost})
            ui_.value(i)->setToolTip(tallora::FromUtf8(ui_.fields().row(i).tooltip));
    }
}

void StockPage::Stock_KeepRate() {
    if (current()) standard_.setValue(QStringLiteral("2026/commissionRate"), ui_.value(calc::kRate)->text());
}

void StockPage::Stock_KeepWaive() {
    if (current()) standard_.setValue(QStringLiteral("2026/waiveMinimum"), ui_.check(kWaiveBox)->isChecked());
}

QStringList StockPage::Stock_FigureHelp() {
    QStringList lines;
    for (const std::string& line : calc::FigureHelpLines(standard_.current()))
        lines << tallora::FromUtf8(line);
    return lines;
}

void StockPage::showChargeFigures() {
    const int market = ui_.list(kMarketList)->currentIndex();
    const tallora::figures::FigureSet* set = standard_.current();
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
    ui_.value(calc::kBuyCost)->setToolTip(QStringLiteral("买入成本") + tallora::FromUtf8(lines(false)));
    ui_.value(calc::kSellCost)->setToolTip(QStringLiteral("卖出成本") + tallora::FromUtf8(lines(true)));
}

void StockPage::Stock_Zero() { ui_.fields().ZeroResults(); }
