#include "house_page.h"

#include "common/fieldrules.h"
#include "common/numtext.h"
#include "common/qt/look.h"
#include "common/qt/message.h"
#include "common/qt/sound.h"
#include "common/qt/text.h"

namespace look = tallora::look;
namespace house = tallora::house;

namespace {

// Two columns: caption, field, unit.
constexpr std::array<int, 2> kCaptionX = {12, 286};
constexpr std::array<int, 2> kFieldX = {136, 384};
constexpr std::array<int, 2> kFieldW = {90, 100};
constexpr int kFieldH = 21;

}  // namespace

HousePage::HousePage(QWidget* container) : QObject(container), container_(container) { build(); }

void HousePage::build() {
    QLabel* heading =
        Label_House_Tips.add(0, look::PageHeading(container_, QStringLiteral("计算公式 - 购房能力评估计算")));
    QPalette pal = heading->palette();
    pal.setColor(QPalette::WindowText, look::kBlue);
    heading->setPalette(pal);

    // Inputs: three rows of two.
    addField(house::kFunds, QStringLiteral("可用购房资金："), QStringLiteral("万元"),
             QStringLiteral("现可用于购房的资金"), 0, 44);
    addField(house::kBudget, QStringLiteral("预计购房支出："), QStringLiteral("元/月"),
             QStringLiteral("预计家庭每月可用于购房支出"), 1, 44);
    for (int i : {house::kFunds, house::kBudget}) {
        for (QLabel* l : {Label_House_Caption(i), Label_House_Unit(i)}) {
            QPalette red = l->palette();
            red.setColor(QPalette::WindowText, look::kRed);
            l->setPalette(red);
        }
    }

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
    addField(house::kArea, QStringLiteral("预计房屋面积："), QStringLiteral("平方米"),
             QStringLiteral("您计划购买房屋的面积"), 1, 74);
    addField(house::kFundRate, QStringLiteral("公共维修基金比例："), QStringLiteral("%"),
             QStringLiteral("房屋公共维修基金收取比例"), 0, 104);
    addField(house::kDeedTaxRate, QStringLiteral("契税税率："), QStringLiteral("%"),
             QStringLiteral("契税税率"), 1, 104);

    Command_House_WorkOut =
        look::Button(container_, QStringLiteral("计算"), QStringLiteral("确认无误后点击进行计算"), 140, 140);
    Command_House_Reset =
        look::Button(container_, QStringLiteral("重置↑"), QStringLiteral("重置所有用户输入数据"), 240, 140);
    Command_House_Zero =
        look::Button(container_, QStringLiteral("归零↓"), QStringLiteral("归零所有计算输出结果"), 340, 140);
    Command_House_WorkOut->setObjectName(QStringLiteral("Command_House_WorkOut"));
    Command_House_Reset->setObjectName(QStringLiteral("Command_House_Reset"));
    Command_House_Zero->setObjectName(QStringLiteral("Command_House_Zero"));

    look::SolidLine(container_, 180);
    addSection(6, QStringLiteral("计算结果"), 190);
    addField(5, QStringLiteral("房屋总价："), QStringLiteral("元"), QStringLiteral("房屋总价"), 0, 214);
    addField(6, QStringLiteral("房屋单价："), QStringLiteral("元/平米"), QStringLiteral("房屋单价"), 1, 214);
    addSection(7, QStringLiteral("购房相关税费"), 250);
    addField(7, QStringLiteral("契税："), QStringLiteral("元"), QStringLiteral("契税"), 0, 274);
    addField(8, QStringLiteral("公共维修基金："), QStringLiteral("元"), QStringLiteral("公共维修基金"), 1,
             274);
    addSection(12, QStringLiteral("银行贷款需支付的费用"), 310);
    addField(9, QStringLiteral("首付款："), QStringLiteral("元"), QStringLiteral("首付款"), 0, 334);
    addField(10, QStringLiteral("保险费："), QStringLiteral("元"), QStringLiteral("保险费"), 1, 334);
    addField(11, QStringLiteral("律师费："), QStringLiteral("元"), QStringLiteral("律师费"), 0, 364);
    addField(12, QStringLiteral("抵押登记费："), QStringLiteral("元"), QStringLiteral("抵押登记费"), 1, 364);
}

void HousePage::addField(int index, const QString& caption, const QString& unit, const QString& tooltip,
                         int column, int y) {
    Label_House_Caption.add(index, look::Caption(container_, caption, look::kBlue, kCaptionX[column], y + 3));
    auto* edit = Text_House_Value.add(index, new QLineEdit(container_));
    edit->setGeometry(kFieldX[column], y, kFieldW[column], kFieldH);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setToolTip(tooltip);
    edit->setAccessibleName(look::AccessibleFromCaption(caption));
    edit->setText(index <= house::kLastInput
                      ? tallora::FromUtf8(tallora::PlainText(house::House_Defaults[index]))
                      : QStringLiteral("0"));
    Label_House_Unit.add(
        index, look::Caption(container_, unit, look::kBlue, kFieldX[column] + kFieldW[column] + 4, y + 3));
    fields_[index] = new tallora::ValueField(edit, index);
}

void HousePage::addSection(int index, const QString& caption, int y) {
    QLabel* l = Label_House_Tips.add(index, look::Caption(container_, caption, look::kBlue, kCaptionX[0], y));
    look::BoldCaption(l);
}

void HousePage::House_Init() { Combo_您期望偿还贷款的年限->setCurrentIndex(0); }

void HousePage::House_WorkOut() {
    std::array<std::string, house::kInputCount> inputs;
    for (int i = house::kFirstInput; i <= house::kLastInput; ++i)
        inputs[i] = Text_House_Value(i)->text().toStdString();
    const house::Outcome outcome =
        house::WorkOut(inputs, Combo_您期望偿还贷款的年限->currentText().toStdString());
    if (const auto* message = std::get_if<std::string>(&outcome)) {
        tallora::ShowMessage(tallora::FromUtf8(*message));
    } else if (const auto* results = std::get_if<house::ResultTexts>(&outcome)) {
        for (int i = 0; i < house::kResultCount; ++i)
            Text_House_Value(house::kFirstResult + i)->setText(tallora::FromUtf8((*results)[i]));
    }
}

void HousePage::House_Reset() {
    for (int i = house::kFirstInput; i <= house::kLastInput; ++i)
        Text_House_Value(i)->setText(tallora::FromUtf8(tallora::PlainText(house::House_Defaults[i])));
}

void HousePage::House_Zero() {
    for (int i = house::kFirstResult; i <= house::kLastResult; ++i)
        Text_House_Value(i)->setText(QStringLiteral("0"));
    tallora::PlayActionSound(QStringLiteral("归零"));
}

void HousePage::House_KeyPress(int index, int& keyAscii) {
    // Results take every key, silently; the inputs are filtered and spoken.
    if (index < house::kFirstInput || index > house::kLastInput) return;
    if (!tallora::FilterAndSpeak(Text_House_Value(index), static_cast<char16_t>(keyAscii))) keyAscii = 0;
}

void HousePage::House_KeyDown(int index, int keyCode) {
    if (index >= house::kFirstInput && index <= house::kLastInput && keyCode == tallora::kDeleteKeyCode)
        tallora::PlayActionSound(QStringLiteral("清除"));
}
