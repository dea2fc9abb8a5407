#include "bearing_page.h"

#include "bearing_calc.h"
#include "common/qt/look.h"
#include "common/qt/text.h"
#include "pages/kit/keys.h"

namespace look = tallora::look;
namespace kit = tallora::kit;

namespace {

kit::FieldRow NameRow() {
    return {.index = tallora::bearing::kName,
            .role = kit::Role::Input,
            .caption = "你的名字：",
            .tooltip = "",
            .place = QRect(100, 48, 130, 24),
            .captionX = 20,
            .captionLabel = 1,
            .unit = {},
            .initial = "",
            .required = true};
}

}  // namespace

BearingPage::BearingPage(QWidget* container)
    : QObject(container),
      container_(container),
      fields(container, Text_Bearing_Value,
             {.captions = &Label_Bearing_Tips, .captionDy = 4, .align = Qt::AlignLeading | Qt::AlignVCenter},
             {NameRow()}) {
    Label_Bearing_Tips.add(0, look::PageHeading(container_, QStringLiteral("计算公式 - 人品计算")));

    Text_Bearing_Name = fields.build(tallora::bearing::kName);
    Text_Bearing_Name->setMaxLength(tallora::bearing::kMaxNameLength);
    Command_Bearing_WorkOut = look::Button(container_, QStringLiteral("计算"), {}, 245, 47, 75, 26);
    Command_Bearing_WorkOut->setObjectName(QStringLiteral("Command_Bearing_WorkOut"));

    look::SolidLine(container_, 92);
    QLabel* heading = Label_Bearing_Tips.add(
        2, look::Caption(container_, QStringLiteral("计算结果："), look::kBlue, 20, 102));
    look::BoldCaption(heading);
    Text_Bearing_Result = new QPlainTextEdit(container_);
    Text_Bearing_Result->setObjectName(
        QStringLiteral("Text_Bearing_Value(%1)").arg(tallora::bearing::kResult));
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
    const tallora::Outcome outcome =
        tallora::bearing::Bearing_WorkOut(Text_Bearing_Name->text().toStdU16String());
    // The box keeps each CR LF as one line break.
    if (const std::string* result = outcome.textOf(tallora::bearing::kResult))
        Text_Bearing_Result->setPlainText(tallora::FromUtf8(*result));
    // The message, and the focus back in the name, the one field of the table.
    fields.Show(tallora::Outcome::Message(outcome.message, outcome.field));
}
