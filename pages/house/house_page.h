// House page: its widgets, built in code inside its container, and its procedures.
// The procedures read the controls, call house_calc and write the controls back;
// house_binding.cpp connects the control events to them.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "common/qt/control_array.h"
#include "pages/house/house_calc.h"
#include "pages/kit/field_table.h"
#include "pages/kit/own_page.h"

class HousePage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    explicit HousePage(QWidget* container);

    // Window load: selects the first term item ("2年(24期)").
    void House_Init();
    void Init() override { House_Init(); }

    void House_WorkOut();
    void House_Reset();
    void House_Zero();

    QWidget* container_;

    tallora::ControlArray<QLineEdit> Text_House_Value{QStringLiteral("Text_House_Value")};
    // 0 the page heading; 6, 7 and 12 the three result section captions.
    tallora::ControlArray<QLabel> Label_House_Tips{QStringLiteral("Label_House_Tips")};
    // The caption and the unit beside each Text_House_Value element.
    tallora::ControlArray<QLabel> Label_House_Caption{QStringLiteral("Label_House_Caption")};
    tallora::ControlArray<QLabel> Label_House_Unit{QStringLiteral("Label_House_Unit")};
    QComboBox* Combo_您期望偿还贷款的年限 = nullptr;
    QPushButton* Command_House_WorkOut = nullptr;
    QPushButton* Command_House_Reset = nullptr;
    QPushButton* Command_House_Zero = nullptr;
    // The value fields: inputs 0 to 4, results 5 to 12.
    tallora::kit::FieldTable fields;

  private:
    void build();
    void addSection(int index, const QString& caption, int y);
};
