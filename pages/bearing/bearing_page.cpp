#include "bearing_page.h"

#include "bearing_calc.h"
#include "common/qt/look.h"
#include "common/qt/message.h"
#include "pages/kit/keys.h"

namespace look = tallora::look;
namespace kit = tallora::kit;

BearingPage::BearingPage(QWidget* container) : QObject(container), container_(container) {
    Label_Bearing_Tips.add(0, look::PageHeading(container_, QStringLiteral("计算公式 - 人品计算")));

    const QString caption = QStringLiteral("你的名字：");
    Label_Bearing_Tips.add(1, look::Caption(container_, caption, look::kRed, 20, 52));
    Text_Bearing_Name = new QLineEdit(container_);
    Text_Bearing_Value.add(0, Text_Bearing_Name);
    Text_Bearing_Name->setAccessibleName(look::AccessibleFromCaption(caption));
    Text_Bearing_Name->setMaxLength(tallora::bearing::kMaxNameLength);
    Text_Bearing_Name->setGeometry(100, 48, 130, 24);
    Command_Bearing_WorkOut = look::Button(container_, QStringLiteral("计算"), {}, 245, 47, 75, 26);
    Command_Bearing_WorkOut->setObjectName(QStringLiteral("Command_Bearing_WorkOut"));

    look::SolidLine(container_, 92);
    QLabel* heading = Label_Bearing_Tips.add(
        2, look::Caption(container_, QStringLiteral("计算结果："), look::kBlue, 20, 102));
    look::BoldCaption(heading);
    Text_Bearing_Result = new QPlainTextEdit(container_);
    Text_Bearing_Value.add(1, Text_Bearing_Result);
    Text_Bearing_Result->setAccessibleName(look::AccessibleFromCaption(heading->text()));
    Text_Bearing_Result->setReadOnly(true);
    // Read-only, but the keyboard can select and copy the result.
    Text_Bearing_Result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    look::MakeBold(Text_Bearing_Result);
    Text_Bearing_Result->setGeometry(20, 128, 513, 190);

    Label_Bearing_Tips.add(
        3, look::Caption(container_, QStringLiteral("说明：此页应用仅供娱乐"), look::kGrey, 20, 330));

    kit::SetReadingOrder(container_,
                         {{Text_Bearing_Name, kit::Stop::Input},
                          {Command_Bearing_WorkOut, kit::Stop::Button},
                          {Text_Bearing_Result, kit::Stop::Result}},
                         kit::kOneColumn);
    kit::SetDefaultButton(container_, Command_Bearing_WorkOut);
}

void BearingPage::Bearing_WorkOut() {
    const auto outcome = tallora::bearing::Bearing_WorkOut(Text_Bearing_Name->text().toStdU16String());
    if (!outcome.message.empty()) {
        tallora::ShowMessage(QString::fromStdU16String(outcome.message));
        kit::FocusField(Text_Bearing_Name);  // the one message asks for the name
        return;
    }
    // The box keeps each CR LF as one line break.
    Text_Bearing_Result->setPlainText(QString::fromStdU16String(outcome.result));
}
