// Bank page (银行利息计算): its controls, declared as one table in
// bank_page.cpp, and its procedures. The procedures read the controls, ask
// bank_calc for every value and text, and write the controls back.
#pragma once

#include <QObject>
#include <QStringList>
#include <QWidget>
#include <map>
#include <string>
#include <string_view>

#include "pages/bank/bank_calc.h"
#include "pages/kit/control_table.h"
#include "pages/kit/own_page.h"
#include "pages/kit/standard_list.h"

class BankPage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    explicit BankPage(QWidget* container);

    enum class RateMode { Automatic, Manual };

    // Procedures of the page (named in its table of controls).
    void Bank_Init();
    void Init() override { Bank_Init(); }
    void Bank_ArrangePage();
    void Bank_TermTypeRate();
    void Bank_RolloverRate();
    void Bank_TermRate();
    void Bank_SetRateMode(RateMode mode);
    // Refills the day list of a date from its year and month lists, named.
    void Bank_FillDays(std::string_view yearList, std::string_view monthList, std::string_view dayList);
    void Bank_WorkOut();
    void Bank_Reset();
    void Bank_Zero();
    // Click of Combo_Bank_标准: the rates of the chosen figure set for the
    // selections on the page; nothing is computed.
    void Bank_StandardChanged();
    // The user typed a rate (field 1 or 8) under today's figures: kept per
    // deposit type and term where the user may type it.
    void Bank_KeepRate(int index);
    // The rates of both sets, with their dates and sources, one line each:
    // what the page's help lists under "计算所用的数据及其日期".
    QStringList Bank_FigureHelp();

    // Today's year, month and day texts ("2010", "02", "06"), taken once by Bank_Init.
    QStringList Bank_TodayParts;
    // Counts the day-list refills that also select today's day.
    int Bank_DaySelectCount = 0;

  private:
    // Under "2026年现行": the set, else nullptr.
    const tallora::figures::FigureSet* current();
    // Writes the rate of `figure` of the dated set into a rate field (1 or
    // 8): in manual mode the rate the user kept for it, else the published
    // one; a rate no one publishes leaves the field to the user.
    void writeRate(int index, int type, const std::string& figure);
    // The rates of the selections on the page, in the chosen set.
    void refreshRates();
    // A rate field is locked in automatic mode, unless today's figures have
    // no rate for it.
    void applyLocks();
    void setText(int index, const std::string& text);
    // Shows or hides the controls of a part of the page as the arrangement says.
    void showPart(const tallora::bank::Arrangement& arrangement, tallora::bank::Part part);

    QWidget* container_;
    // The "标准：" list of the title row and the dated set behind it, made
    // before the table's controls.
    tallora::kit::StandardList standard_;
    // The value fields: inputs 0 to 4 and 8, results 5 to 7.
    tallora::kit::ControlTable ui_;

    RateMode mode_ = RateMode::Automatic;
    bool current_ = false;
    // What each rate field shows under today's figures: the key its typed
    // rate is kept under, and whether no one publishes it.
    std::map<int, std::string> keptKey_;
    std::map<int, bool> unpublished_;
};

// Builds the page inside host.container, its controls wired to its procedures.
tallora::OwnPage* MakeBankPage(const tallora::PageHost& host);
