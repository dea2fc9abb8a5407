// Lifespan page: its widgets, built in code inside its container, and its
// procedures. Four sub-pages of questions and one of sex, birth date and the
// result; the result's remaining-time line is rewritten on every tick of
// Timer_Life (owned by the window) until the user starts over.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "common/qt/control_array.h"
#include "pages/kit/own_page.h"

class LifePage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    LifePage(QWidget* container, QTimer* timerLife);

    // Fills the two birth lists and selects 1960 and 1.
    void Life_Init();
    void Init() override { Life_Init(); }

    void Life_NextPage();    // Click of Command_Life_NextPage
    void Life_LastPage();    // Click of Command_Life_LastPage
    void Life_Finish();      // scores, starts the countdown, shows the result
    void Life_Restart();     // stops the countdown, back to the start state
    void Life_ShowResult();  // writes both result lines; every tick of Timer_Life

    // What the forward button does; its caption shows it.
    enum class Mode { NextPage, Finish, Restart };
    Mode mode() const { return mode_; }

    QWidget* container_;
    QTimer* Timer_Life;
    tallora::ControlArray<QWidget> Picture_Life_Page{QStringLiteral("Picture_Life_Page")};
    tallora::ControlArray<QLabel> Label_Life_Tips{QStringLiteral("Label_Life_Tips")};
    tallora::ControlArray<QLabel> Label_Bearing_Tips{QStringLiteral("Label_Bearing_Tips")};  // the note, (4)
    tallora::ControlArray<QCheckBox> Check_Life_Questions{QStringLiteral("Check_Life_Questions")};
    tallora::ControlArray<QRadioButton> Option_Life_性别选择{QStringLiteral("Option_Life_性别选择")};
    QComboBox* Combo_Life_出生年月_年 = nullptr;
    QComboBox* Combo_Life_出生年月_月 = nullptr;
    QPushButton* Command_Life_NextPage = nullptr;
    QPushButton* Command_Life_LastPage = nullptr;

    // The lifespan in years of the running result, written by Life_Finish.
    double Life_Expectancy = 0;

  private:
    void buildQuestionPages();
    void buildDataPage();
    void setMode(Mode mode);
    void setPrompt();
    void setInputsEnabled(bool on);
    int visibleSubPage() const;

    Mode mode_ = Mode::NextPage;
};
