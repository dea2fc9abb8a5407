// Bank page (银行利息计算): its widgets, built in code inside its container,
// and its procedures. The procedures read the controls, ask bank_calc for
// every value and text, and write the controls back.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <string>

#include "common/qt/control_array.h"
#include "pages/kit/field_table.h"
#include "pages/kit/own_page.h"

class BankPage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    explicit BankPage(QWidget* container);

    enum class RateMode { Automatic, Manual };

    // Procedures of the page (bound in bank_binding.cpp).
    void Bank_Init();
    void Init() override { Bank_Init(); }
    void Bank_ArrangePage();
    void Bank_TermTypeRate();
    void Bank_RolloverRate();
    void Bank_TermRate();
    void Bank_SetRateMode(RateMode mode);
    void Bank_FillDays(QComboBox* yearList, QComboBox* monthList, QComboBox* dayList);
    void Bank_WorkOut();
    void Bank_Reset();
    void Bank_Zero();

    // Today's year, month and day texts ("2010", "02", "06"), taken once by Bank_Init.
    QStringList Bank_TodayParts;
    // Counts the day-list refills that also select today's day.
    int Bank_DaySelectCount = 0;

    QWidget* container_;

    // Controls.
    tallora::ControlArray<QLabel> Label_Bank_Tips{QStringLiteral("Label_Bank_Tips")};
    tallora::ControlArray<QLineEdit> Text_Bank_Value{QStringLiteral("Text_Bank_Value")};
    QComboBox* Combo_Bank_存款种类 = nullptr;
    QComboBox* Combo_Bank_起存日期_年 = nullptr;
    QComboBox* Combo_Bank_起存日期_月 = nullptr;
    QComboBox* Combo_Bank_起存日期_日 = nullptr;
    QComboBox* Combo_Bank_期限种类 = nullptr;
    QComboBox* Combo_Bank_结束日期_年 = nullptr;
    QComboBox* Combo_Bank_结束日期_月 = nullptr;
    QComboBox* Combo_Bank_结束日期_日 = nullptr;
    QComboBox* Combo_Bank_约定转存 = nullptr;
    QRadioButton* Option_Bank_利率自动修改 = nullptr;
    QRadioButton* Option_Bank_利率手动修改 = nullptr;
    QPushButton* Command_Bank_WorkOut = nullptr;
    QPushButton* Command_Bank_Reset = nullptr;
    QPushButton* Command_Bank_Zero = nullptr;
    QWidget* Line_Bank_Split1 = nullptr;  // Line_Bank_Split1(0), under the title
    QWidget* Line_Bank_Split2 = nullptr;  // Line_Bank_Split2(2), above the results
    // The value fields: inputs 0 to 4 and 8, results 5 to 7.
    tallora::kit::FieldTable fields;

  private:
    void buildControls();
    QComboBox* list(const char* name, const QString& tip, int x, int y, int w);
    void setText(int index, const std::string& text);
};
