#include "house_page.h"

#include <QSignalBlocker>

#include "common/numtext.h"
#include "common/qt/events.h"
#include "common/qt/text.h"
#include "common/qtcore/help_figures.h"
#include "common/widgets/look.h"

namespace house = tallora::house;
namespace kit = tallora::kit;
using kit::Kind;

namespace {

// Two columns: caption, field, unit.
constexpr std::array<int, 2> kCaptionX = {12, 286};
constexpr std::array<int, 2> kFieldX = {136, 384};
constexpr std::array<int, 2> kFieldW = {90, 100};
constexpr int kFieldH = 21;

constexpr const char* kTermList = "Combo_您期望偿还贷款的年限";
// Today's figures: the buyer's homes for the deed tax.
constexpr const char* kHomeList = "Combo_House_住房";
constexpr const char* kHomeCaption = "Label_House_Home";
// Today's inputs sit under the loan's costs, the part of the page they price.
constexpr int kCurrentY = 394;

// An input of today's figures, hidden under "原版".
kit::Control CurrentField(int index, const char* caption, const char* tooltip, int column) {
    return {.kind = Kind::Value,
            .name = "Text_House_Value",
            .index = index,
            .text = caption,
            .place = QRect(kFieldX[column], kCurrentY, kFieldW[column], kFieldH),
            .tooltip = tooltip,
            .role = kit::Role::Input,
            .hidden = true,
            .unit = "%",
            .captionX = kCaptionX[column],
            .captionLabel = index,
            .unitLabel = index,
            .initial = ""};
}

kit::Control Field(int index, const char* caption, const char* unit, const char* tooltip, int column, int y) {
    const bool input = index <= house::kLastInput;
    return {.kind = Kind::Value,
            .name = "Text_House_Value",
            .index = index,
            .text = caption,
            .place = QRect(kFieldX[column], y, kFieldW[column], kFieldH),
            .tooltip = tooltip,
            .role = input ? kit::Role::Input : kit::Role::Result,
            .unit = unit,
            .captionX = kCaptionX[column],
            .captionLabel = index,
            .unitLabel = index,
            .initial = input ? tallora::PlainText(house::House_Defaults[index]) : "0",
            // Without the funds and the budget there is nothing to compute.
            .required = index == house::kFunds || index == house::kBudget};
}

// A bold caption over a part of the results: Label_House_Tips(index).
kit::Control Section(int index, const char* caption, int y) {
    return {.kind = Kind::Caption,
            .name = "Label_House_Tips",
            .index = index,
            .text = caption,
            .place = kit::At(kCaptionX[0], y),
            .bold = true};
}

// The inputs in three rows of two (the term list on the left of the second
// row), the buttons, then the results under their section captions.
std::vector<kit::Control> Controls() {
    std::vector<kit::Control> rows = {
        {.kind = Kind::Heading,
         .name = "Label_House_Tips",
         .index = 0,
         .text = "计算公式 - 购房能力评估计算"},
        Field(house::kFunds, "可用购房资金：", "万元", "现可用于购房的资金", 0, 44),
        Field(house::kBudget, "预计购房支出：", "元/月", "预计家庭每月可用于购房支出", 1, 44),
        {.kind = Kind::Caption,
         .name = "Label_House_Term",
         .text = "期望还款年限：",
         .place = kit::At(kCaptionX[0], 77)},
        {.kind = Kind::List,
         .name = kTermList,
         .place = QRect(kFieldX[0], 74, 130, kFieldH + 1),
         .tooltip = "您期望偿还贷款的年限",
         .on = kit::Event::Click,
         .call = &HousePage::House_TermChanged,
         .items = {house::kTermItems.begin(), house::kTermItems.end()},
         .accessibleName = "期望还款年限"},
        Field(house::kArea, "预计房屋面积：", "平方米", "您计划购买房屋的面积", 1, 74),
        Field(house::kFundRate, "公共维修基金比例：", "%", "房屋公共维修基金收取比例", 0, 104),
        Field(house::kDeedTaxRate, "契税税率：", "%", "契税税率", 1, 104),
    };
    for (kit::Control& b : kit::ActionButtons("House", 140, 140, 100, 75, &HousePage::House_WorkOut,
                                              &HousePage::House_Reset, &HousePage::House_Zero))
        rows.push_back(std::move(b));
    for (kit::Control r : {
             kit::Control{.kind = Kind::Line, .place = kit::Across(180)},
             Section(6, "计算结果", 190),
             Field(5, "房屋总价：", "元", "房屋总价", 0, 214),
             Field(6, "房屋单价：", "元/平米", "房屋单价", 1, 214),
             Section(7, "购房相关税费", 250),
             Field(7, "契税：", "元", "契税", 0, 274),
             Field(8, "公共维修基金：", "元", "公共维修基金", 1, 274),
             Section(12, "银行贷款需支付的费用", 310),
             Field(9, "首付款：", "元", "首付款", 0, 334),
             Field(10, "保险费：", "元", "保险费", 1, 334),
             Field(11, "律师费：", "元", "律师费", 0, 364),
             Field(12, "抵押登记费：", "元", "抵押登记费", 1, 364),
         })
        rows.push_back(std::move(r));
    rows.push_back(CurrentField(house::kLoanRate, "贷款年利率：",
                                "贷款年利率：默认为所选年限的贷款市场报价利率（LPR），请按银行实际利率修改",
                                0));
    rows.push_back(
        CurrentField(house::kDownPayment, "首付比例：", "首付比例：不低于当地的最低首付款比例", 1));
    rows.push_back({.kind = Kind::Caption,
                    .name = kHomeCaption,
                    .text = "住房：",
                    .place = kit::At(kCaptionX[0], kCurrentY + 33),
                    .hidden = true});
    rows.push_back({.kind = Kind::List,
                    .name = kHomeList,
                    .place = QRect(kFieldX[0], kCurrentY + 30, 130, kFieldH + 1),
                    .tooltip = "购房人家庭的住房套数（按此确定契税税率）",
                    .hidden = true,
                    .items = {house::kHomeItems.begin(), house::kHomeItems.end()},
                    .accessibleName = "住房"});
    return rows;
}

// Tab reads the page: the left column's inputs and the term list, the right
// column's inputs, the buttons, then the results column by column. The home
// fields select their text on Click, not on entering.
kit::PageForm Form() {
    return {.captions = "Label_House_Caption",
            .units = "Label_House_Unit",
            .fieldLook = {.captionDy = 3},
            .valueFields = kit::SelectOn::Click,
            .readingOrder = kCaptionX[1]};
}

}  // namespace

HousePage::HousePage(QWidget* container)
    : QObject(container),
      ui_(this, container, Form(), Controls()),
      standard_(container, "House", "house", "house-2026.json", house::CurrentSetLacking, 5),
      originalPalette_(ui_.value(house::kDeedTaxRate)->palette()) {
    tallora::OnListClick(standard_.list(), this, [this] { House_StandardChanged(); });
}

tallora::OwnPage* MakeHousePage(const tallora::PageHost& host) { return new HousePage(host.container); }

void HousePage::House_Init() {
    ui_.list(kTermList)->setCurrentIndex(0);
    ui_.list(kHomeList)->setCurrentIndex(0);
    const auto kept = static_cast<int>(standard_.kept());
    // The original page is already built as it stands: only another set re-arranges it.
    if (kept != static_cast<int>(kit::Standard::Original)) {
        standard_.list()->setCurrentIndex(kept);  // runs House_StandardChanged
    } else {
        const QSignalBlocker quiet(standard_.list());
        standard_.list()->setCurrentIndex(kept);
        showHelpFigures();
    }
}

void HousePage::House_WorkOut() {
    const std::string term = ui_.list(kTermList)->currentText().toStdString();
    if (current()) {
        const auto inputs = ui_.fields().texts<house::CurrentInputs>();
        ui_.fields().Show(house::WorkOutCurrent(*house_, ui_.list(kHomeList)->currentIndex(), inputs, term));
        return;
    }
    const auto inputs = ui_.fields().texts<std::array<std::string, house::kInputCount>>();
    ui_.fields().Show(house::WorkOut(inputs, term));
}

void HousePage::House_Reset() {
    if (current())
        startValues();
    else
        ui_.fields().ResetInputs();
}

void HousePage::House_StandardChanged() {
    house_.reset();
    if (standard_.chosen() == kit::Standard::Current) {
        if (const tallora::figures::FigureSet* set = standard_.current()) {
            standard_.keep();
            house_ = house::HouseOf(*set);
        }
    } else {
        standard_.keep();
    }
    arrange();
    startValues();
    showHelpFigures();
}

void HousePage::arrange() {
    const bool now = current();
    for (int i : {house::kLoanRate, house::kDownPayment}) ui_.fields().setShown(i, now);
    ui_.list(kHomeList)->setVisible(now);
    ui_.label(kHomeCaption)->setVisible(now);
    // Today the deed tax rate follows the homes and the area: shown, not typed.
    QLineEdit* deedRate = ui_.value(house::kDeedTaxRate);
    deedRate->setReadOnly(now);
    QPalette p = originalPalette_;
    if (now) p.setColor(QPalette::Text, tallora::look::kGrey);
    deedRate->setPalette(p);
    for (int i = 0; i <= house::kLastResult; ++i)
        ui_.value(i)->setToolTip(tallora::FromUtf8(ui_.fields().row(i).tooltip));
    if (!now) return;
    auto tip = [this](int i, const QString& text) { ui_.value(i)->setToolTip(text); };
    tip(house::kDeedTaxRate,
        QStringLiteral("契税税率：按住房套数和面积确定，计算时填入\n") + figureLine("deedTax.first.small") +
            '\n' + figureLine("deedTax.first.large") + '\n' + figureLine("deedTax.second.small") + '\n' +
            figureLine("deedTax.second.large"));
    tip(house::kFundRate, QStringLiteral("公共维修基金比例：") + figureLine("maintenanceFund.rate"));
    tip(house::kLoanRate,
        ui_.value(house::kLoanRate)->toolTip() + '\n' + figureLine("lpr.1y") + '\n' + figureLine("lpr.5y"));
    tip(house::kDownPayment,
        ui_.value(house::kDownPayment)->toolTip() + '\n' + figureLine("downPayment.minimum"));
    tip(9, QStringLiteral("首付款：房屋总价减去贷款额"));
    tip(10, QStringLiteral("保险费：") + figureLine("mortgageInsurance"));
    tip(11, QStringLiteral("律师费：") + figureLine("lawyerFee"));
    tip(12, figureLine("registrationFee.buyer") + '\n' + figureLine("registrationFee.case"));
}

void HousePage::startValues() {
    ui_.fields().ResetInputs();
    if (!current()) return;
    ui_.value(house::kFundRate)->setText(tallora::FromUtf8(house_->fundRateText));
    ui_.value(house::kDownPayment)->setText(tallora::FromUtf8(house_->minimumDownPayment.ToString()));
    ui_.value(house::kDeedTaxRate)
        ->setText(tallora::FromUtf8(
            house::DeedTaxRate(*house_, ui_.list(kHomeList)->currentIndex(), house::Decimal()).ToString()));
    House_TermChanged();
}

void HousePage::House_TermChanged() {
    if (!current()) return;
    const auto n = house::TermInstalments(ui_.list(kTermList)->currentText().toStdString());
    if (n)
        ui_.value(house::kLoanRate)
            ->setText(tallora::FromUtf8(house::LoanRateText(*house_, static_cast<int>(*n / 12))));
}

QString HousePage::figureLine(std::string_view key) {
    const tallora::figures::FigureSet* set = standard_.current();
    const tallora::figures::Figure* f = set == nullptr ? nullptr : set->find(key);
    return f == nullptr ? QString() : tallora::FromUtf8(tallora::figures::Describe(*f));
}

QStringList HousePage::House_FigureHelp() {
    QStringList lines = {QStringLiteral("正在使用：") + standard_.list()->currentText()};
    for (const std::string& line : house::FigureHelpLines(standard_.current()))
        lines << tallora::FromUtf8(line);
    return lines;
}

void HousePage::showHelpFigures() {
    standard_.list()->parentWidget()->setProperty(tallora::kHelpFiguresProperty,
                                                  House_FigureHelp().join('\n'));
}

void HousePage::House_Zero() { ui_.fields().ZeroResults(); }
