// The stock page (股票计算): its controls, declared as one table in
// stock_page.cpp and built inside the container Picture_Stock, and its
// procedures. The procedures read the controls, hand the texts to stock_calc
// and write the answers back; they compute nothing.
#pragma once

#include <QObject>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "pages/kit/control_table.h"
#include "pages/kit/own_page.h"
#include "pages/kit/standard_list.h"
#include "stock_calc.h"
#include "stock_current.h"

class StockPage : public QObject, public tallora::OwnPage {
    Q_OBJECT
  public:
    explicit StockPage(QWidget* container);

    // Window load: selects the first mode and the first market, then the
    // kept figure set.
    void Stock_Init();
    void Init() override { Stock_Init(); }
    // Click of Combo_计算项目: field 5 is an input in profit mode only.
    void Stock_ModeChanged();
    // Click of Combo_交易对象: the unit captions follow the market's currency.
    void Stock_MarketChanged();
    // Click of 计算: checks, computes, reports a division by zero.
    void Stock_WorkOut();
    // Click of 重置↑: the inputs back to their defaults, silently.
    void Stock_Reset();
    // Click of 归零↓: the results to "0", then the word 归零.
    void Stock_Zero();
    // Click of Combo_Stock_标准: the page's figures and the controls they
    // bring (免五, the kept commission rate); nothing is computed.
    void Stock_StandardChanged();
    // The user changed the commission rate or 免五 under today's figures:
    // kept for the next run.
    void Stock_KeepRate();
    void Stock_KeepWaive();
    // The figures of both sets, with their dates and sources, one line each:
    // what the page's help lists under "计算所用的数据及其日期".
    QStringList Stock_FigureHelp();

  private:
    bool current() const { return markets_.has_value(); }
    // The tooltips of the charges fields name the figures in use.
    void showChargeFigures();

    QWidget* container_;
    // The "标准：" list of the title row and the dated set behind it; made
    // before the table, so the title row comes first among the page's controls.
    tallora::kit::StandardList standard_;
    // The value fields: inputs 0, 1, 2 and 5, results 6 to 9.
    tallora::kit::ControlTable ui_;
    // Today's markets while "2026年现行" is chosen, else nothing.
    std::optional<tallora::stock::CurrentMarkets> markets_;
};

// Builds the page inside host.container, its controls wired to its procedures.
tallora::OwnPage* MakeStockPage(const tallora::PageHost& host);
