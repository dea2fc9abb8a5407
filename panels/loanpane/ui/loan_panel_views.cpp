// The pages 计算结果, 还款计划 and 提前还款.
#include <QHeaderView>

#include "engine/loan_plan.h"
#include "engine/loan_report.h"
#include "loan_chart.h"
#include "loan_fields.h"
#include "loan_panel.h"
#include "readout.h"

namespace tallora::loan {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// On screen the columns are narrow: "月供" for "月供(元)", "年利率%" for
// "年利率(%)", "提前还款" for "其中提前还款(元)"; the header's tooltip gives the
// whole caption, and the exports keep it.
void ShortHeaders(QTableWidget* t) {
    for (int c = 0; c < t->columnCount(); ++c) {
        QTableWidgetItem* h = t->horizontalHeaderItem(c);
        const QString full = h->text();
        QString shown = full;
        shown.remove(QStringLiteral("(元)")).remove(QStringLiteral("其中"));
        shown.replace(QStringLiteral("(%)"), QStringLiteral("%"));
        h->setText(shown);
        h->setToolTip(full.contains(QStringLiteral("(元)")) ? full + QStringLiteral("，单位：元") : full);
    }
}

}  // namespace

void LoanPanel::BuildResults(QWidget* page) {
    Label_Loan_Summary =
        fields::PageReadout(page, QStringLiteral("Label_Loan_Summary"), QStringLiteral("贷款概况"), 66);

    // The totals first, the note on how interest is counted under them, then
    // what prepayments and the rate change do.
    auto rowY = [](int r) { return r < kPrepaid ? 88 + 20 * r : 212 + 20 * (r - kPrepaid); };
    const QString methods[kMethods] = {QStringLiteral("等额本息"), QStringLiteral("等额本金")};
    ControlArray<QLabel>* columns[kMethods] = {&Label_Loan_等额本息, &Label_Loan_等额本金};
    for (int m = 0; m < kMethods; ++m) {
        QLabel* head = fields::Caption(page, methods[m], 160 + 180 * m, 68, 170, Qt::black);
        QFont f = head->font();
        f.setBold(true);
        head->setFont(f);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const auto captions = ResultCaptions();
    for (int r = 0; r < kResultRows; ++r) {
        const int y = rowY(r);
        fields::Caption(page, Q(captions[static_cast<std::size_t>(r)]), 10, y, 140);
        for (int m = 0; m < kMethods; ++m) {
            auto* cell = columns[m]->add(r, new QLabel(page));
            cell->setGeometry(160 + 180 * m, y, 170, 20);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setAccessibleName(methods[m] +
                                    look::AccessibleFromCaption(Q(captions[static_cast<std::size_t>(r)])));
            cell->setTextInteractionFlags(Qt::TextSelectableByMouse);
            panels::MarkReadout(cell);
        }
    }
    Label_Loan_InterestNote =
        fields::Caption(page, Q(InterestNote()), 10, rowY(kPrepaid - 1) + 20, 515, look::kGrey);
    Label_Loan_InterestNote->setObjectName(QStringLiteral("Label_Loan_InterestNote"));
    Label_Loan_InterestNote->setAccessibleName(QStringLiteral("计息说明"));
    Label_Loan_InterestNote->setGeometry(10, rowY(kPrepaid - 1) + 20, 515, 18);
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(10, rowY(kPrepaid) - 5, 515, 4);
    Label_Loan_Difference = new QLabel(page);
    Label_Loan_Difference->setObjectName(QStringLiteral("Label_Loan_Difference"));
    Label_Loan_Difference->setAccessibleName(QStringLiteral("两种方式比较"));
    Label_Loan_Difference->setGeometry(10, rowY(kResultRows - 1) + 22, 515, 34);
    Label_Loan_Difference->setWordWrap(true);
    look::SetTextColor(Label_Loan_Difference, look::kRed);
    panels::MarkReadout(Label_Loan_Difference);
}

void LoanPanel::BuildSchedule(QWidget* page) {
    fields::Caption(page, QStringLiteral("还款方式："), 10, 4);
    Combo_Loan_Method = fields::Combo(page, QStringLiteral("还款方式："),
                                      {QStringLiteral("等额本息"), QStringLiteral("等额本金")}, 80, 4, 100);
    Combo_Loan_Method->setObjectName(QStringLiteral("Combo_Loan_Method"));
    // Where a loan that started in the past stands today; otherwise what the plan holds.
    Label_Loan_Progress = fields::Caption(page, QString(), 190, 0, 335, look::kGrey);
    Label_Loan_Progress->setObjectName(QStringLiteral("Label_Loan_Progress"));
    Label_Loan_Progress->setAccessibleName(QStringLiteral("还款进度"));
    Label_Loan_Progress->setGeometry(190, 0, 335, 30);
    Label_Loan_Progress->setWordWrap(true);
    Label_Loan_Progress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panels::MarkReadout(Label_Loan_Progress);

    // Monthly rows, the yearly summary and its chart share the page as tabs.
    Tab_Loan_Schedule = new QTabWidget(page);
    Tab_Loan_Schedule->setObjectName(QStringLiteral("Tab_Loan_Schedule"));
    Tab_Loan_Schedule->setAccessibleName(QStringLiteral("还款计划"));
    Tab_Loan_Schedule->setGeometry(6, 30, 523, 340);
    const QString titles[] = {QStringLiteral("每月明细"), QStringLiteral("每年汇总"),
                              QStringLiteral("年度图表")};
    for (const QString& t : titles) Tab_Loan_Schedule->addTab(new QWidget, t);

    QStringList headers;
    for (const std::string& h : PlanHeaders()) headers << Q(h);
    Grid_Loan_Schedule =
        fields::Table(Tab_Loan_Schedule->widget(kMonthView), QStringLiteral("Grid_Loan_Schedule"),
                      QStringLiteral("每月明细"), headers, 2, 2, 513, 306);
    // 还款额 (payment and prepayment together), where each rate came from and
    // the paid/to-come status are in the exports; here the row has no room for
    // them: an assumed rate is marked with "*" and explained in its tooltip,
    // and a line row parts the periods paid from those to come.
    for (int c : {kColPaid, kColBasis, kColStatus}) Grid_Loan_Schedule->setColumnHidden(c, true);
    ShortHeaders(Grid_Loan_Schedule);
    const int widths[] = {34, 60, 52, 62, 62, 64, 58, 0};
    for (int c = 0; c < kColRemaining; ++c)
        if (widths[c] > 0) Grid_Loan_Schedule->setColumnWidth(c, widths[c]);

    QStringList yearHeaders;
    for (const std::string& h : YearHeaders()) yearHeaders << Q(h);
    Grid_Loan_Years = fields::Table(Tab_Loan_Schedule->widget(kYearView), QStringLiteral("Grid_Loan_Years"),
                                    QStringLiteral("每年汇总"), yearHeaders, 2, 2, 513, 306);
    // The repricing days are in the exports; here a repricing year names its day in its tooltip, and a year
    // whose rate changed is tinted.
    Grid_Loan_Years->setColumnHidden(kYearRepricing, true);
    ShortHeaders(Grid_Loan_Years);
    const int yearWidths[] = {50, 58, 0, 76, 72, 72, 62};
    for (int c = 0; c < kYearBalance; ++c)
        if (yearWidths[c] > 0) Grid_Loan_Years->setColumnWidth(c, yearWidths[c]);

    Picture_Loan_Chart = new PrincipalInterestChart(Tab_Loan_Schedule->widget(kChartView));
    Picture_Loan_Chart->setObjectName(QStringLiteral("Picture_Loan_Chart"));
    Picture_Loan_Chart->setAccessibleName(QStringLiteral("本金与利息图"));
    Picture_Loan_Chart->setAccessibleDescription(
        QStringLiteral("每年所还本金、利息和提前还款，数值见“每年汇总”"));
    Picture_Loan_Chart->setGeometry(2, 2, 513, 306);
    connect(Combo_Loan_Method, &QComboBox::currentIndexChanged, this, [this] { Loan_ShowSchedule(); });
}

void LoanPanel::Loan_ShowSchedule() {
    Grid_Loan_Schedule->clearSpans();
    Grid_Loan_Schedule->setRowCount(0);
    Grid_Loan_Years->setRowCount(0);
    if (!result_) {
        Picture_Loan_Chart->SetYears({}, true);
        panels::SetReadout(Label_Loan_Progress, QString());
        return;
    }
    const int method = Combo_Loan_Method->currentIndex();
    const PlanDocument doc = MakePlanDocument(*result_, method);
    const auto rows = PlanTexts(doc, true);
    const int paid = PaidRows(doc);
    // A line row after the last period paid, when some are paid and some are to come.
    const bool line = paid > 0 && paid < static_cast<int>(rows.size());
    Grid_Loan_Schedule->setRowCount(static_cast<int>(rows.size()) + (line ? 1 : 0));
    const QColor paidColor(110, 110, 110), repricedBack(255, 243, 224);
    const QColor assumedColor(175, 90, 0);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const int gridRow = r + (line && r >= paid ? 1 : 0);
        const PeriodRate* rate = doc.rates.empty() ? nullptr : &doc.rates[static_cast<std::size_t>(r)];
        const bool repriced = rate && r > 0 && doc.rates[static_cast<std::size_t>(r) - 1].text != rate->text;
        for (int c = 0; c < kPlanColumns; ++c) {
            QString text = Q(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            if (c == kColRate && rate && rate->assumed) text += QStringLiteral("*");
            auto* item = fields::Cell(text, c > kColMonth);
            if (r < paid) item->setForeground(paidColor);
            if (repriced) item->setBackground(repricedBack);
            if (c == kColRate && rate) {
                if (rate->assumed) item->setForeground(assumedColor);
                item->setToolTip(QStringLiteral("利率依据：%1%2")
                                     .arg(Q(rate->basis), rate->assumed
                                                              ? QStringLiteral("（*为假设的LPR，并非公布值）")
                                                              : QString()));
            }
            Grid_Loan_Schedule->setItem(gridRow, c, item);
        }
    }
    QString progress = QStringLiteral("含提前还款和利率调整；导出和打印按所选方式");
    if (line || paid == static_cast<int>(rows.size())) {
        const Progress p = ProgressOn(doc.schedule, *doc.first, *doc.today);
        const QString today = Q(DateText(*doc.today));
        progress = QStringLiteral("截至%1：已还%2期，待还%3期；剩余本金%4元，尚需还款%5元")
                       .arg(today)
                       .arg(p.paid)
                       .arg(p.toCome)
                       .arg(Q(YuanText(p.balance)), Q(YuanText(p.toPay)));
        if (line) {
            // The figures of what is to come are in the line above the table and in its tooltip.
            auto* item = new QTableWidgetItem(QStringLiteral("—— 以上%1期已还（截至%2），以下%3期待还 ——")
                                                  .arg(p.paid)
                                                  .arg(today)
                                                  .arg(p.toCome));
            item->setToolTip(QStringLiteral("待还本金%1元，利息%2元")
                                 .arg(Q(YuanText(p.balance)), Q(YuanText(p.interestToCome))));
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(look::kBlue);
            item->setForeground(Qt::white);
            Grid_Loan_Schedule->setItem(paid, 0, item);
            Grid_Loan_Schedule->setSpan(paid, 0, 1, kPlanColumns);
        }
    }
    panels::SetReadout(Label_Loan_Progress, progress);
    const bool calendar = doc.first.has_value();
    const auto years = DocumentYears(doc);
    const auto yearRows = YearTexts(years, calendar, true);
    Grid_Loan_Years->setRowCount(static_cast<int>(yearRows.size()));
    for (int r = 0; r < static_cast<int>(yearRows.size()); ++r) {
        const YearSummary& y = years[static_cast<std::size_t>(r)];
        for (int c = 0; c < kYearColumns; ++c) {
            auto* item =
                fields::Cell(Q(yearRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]), c > 0);
            // Every repricing year names its day; those whose rate changed stand out.
            if (!y.repricingDays.empty())
                item->setToolTip(QStringLiteral("重定价日：%1").arg(Q(y.repricingDays)));
            if (r > 0 && y.rateText != years[static_cast<std::size_t>(r) - 1].rateText)
                item->setBackground(repricedBack);
            if (c == kYearRate && y.assumed) item->setForeground(assumedColor);
            Grid_Loan_Years->setItem(r, c, item);
        }
    }
    Picture_Loan_Chart->SetYears(years, calendar);
}

void LoanPanel::BuildPrepayments(QWidget* page) {
    fields::Caption(page, QStringLiteral("第"), 10, 8);
    Text_Loan_PrepayPeriod = fields::Edit(page, QStringLiteral("提前还款期数"), 28, 8, 50,
                                          QStringLiteral("在第几期正常还款之后提前还款"));
    Text_Loan_PrepayPeriod->setObjectName(QStringLiteral("Text_Loan_PrepayPeriod"));
    fields::Caption(page, QStringLiteral("期还款后，提前还款"), 82, 8);
    Text_Loan_PrepayAmount = fields::Edit(page, QStringLiteral("提前还款金额"), 210, 8, 80);
    Text_Loan_PrepayAmount->setObjectName(QStringLiteral("Text_Loan_PrepayAmount"));
    fields::Caption(page, QStringLiteral("万元"), 294, 8);

    fields::Caption(page, QStringLiteral("方式："), 10, 40);
    Combo_Loan_PrepayMode =
        fields::Combo(page, QStringLiteral("提前还款方式"),
                      {QStringLiteral("缩短还款期限"), QStringLiteral("减少月供")}, 50, 40, 120);
    Combo_Loan_PrepayMode->setObjectName(QStringLiteral("Combo_Loan_PrepayMode"));
    fields::Caption(page, QStringLiteral("贷款："), 190, 40);
    Combo_Loan_PrepayPart =
        fields::Combo(page, QStringLiteral("提前还款的贷款"),
                      {QStringLiteral("商业贷款"), QStringLiteral("公积金贷款")}, 230, 40, 110);
    Combo_Loan_PrepayPart->setObjectName(QStringLiteral("Combo_Loan_PrepayPart"));
    Command_Loan_PrepayAdd =
        look::Button(page, QStringLiteral("添加"), QStringLiteral("添加这笔提前还款"), 360, 39, 72);
    Command_Loan_PrepayAdd->setObjectName(QStringLiteral("Command_Loan_PrepayAdd"));
    Command_Loan_PrepayEdit = look::Button(page, QStringLiteral("修改所选"),
                                           QStringLiteral("用上面的内容替换选中的提前还款"), 440, 39, 80);
    Command_Loan_PrepayEdit->setObjectName(QStringLiteral("Command_Loan_PrepayEdit"));

    Grid_Loan_Prepayments = fields::Table(
        page, QStringLiteral("Grid_Loan_Prepayments"), QStringLiteral("提前还款列表"),
        {QStringLiteral("第几期后"), QStringLiteral("金额(万元)"), QStringLiteral("方式"),
         QStringLiteral("贷款"), QStringLiteral("省息·等额本息"), QStringLiteral("省息·等额本金")},
        10, 74, 515, 220);
    const int widths[] = {104, 64, 80, 62, 100};
    for (int c = 0; c < 5; ++c) Grid_Loan_Prepayments->setColumnWidth(c, widths[c]);
    Command_Loan_PrepayRemove =
        look::Button(page, QStringLiteral("删除所选"), QStringLiteral("删除选中的提前还款"), 10, 302, 80);
    Command_Loan_PrepayRemove->setObjectName(QStringLiteral("Command_Loan_PrepayRemove"));
    Command_Loan_PrepayClear =
        look::Button(page, QStringLiteral("全部清除"), QStringLiteral("清除全部提前还款"), 98, 302, 80);
    Command_Loan_PrepayClear->setObjectName(QStringLiteral("Command_Loan_PrepayClear"));
    fields::PageNote(page,
                     QStringLiteral("提前还款在该期正常还款之后进行；组合贷款可选择提前归还哪一部分。"
                                    "选中一行可修改或删除；点击“计算”后显示每笔提前还款节省的利息。"),
                     332);

    connect(Command_Loan_PrepayAdd, &QPushButton::clicked, this, &LoanPanel::Loan_AddPrepayment);
    connect(Command_Loan_PrepayEdit, &QPushButton::clicked, this, &LoanPanel::Loan_EditPrepayment);
    connect(Grid_Loan_Prepayments, &QTableWidget::itemSelectionChanged, this,
            &LoanPanel::Loan_SelectPrepayment);
    connect(Command_Loan_PrepayRemove, &QPushButton::clicked, this, &LoanPanel::Loan_RemovePrepayment);
    connect(Command_Loan_PrepayClear, &QPushButton::clicked, this, &LoanPanel::Loan_ClearPrepayments);
}

void LoanPanel::Loan_ShowPrepayments() {
    if (!Grid_Loan_Prepayments || !Date_Loan_FirstPayment) return;  // still building
    const QDate first = Date_Loan_FirstPayment->date();
    Grid_Loan_Prepayments->setRowCount(static_cast<int>(prepayments_.size()));
    for (int r = 0; r < static_cast<int>(prepayments_.size()); ++r) {
        const PrepaymentForm& p = prepayments_[static_cast<std::size_t>(r)];
        // The period with the month of its payment, when it is a plain number.
        QString period = Q(p.afterPeriod).trimmed();
        bool whole = false;
        const int n = period.toInt(&whole);
        if (whole && n >= 1)
            period +=
                QStringLiteral("（%1）").arg(first.addMonths(n - 1).toString(QStringLiteral("yyyy-MM")));
        Grid_Loan_Prepayments->setItem(r, 0, fields::Cell(period, false));
        Grid_Loan_Prepayments->setItem(r, 1, fields::Cell(Q(p.amount).trimmed(), true));
        Grid_Loan_Prepayments->setItem(
            r, 2, fields::Cell(Combo_Loan_PrepayMode->itemText(p.mode == PrepayMode::ReducePayment), false));
        Grid_Loan_Prepayments->setItem(r, 3, fields::Cell(Combo_Loan_PrepayPart->itemText(p.part), false));
        for (int m = 0; m < kMethods; ++m) {
            // Savings only for the list the results were computed with.
            QString saved;
            if (savingsShown_ && result_) {
                const auto& s = result_->savings[static_cast<std::size_t>(m)];
                if (static_cast<std::size_t>(r) < s.size())
                    saved = Q(YuanText(s[static_cast<std::size_t>(r)])) + QStringLiteral("元");
            }
            Grid_Loan_Prepayments->setItem(r, 4 + m, fields::Cell(saved, true));
        }
    }
}

}  // namespace tallora::loan
