// Lifespan page: its controls, declared as one table in life_page.cpp, and
// its procedures. Four sub-pages of questions and one of sex, birth date and
// the result; the result's remaining-time line is rewritten on every tick of
// the page's one-second Timer_Life until the user starts over.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

#include "pages/kit/control_table.h"
#include "pages/kit/own_page.h"

class LifePage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    explicit LifePage(QWidget* container);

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

    // The lifespan in years of the running result, written by Life_Finish.
    double Life_Expectancy = 0;

    // The countdown's one-second timer: runs from Life_Finish to Life_Restart,
    // whichever tab is in front.
    QTimer* const Timer_Life;

  private:
    void setMode(Mode mode);
    void setPrompt();
    void setInputsEnabled(bool on);
    void selectStartBirthDate();
    int visibleSubPage() const;

    Mode mode_ = Mode::NextPage;
    tallora::kit::ControlTable ui_;
};

// Builds the page inside host.container, its controls wired to its procedures.
tallora::OwnPage* MakeLifePage(const tallora::PageHost& host);
