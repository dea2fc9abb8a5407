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
    // Text_Bearing_Value(0) is the name, (1) the multi-line result box; the
    // typed pointers below are the same two controls.
    tallora::ControlArray<QWidget> Text_Bearing_Value{QStringLiteral("Text_Bearing_Value")};
    QLineEdit* Text_Bearing_Name = nullptr;
    QPlainTextEdit* Text_Bearing_Result = nullptr;
    QPushButton* Command_Bearing_WorkOut = nullptr;
};
