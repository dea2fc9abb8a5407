// BMI page: its widgets, built in code inside its container, and its
// procedures. Age, height and weight in; a rich-text report with two bold
// runs out.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>
#include <string>

#include "common/qt/control_array.h"
#include "pages/kit/field_table.h"
#include "pages/kit/own_page.h"

class BodyPage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    explicit BodyPage(QWidget* container);

    // Click of Command_Body_WorkOut: the report when age, height and weight
    // are valid; otherwise the first failing field's message.
    void Body_WorkOut();
    void Body_Reset();  // Click of Command_Body_Reset

    QWidget* container_;
    tallora::ControlArray<QLabel> Label_Body_Tips{QStringLiteral("Label_Body_Tips")};
    tallora::ControlArray<QRadioButton> Option_Body_性别{QStringLiteral("Option_Body_性别")};
    tallora::ControlArray<QLineEdit> Text_Body_Value{QStringLiteral("Text_Body_Value")};
    QPushButton* Command_Body_WorkOut = nullptr;
    QPushButton* Command_Body_Reset = nullptr;
    QTextEdit* RichTextBox_Body_计算结果 = nullptr;
    // Age, height and weight. Not bound as value fields: their keys are
    // neither filtered nor spoken, as ever on this page.
    tallora::kit::FieldTable fields;

  private:
    std::string text(int field) const;
};
