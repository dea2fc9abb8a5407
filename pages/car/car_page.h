// Car page: its widgets, built in code inside its container, and its procedures.
// The procedures read the controls, call car_calc and write the controls back;
// car_binding.cpp connects the control events to them.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "common/qt/control_array.h"
#include "pages/car/car_calc.h"
#include "pages/kit/field_table.h"
#include "pages/kit/own_page.h"

class CarPage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    explicit CarPage(QWidget* container);

    // Window load: the three limits to "10万元限额" (each selection runs its
    // change procedure, so fields 3, 6 and 7 hold their premiums).
    void Car_Init();
    void Init() override { Car_Init(); }

    void Car_ThirdPartyChanged();
    void Car_TheftChanged();
    void Car_GlassChanged();
    void Car_WorkOut();
    void Car_Reset();
    void Car_Zero();

    QWidget* container_;

    tallora::ControlArray<QLineEdit> Text_Car_Value{QStringLiteral("Text_Car_Value")};
    tallora::ControlArray<QLabel> Label_Car_Tips{QStringLiteral("Label_Car_Tips")};
    QComboBox* Combo_Car_第三者责任险 = nullptr;
    QComboBox* Combo_Car_全车盗抢险 = nullptr;
    QComboBox* Combo_Car_玻璃单独破碎险 = nullptr;
    QPushButton* Command_Car_WorkOut = nullptr;
    QPushButton* Command_Car_Reset = nullptr;
    QPushButton* Command_Car_Zero = nullptr;
    // The value fields: the total 0 (a result), the items 1 to 20 (inputs).
    tallora::kit::FieldTable fields;

  private:
    void build();
    QComboBox* addLimitList(const char* name, const QString& forItem, int x, int y);
    void limitChanged(tallora::car::Limit limit, QComboBox* box);
};
