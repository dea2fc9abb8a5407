// Character-score page: its widgets, built in code inside its container, and
// its procedure. A name in, a score and a verdict out.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "common/qt/control_array.h"
#include "pages/kit/field_table.h"
#include "pages/kit/own_page.h"

class BearingPage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    explicit BearingPage(QWidget* container);

    // Click of Command_Bearing_WorkOut: the name's score into the result box,
    // or the message for an empty name.
    void Bearing_WorkOut();

    QWidget* container_;
    tallora::ControlArray<QLabel> Label_Bearing_Tips{QStringLiteral("Label_Bearing_Tips")};
    // Text_Bearing_Value(0) is the name, the one row of the field table;
    // Text_Bearing_Value(1) is the multi-line result box, which no line edit
    // can be, so it is made by hand under that name. The typed pointers below
    // are the same two controls.
    tallora::ControlArray<QLineEdit> Text_Bearing_Value{QStringLiteral("Text_Bearing_Value")};
    QLineEdit* Text_Bearing_Name = nullptr;
    QPlainTextEdit* Text_Bearing_Result = nullptr;
    QPushButton* Command_Bearing_WorkOut = nullptr;
    // The name field. It takes any character: it is not bound as a value
    // field, so its keys are neither filtered nor spoken.
    tallora::kit::FieldTable fields;
};
