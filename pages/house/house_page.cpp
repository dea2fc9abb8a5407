#include "house_page.h"

#include "common/numtext.h"
#include "common/qt/look.h"
#include "common/qt/text.h"
#include "pages/kit/action_row.h"

namespace look = tallora::look;
namespace house = tallora::house;
namespace kit = tallora::kit;

namespace {

// Two columns: caption, field, unit.
constexpr std::array<int, 2> kCaptionX = {12, 286};
constexpr std::array<int, 2> kFieldX = {136, 384};
constexpr std::array<int, 2> kFieldW = {90, 100};
constexpr int kFieldH = 21;

kit::FieldRow Row(int index, const char* caption, const char* unit, const char* tooltip, int column, int y) {
    const bool input = index <= house::kLastInput;
    return {.index = index,
            .role = input ? kit::Role::Input : kit::Role::Result,
            .caption = caption,
            .tooltip = tooltip,
            .place = QRect(kFieldX[column], y, kFieldW[column], kFieldH),
            .captionX = kCaptionX[column],
            .captionLabel = index,
            .unit = unit,
            .unitLabel = index,
            .initial = input ? tallora::PlainText(house::House_Defaults[index]) : "0",
            // Without the funds and the budget there is nothing to compute.
            .required = index == house::kFunds || index == house::kBudget};
}

// Inputs in three rows of two, then the results under their section captions.
std::vector<kit::FieldRow> FieldRows() {
    return {
        Row(house::kFunds, "可用购房资金：", "万元", "现可用于购房的资金", 0, 44),
        Row(house::kBudget, "预计购房支出：", "元/月", "预计家庭每月可用于购房支出", 1, 44),
        Row(house::kArea, "预计房屋面积：", "平方米", "您计划购买房屋的面积", 1, 74),
        Row(house::kFundRate, "公共维修基金比例：", "%", "房屋公共维修基金收取比例", 0, 104),
        Row(house::kDeedTaxRate, "契税税率：", "%", "契税税率", 1, 104),
        Row(5, "房屋总价：", "元", "房屋总价", 0, 214),
        Row(6, "房屋单价：", "元/平米", "房屋单价", 1, 214),
        Row(7, "契税：", "元", "契税", 0, 274),
        Row(8, "公共维修基金：", "元", "公共维修基金", 1, 274),
        Row(9, "首付款：", "元", "首付款", 0, 334),
        Row(10, "保险费：", "元", "保险费", 1, 334),
        Row(11, "律师费：", "元", "律师费", 0, 364),
        Row(12, "抵押登记费：", "元", "抵押登记费", 1, 364),
    };
}

}  // namespace

HousePage::HousePage(QWidget* container)
    : QObject(container),
      container_(container),
      fields(container, Text_House_Value,
             {.captions = &Label_House_Caption, .units = &Label_House_Unit, .captionDy = 3}, FieldRows()) {
    build();
}

void HousePage::build() {
    QLabel* heading =
        Label_House_Tips.add(0, look::PageHeading(container_, QStringLiteral("计算公式 - 购房能力评估计算")));
    QPalette pal = heading->palette();
    pal.setColor(QPalette::WindowText, look::kBlue);
    heading->setPalette(pal);

    fields.build(house::kFunds);
    fields.build(house::kBudget);

    QLabel* termCaption =
        look::Caption(container_, QStringLiteral("期望还款年限："), look::kBlue, kCaptionX[0], 77);
    termCaption->setObjectName(QStringLiteral("Label_House_Term"));
    Combo_您期望偿还贷款的年限 = new QComboBox(container_);
    Combo_您期望偿还贷款的年限->setObjectName(QStringLiteral("Combo_您期望偿还贷款的年限"));
    Combo_您期望偿还贷款的年限->setEditable(false);
    for (std::string_view item : house::kTermItems)
        Combo_您期望偿还贷款的年限->addItem(tallora::FromUtf8(item));
    Combo_您期望偿还贷款的年限->setToolTip(QStringLiteral("您期望偿还贷款的年限"));
    Combo_您期望偿还贷款的年限->setAccessibleName(QStringLiteral("期望还款年限"));
    Combo_您期望偿还贷款的年限->setGeometry(kFieldX[0], 74, 130, kFieldH + 1);
    for (int i : {house::kArea, house::kFundRate, house::kDeedTaxRate}) fields.build(i);

    const kit::ActionRow actions = kit::AddActionRow(container_, "House", 140, 140, 100);
    Command_House_WorkOut = actions.workOut;
    Command_House_Reset = actions.reset;
    Command_House_Zero = actions.zero;

    look::SolidLine(container_, 180);
    addSection(6, QStringLiteral("计算结果"), 190);
    fields.build(5);
    fields.build(6);
    addSection(7, QStringLiteral("购房相关税费"), 250);
    fields.build(7);
    fields.build(8);
    addSection(12, QStringLiteral("银行贷款需支付的费用"), 310);
    for (int i = 9; i <= house::kLastResult; ++i) fields.build(i);

    // Tab reads the page: the left column's inputs and the term list, the
    // right column's inputs, the buttons, then the results column by column.
    std::vector<kit::TabStop> stops = fields.tabStops();
    stops.push_back({Combo_您期望偿还贷款的年限, kit::Stop::Input});
    for (const kit::TabStop& b : actions.tabStops()) stops.push_back(b);
    kit::SetReadingOrder(container_, std::move(stops), kCaptionX[1]);
}

void HousePage::addSection(int index, const QString& caption, int y) {
    QLabel* l = Label_House_Tips.add(index, look::Caption(container_, caption, look::kBlue, kCaptionX[0], y));
    look::BoldCaption(l);
}

void HousePage::House_Init() { Combo_您期望偿还贷款的年限->setCurrentIndex(0); }

void HousePage::House_WorkOut() {
    const auto inputs = fields.texts<std::array<std::string, house::kInputCount>>();
    fields.Show(house::WorkOut(inputs, Combo_您期望偿还贷款的年限->currentText().toStdString()));
}

void HousePage::House_Reset() { fields.ResetInputs(); }

void HousePage::House_Zero() { fields.ZeroResults(); }
