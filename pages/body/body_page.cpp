#include "body_page.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "body_calc.h"
#include "common/qt/look.h"
#include "pages/kit/keys.h"

namespace look = tallora::look;
namespace body = tallora::body;
namespace kit = tallora::kit;

namespace {

// The class table of the report (lines 4 and 5) as cells at tab stops, so
// its columns line up in any font.
constexpr int kTableBlock = 3;
constexpr int kTableColumnWidth = 90;

// The user's class in the table: blue on a light-blue ground, underlined.
QTextCharFormat OwnClassFormat() {
    QTextCharFormat f;
    f.setForeground(look::kBlue);
    f.setBackground(QColor(222, 238, 252));
    f.setFontUnderline(true);
    return f;
}

void LayOutClassTable(QTextDocument* doc, int ownClass) {
    QList<QTextOption::Tab> tabs;
    for (int c = 1; c < body::kTableColumns; ++c)
        tabs.append(QTextOption::Tab(c * kTableColumnWidth, QTextOption::LeftTab));
    const std::array<std::u16string_view, body::kTableColumns>* rows[] = {&body::kTableRanges,
                                                                          &body::kTableClasses};
    for (int r = 0; r < 2; ++r) {
        const QTextBlock block = doc->findBlockByNumber(kTableBlock + r);
        if (!block.isValid()) return;
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setTabPositions(tabs);
        cursor.setBlockFormat(format);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        for (int c = 0; c < body::kTableColumns; ++c) {
            if (c > 0) cursor.insertText(QStringLiteral("\t"), QTextCharFormat());
            const std::u16string_view cell = (*rows[r])[static_cast<size_t>(c)];
            const QString text = QString::fromUtf16(cell.data(), static_cast<qsizetype>(cell.size()));
            cursor.insertText(text, c == ownClass ? OwnClassFormat() : QTextCharFormat());
        }
    }
}

// Age, height and weight: red captions (all three are needed), blue units,
// and the tooltip on caption, field and unit alike. The fields start empty.
kit::FieldRow Row(int index, const char* caption, const char* unit, const char* tooltip) {
    const int y = 82 + 34 * index;
    return {.index = index,
            .role = kit::Role::Input,
            .caption = caption,
            .tooltip = tooltip,
            .place = QRect(80, y, 100, 24),
            .captionX = 20,
            .captionLabel = 2 + 2 * index,
            .unit = unit,
            .unitLabel = 3 + 2 * index,
            .initial = "",
            .required = true};
}

std::vector<kit::FieldRow> Rows() {
    return {Row(body::kAge, "年龄：", "岁", "年龄有效范围在18岁至65岁之间"),
            Row(body::kHeight, "身高：", "公分", "身高有效范围在100公分至250公分之间"),
            Row(body::kWeight, "体重：", "公斤", "")};
}

}  // namespace

BodyPage::BodyPage(QWidget* container)
    : QObject(container),
      container_(container),
      fields(container, Text_Body_Value,
             {.captions = &Label_Body_Tips,
              .units = &Label_Body_Tips,
              .captionDy = 4,
              .unitGap = 6,
              .align = Qt::AlignRight,
              .blueUnits = true,
              .labelTips = true},
             Rows()) {
    Label_Body_Tips.add(0, look::PageHeading(container_, QStringLiteral("计算公式 - 身体质量指数计算")));

    Label_Body_Tips.add(1, look::Caption(container_, QStringLiteral("性别："), look::kBlue, 20, 50));
    const char* sexes[] = {"男", "女"};
    for (int i = 0; i < 2; ++i) {
        auto* option = Option_Body_性别.add(i, new QRadioButton(QString::fromUtf8(sexes[i]), container_));
        option->setGeometry(80 + 60 * i, 46, 50, 24);
        option->setAccessibleName(option->text());
    }
    Option_Body_性别(0)->setToolTip(QStringLiteral("请选择您的性别"));
    Option_Body_性别(0)->setChecked(true);

    fields.buildAll();

    Command_Body_WorkOut =
        look::Button(container_, QStringLiteral("计算"), QStringLiteral("确认无误后点击进行计算"), 80, 186);
    Command_Body_WorkOut->setObjectName(QStringLiteral("Command_Body_WorkOut"));
    Command_Body_Reset = look::Button(container_, QStringLiteral("重新计算"),
                                      QStringLiteral("重置所有用户输入数据"), 165, 186);
    Command_Body_Reset->setObjectName(QStringLiteral("Command_Body_Reset"));

    look::SolidLine(container_, 226);
    look::BoldCaption(
        Label_Body_Tips.add(8, look::Caption(container_, QStringLiteral("计算结果"), look::kBlue, 20, 236)));
    RichTextBox_Body_计算结果 = new QTextEdit(container_);
    RichTextBox_Body_计算结果->setObjectName(QStringLiteral("RichTextBox_Body_计算结果"));
    RichTextBox_Body_计算结果->setAccessibleName(QStringLiteral("计算结果"));
    RichTextBox_Body_计算结果->setGeometry(20, 260, 513, 170);

    // Tab leaves the report for the next control instead of typing a tab into it.
    RichTextBox_Body_计算结果->setTabChangesFocus(true);

    Label_Body_Tips.add(
        9, look::Caption(container_, QStringLiteral("说明：此页应用仅供参考"), look::kGrey, 20, 445));

    std::vector<kit::TabStop> stops;
    for (const auto& [i, option] : Option_Body_性别.items()) stops.push_back({option, kit::Stop::Input});
    for (const auto& [i, field] : Text_Body_Value.items()) stops.push_back({field, kit::Stop::Input});
    stops.push_back({Command_Body_WorkOut, kit::Stop::Button});
    stops.push_back({Command_Body_Reset, kit::Stop::Button});
    stops.push_back({RichTextBox_Body_计算结果, kit::Stop::Result});
    kit::SetReadingOrder(container_, std::move(stops), kit::kOneColumn);
    kit::SetDefaultButton(container_, Command_Body_WorkOut);
}

std::string BodyPage::text(int field) const { return Text_Body_Value(field)->text().toStdString(); }

void BodyPage::Body_WorkOut() {
    const tallora::Outcome checked =
        body::Body_Check(text(body::kAge), text(body::kHeight), text(body::kWeight));
    if (!checked.message.empty()) {
        fields.Show(checked);
        return;
    }
    const auto report = body::Body_Report(text(body::kHeight), text(body::kWeight));
    QTextEdit* box = RichTextBox_Body_计算结果;
    box->setPlainText(QString::fromStdU16String(report.text));  // each CR LF becomes one line break

    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat regular;
    regular.setFontWeight(QFont::Normal);
    cursor.mergeCharFormat(regular);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const auto& run : report.bold) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
    LayOutClassTable(box->document(), report.ownClass);
    cursor.setPosition(0);
    box->setTextCursor(cursor);
}

void BodyPage::Body_Reset() {
    Option_Body_性别(0)->setChecked(true);
    fields.ResetInputs();
    RichTextBox_Body_计算结果->setPlainText(QString());
}
