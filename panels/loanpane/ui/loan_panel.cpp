#include "loan_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>

#include "common/widgets/button.h"
#include "common/widgets/look.h"
#include "engine/loan_report.h"
#include "loan_chart.h"
#include "loan_memory.h"
#include "loan_print.h"
#include "panels/kit/save_file.h"
#include "panels/kit/save_notice.h"
#include "readout.h"

namespace tallora::loan {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

bool DefaultPrint(QWidget* parent, QPrinter* printer) {
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印还款计划"));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

LoanPanel::LoanPanel(QWidget* parent, LoanPanelSetup setup)
    : QWidget(parent), printChooser_(DefaultPrint), setup_(std::move(setup)) {
    setObjectName(QStringLiteral("Picture_Loan_Panel"));
    setAccessibleName(QStringLiteral("房贷计算"));
    look::PaintBack(this);
    const QPalette pal = palette();
    setGeometry(0, 0, look::kPanelWidth, look::kPanelHeight);

    look::PageHeading(this, QStringLiteral("计算公式 - 房贷计算"), 6, 3);

    Tab_Loan_Pages = new QTabWidget(this);
    Tab_Loan_Pages->setObjectName(QStringLiteral("Tab_Loan_Pages"));
    Tab_Loan_Pages->setAccessibleName(QStringLiteral("房贷计算"));
    Tab_Loan_Pages->setGeometry(6, 34, 541, 402);
    const QString titles[] = {QStringLiteral("贷款信息"), QStringLiteral("计算结果"),
                              QStringLiteral("还款计划"), QStringLiteral("提前还款"),
                              QStringLiteral("LPR调整")};
    for (const QString& t : titles) {
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        page->setPalette(pal);
        Tab_Loan_Pages->addTab(page, t);
    }
    BuildInputs(Tab_Loan_Pages->widget(kInputPage));
    BuildResults(Tab_Loan_Pages->widget(kResultPage));
    BuildSchedule(Tab_Loan_Pages->widget(kSchedulePage));
    BuildPrepayments(Tab_Loan_Pages->widget(kPrepaymentPage));
    BuildRepricing(Tab_Loan_Pages->widget(kRepricingPage));
    BuildButtons();
    BuildKeys();
    // 计算 is the panel's default button; a button with the focus presses
    // itself on Enter. 计算 is auto-default too, so Qt takes its default look
    // away once it had the focus; Enter that a field, a list or a date leaves
    // to the panel presses it all the same.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
    Command_Loan_WorkOut->setDefault(true);
    widgets::PressOnEnter(this, Command_Loan_WorkOut, widgets::EnterPress::Always);
    Loan_Reset();
    Loan_Restore();
}

QDate LoanPanel::Today() const { return setup_.today ? setup_.today() : QDate::currentDate(); }

QString LoanPanel::SettingsPath() const {
    if (!setup_.settingsFile.isEmpty()) return setup_.settingsFile;
    // An INI file on every system, also where the native format would be the registry.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tallora"),
                     QStringLiteral("Loanpane"))
        .fileName();
}

// The last loan comes back with its results; the page of inputs stays in front.
void LoanPanel::Loan_Restore() {
    const QString path = SettingsPath();
    QString setAside;
    panelkit::PrepareSettings(path, &setAside);  // a FIFO or a huge file is moved aside, never read
    bool unreadable = false;
    std::optional<LoanForm> saved;
    {
        QSettings settings(path, QSettings::IniFormat);
        saved = LoadLoan(settings, &unreadable);
    }
    if (unreadable) setAside = panelkit::SetAside(path);
    if (!setAside.isEmpty()) {
        // Kept for whoever wants to look at it; the panel starts afresh.
        ShowInfo(QStringLiteral("设置文件无法读取，已改名为：%1").arg(QDir::toNativeSeparators(setAside)));
        return;
    }
    if (!saved) return;
    Loan_WriteForm(*saved);
    Loan_Compute();
    ShowInfo(QString());
}

void LoanPanel::Loan_Keep(const LoanForm* form) {
    const QString path = SettingsPath();
    const panelkit::SaveResult kept = panelkit::ChangeSettings(path, [form](QSettings& settings) {
        if (form != nullptr)
            SaveLoan(settings, *form);
        else
            ForgetLoan(settings);
    });
    if (!kept)
        ShowError(panelkit::SaveFailureText(QStringLiteral("上次的贷款"), kept.reason,
                                            QFileInfo(path).absolutePath()));
}

void LoanPanel::BuildButtons() {
    Command_Loan_WorkOut =
        look::Button(this, QStringLiteral("计算"), QStringLiteral("按输入计算两种还款方式"), 10, 444, 60);
    Command_Loan_WorkOut->setObjectName(QStringLiteral("Command_Loan_WorkOut"));
    Command_Loan_Reset =
        look::Button(this, QStringLiteral("重置"), QStringLiteral("清空所有输入和结果"), 74, 444, 60);
    Command_Loan_Reset->setObjectName(QStringLiteral("Command_Loan_Reset"));
    Command_Loan_Export = look::Button(this, QStringLiteral("导出CSV"),
                                       QStringLiteral("把还款计划保存为CSV文件"), 138, 444, 70);
    Command_Loan_Export->setObjectName(QStringLiteral("Command_Loan_Export"));
    Command_Loan_ExportPdf = look::Button(this, QStringLiteral("导出PDF"),
                                          QStringLiteral("把还款计划保存为PDF文件"), 212, 444, 70);
    Command_Loan_ExportPdf->setObjectName(QStringLiteral("Command_Loan_ExportPdf"));
    Command_Loan_Print =
        look::Button(this, QStringLiteral("打印"), QStringLiteral("打印还款计划"), 286, 444, 56);
    Command_Loan_Print->setObjectName(QStringLiteral("Command_Loan_Print"));
    Label_Loan_Message = new QLabel(this);
    Label_Loan_Message->setObjectName(QStringLiteral("Label_Loan_Message"));
    Label_Loan_Message->setAccessibleName(QStringLiteral("提示"));
    Label_Loan_Message->setGeometry(348, 438, 199, 40);
    Label_Loan_Message->setWordWrap(true);
    Label_Loan_Message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panels::MarkReadout(Label_Loan_Message);

    connect(Command_Loan_WorkOut, &QPushButton::clicked, this, &LoanPanel::Loan_WorkOut);
    // 重置 also forgets the loan kept for the next start.
    connect(Command_Loan_Reset, &QPushButton::clicked, this, [this] {
        Loan_Reset();
        Loan_Keep(nullptr);
    });
    connect(Command_Loan_Export, &QPushButton::clicked, this, &LoanPanel::Loan_Export);
    connect(Command_Loan_ExportPdf, &QPushButton::clicked, this, &LoanPanel::Loan_ExportPdf);
    connect(Command_Loan_Print, &QPushButton::clicked, this, &LoanPanel::Loan_Print);
}

void LoanPanel::ShowError(const QString& text) {
    look::SetTextColor(Label_Loan_Message, look::kRed);
    panels::SetReadout(Label_Loan_Message, text, panels::Announce::Alert);
    Label_Loan_Message->setToolTip(text);
}

void LoanPanel::ShowInfo(const QString& text) {
    look::SetTextColor(Label_Loan_Message, look::kBlue);
    panels::SetReadout(Label_Loan_Message, text);
    Label_Loan_Message->setToolTip(text);
}

LoanForm LoanPanel::Loan_ReadForm() const {
    LoanForm f;
    f.kind = Option_Loan_Kind(1)->isChecked()   ? LoanKind::Provident
             : Option_Loan_Kind(2)->isChecked() ? LoanKind::Combined
                                                : LoanKind::Commercial;
    f.source = Option_Loan_Source(1)->isChecked() ? AmountSource::FromPrice : AmountSource::Typed;
    f.totalPrice = S(Text_Loan_Price->text());
    f.downPaymentRatio = S(Text_Loan_DownRatio->text());
    for (int p = 0; p < kParts; ++p) {
        PartForm& part = f.parts[static_cast<std::size_t>(p)];
        part.amount = S(Text_Loan_Amount(p)->text());
        part.rateKind =
            Combo_Loan_RateKind(p)->currentIndex() == 1 ? RateKind::LprPlusBasisPoints : RateKind::Annual;
        part.annualRate = S(Text_Loan_Rate(p)->text());
        part.lpr = S(Text_Loan_Lpr(p)->text());
        part.basisPoints = S(Text_Loan_BasisPoints(p)->text());
        part.term = S(Text_Loan_Term(p)->text());
        part.termUnit = Combo_Loan_TermUnit(p)->currentIndex() == 1 ? TermUnit::Months : TermUnit::Years;
    }
    f.prepayments = prepayments_;
    const QDate first = Date_Loan_FirstPayment->date();
    f.firstPayment = CivilDate{first.year(), first.month(), first.day()};
    f.rateChange.on = Check_Loan_RateChange->isChecked();
    f.rateChange.day =
        Combo_Loan_RepriceDay->currentIndex() == 1 ? RepriceOn::Anniversary : RepriceOn::January1;
    f.rateChange.assumed = assumed_;
    return f;
}

// The inverse of Loan_ReadForm, for a loan restored from the settings.
void LoanPanel::Loan_WriteForm(const LoanForm& f) {
    Option_Loan_Kind(static_cast<int>(f.kind))->setChecked(true);
    Option_Loan_Source(static_cast<int>(f.source))->setChecked(true);
    Text_Loan_Price->setText(Q(f.totalPrice));
    Text_Loan_DownRatio->setText(Q(f.downPaymentRatio));
    for (int p = 0; p < kParts; ++p) {
        const PartForm& part = f.parts[static_cast<std::size_t>(p)];
        Text_Loan_Amount(p)->setText(Q(part.amount));
        Combo_Loan_RateKind(p)->setCurrentIndex(part.rateKind == RateKind::LprPlusBasisPoints ? 1 : 0);
        Text_Loan_Rate(p)->setText(Q(part.annualRate));
        Text_Loan_Lpr(p)->setText(Q(part.lpr));
        Text_Loan_BasisPoints(p)->setText(Q(part.basisPoints));
        Text_Loan_Term(p)->setText(Q(part.term));
        Combo_Loan_TermUnit(p)->setCurrentIndex(part.termUnit == TermUnit::Months ? 1 : 0);
    }
    if (f.firstPayment)
        Date_Loan_FirstPayment->setDate(
            QDate(f.firstPayment->year, f.firstPayment->month, f.firstPayment->day));
    Check_Loan_RateChange->setChecked(f.rateChange.on);
    Combo_Loan_RepriceDay->setCurrentIndex(f.rateChange.day == RepriceOn::Anniversary ? 1 : 0);
    assumed_ = f.rateChange.assumed;
    Loan_ShowAssumed();
    prepayments_ = f.prepayments;
    savingsShown_ = false;
    Loan_ShowPrepayments();
    Loan_UpdateEnabled();
}

bool LoanPanel::Loan_Compute() {
    const LoanForm form = Loan_ReadForm();
    Evaluation e = Evaluate(form, Loan_RateContext());
    if (!e.message.empty()) {
        ShowError(Q(e.message));
        return false;
    }
    // Amounts worked out from the price are shown in their (read-only) fields.
    for (int p = 0; p < kParts; ++p)
        if (!Text_Loan_Amount(p)->isEnabled())
            Text_Loan_Amount(p)->setText(Q(e.amountTexts[static_cast<std::size_t>(p)]));
    panels::SetReadout(Label_Loan_Summary, Q(e.summary));
    for (int r = 0; r < kResultRows; ++r) {
        panels::SetReadout(Label_Loan_等额本息(r), Q(e.cells[0][static_cast<std::size_t>(r)]));
        panels::SetReadout(Label_Loan_等额本金(r), Q(e.cells[1][static_cast<std::size_t>(r)]));
    }
    // The periods' cell has room for the counts only: the whole, with each
    // part's last repayment date, is its tooltip and description.
    for (int m = 0; m < kMethods; ++m) {
        QLabel* cell = (m == 0 ? Label_Loan_等额本息 : Label_Loan_等额本金)(kMonthsAfter);
        QString whole;
        if (e.prepaid) {
            whole = QStringLiteral("实际还款期数：") + Q(MonthsText(e, m));
            if (const std::string last = LastDateText(e, m); !last.empty())
                whole += QStringLiteral("\n末次还款日期：") + Q(last);
        }
        cell->setToolTip(whole);
        cell->setAccessibleDescription(whole);
    }
    panels::SetReadout(Label_Loan_Difference, Q(e.difference));
    result_ = std::move(e);
    savingsShown_ = true;
    Loan_ShowSchedule();
    Loan_ShowPrepayments();
    ShowInfo(QString());
    Loan_Keep(&form);
    return true;
}

void LoanPanel::Loan_WorkOut() {
    if (Loan_Compute()) Tab_Loan_Pages->setCurrentIndex(kResultPage);
}

void LoanPanel::Loan_ClearResults() {
    result_.reset();
    panels::SetReadout(Label_Loan_Summary, QString());
    for (int r = 0; r < kResultRows; ++r) {
        panels::SetReadout(Label_Loan_等额本息(r), QString());
        panels::SetReadout(Label_Loan_等额本金(r), QString());
    }
    for (QLabel* cell : {Label_Loan_等额本息(kMonthsAfter), Label_Loan_等额本金(kMonthsAfter)}) {
        cell->setToolTip(QString());
        cell->setAccessibleDescription(QString());
    }
    panels::SetReadout(Label_Loan_Difference, QString());
    savingsShown_ = false;
    Loan_ShowSchedule();
}

void LoanPanel::Loan_Reset() {
    Option_Loan_Kind(0)->setChecked(true);
    Option_Loan_Source(0)->setChecked(true);
    Text_Loan_Price->clear();
    Text_Loan_DownRatio->clear();
    for (int p = 0; p < kParts; ++p) {
        for (QLineEdit* e : {Text_Loan_Amount(p), Text_Loan_Rate(p), Text_Loan_Lpr(p),
                             Text_Loan_BasisPoints(p), Text_Loan_Term(p)})
            e->clear();
        Combo_Loan_RateKind(p)->setCurrentIndex(0);
        Combo_Loan_TermUnit(p)->setCurrentIndex(0);
    }
    Text_Loan_PrepayPeriod->clear();
    Text_Loan_PrepayAmount->clear();
    Combo_Loan_PrepayMode->setCurrentIndex(0);
    Combo_Loan_PrepayPart->setCurrentIndex(0);
    const QDate today = Today();
    const CivilDate first = DefaultFirstPayment({today.year(), today.month(), today.day()});
    Date_Loan_FirstPayment->setDate(QDate(first.year, first.month, first.day));
    Check_Loan_RateChange->setChecked(false);
    Combo_Loan_RepriceDay->setCurrentIndex(0);
    // An assumed change is entered from the month after the loan's first year on.
    Date_Loan_AssumedMonth->setDate(QDate(first.year + 1, 1, 1));
    Text_Loan_AssumedLpr->clear();
    assumed_.clear();
    Loan_ShowAssumed();
    for (int p = 0; p < kParts; ++p)
        panels::SetReadout(Label_Loan_RateNote(p), QStringLiteral("利率以贷款合同为准"));
    prepayments_.clear();
    Loan_ClearResults();
    Loan_ShowPrepayments();
    Loan_UpdateEnabled();
    ShowInfo(QString());
    Tab_Loan_Pages->setCurrentIndex(kInputPage);
}

QString LoanPanel::Loan_SaveFile(const QString& suffix) {
    if (!result_) {
        ShowError(QStringLiteral("请先计算，再导出还款计划"));
        return {};
    }
    const QString suggested = QDir::home().filePath(
        QStringLiteral("房贷还款计划-%1.%2").arg(Combo_Loan_Method->currentText(), suffix));
    const QString filter = suffix == QStringLiteral("pdf") ? QStringLiteral("PDF 文件 (*.pdf)")
                                                           : QStringLiteral("CSV 文件 (*.csv)");
    // "" when cancelled: nothing is written.
    return panelkit::ChooseSaveFile(this, {QStringLiteral("导出还款计划"), filter, suggested, QString()});
}

void LoanPanel::Loan_Export() {
    const QString path = Loan_SaveFile(QStringLiteral("csv"));
    if (path.isEmpty()) return;
    const std::string csv = PlanCsv(MakePlanDocument(*result_, Combo_Loan_Method->currentIndex()));
    if (const panelkit::SaveResult saved = panelkit::SaveFile(path, csv); !saved) {
        ShowError(QStringLiteral("无法写入文件：%1（%2）").arg(QDir::toNativeSeparators(path), saved.reason));
        return;
    }
    ShowInfo(QStringLiteral("已导出到：%1").arg(QDir::toNativeSeparators(path)));
}

bool LoanPanel::Loan_WritePlan(QPrinter* printer) {
    return PrintPlan(printer, MakePlanDocument(*result_, Combo_Loan_Method->currentIndex()), Today());
}

void LoanPanel::Loan_ExportPdf() {
    const QString path = Loan_SaveFile(QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    const panelkit::SaveResult saved = panelkit::SavePdf(path, [this](const QString& scratch) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(scratch);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(QStringLiteral("房贷还款计划"));
        return Loan_WritePlan(&printer);
    });
    if (!saved) {
        ShowError(QStringLiteral("无法写入文件：%1（%2）").arg(QDir::toNativeSeparators(path), saved.reason));
        return;
    }
    ShowInfo(QStringLiteral("已导出到：%1").arg(QDir::toNativeSeparators(path)));
}

void LoanPanel::Loan_Print() {
    if (!result_) {
        ShowError(QStringLiteral("请先计算，再打印还款计划"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("房贷还款计划"));
    if (!printChooser_(this, &printer)) return;  // cancelled
    if (!Loan_WritePlan(&printer)) {
        ShowError(QStringLiteral("无法打印还款计划"));
        return;
    }
    ShowInfo(QStringLiteral("已发送打印"));
}

void LoanPanel::Loan_AddPrepayment() { Loan_PutPrepayment(false); }

void LoanPanel::Loan_EditPrepayment() { Loan_PutPrepayment(true); }

// The prepayment typed in the fields, appended or put in place of the selected row.
void LoanPanel::Loan_PutPrepayment(bool edit) {
    const int row = Grid_Loan_Prepayments->currentRow();
    if (edit && (row < 0 || row >= static_cast<int>(prepayments_.size()))) {
        ShowError(QStringLiteral("请先选择要修改的提前还款"));
        return;
    }
    PrepaymentForm p;
    p.afterPeriod = S(Text_Loan_PrepayPeriod->text());
    p.amount = S(Text_Loan_PrepayAmount->text());
    p.mode = Combo_Loan_PrepayMode->currentIndex() == 1 ? PrepayMode::ReducePayment : PrepayMode::ShortenTerm;
    // A single loan takes every prepayment; the list shows which one it is.
    p.part = Option_Loan_Kind(1)->isChecked()                                                 ? kProvident
             : Option_Loan_Kind(2)->isChecked() && Combo_Loan_PrepayPart->currentIndex() == 1 ? kProvident
                                                                                              : kCommercial;
    if (const std::string m = CheckPrepayment(p); !m.empty()) {
        ShowError(Q(m));
        return;
    }
    if (!edit && prepayments_.size() >= static_cast<std::size_t>(kMaxPrepayments)) {
        ShowError(QStringLiteral("提前还款最多%1笔").arg(kMaxPrepayments));
        return;
    }
    if (edit)
        prepayments_[static_cast<std::size_t>(row)] = p;
    else
        prepayments_.push_back(p);
    savingsShown_ = false;
    Loan_ShowPrepayments();
    if (edit) {
        Grid_Loan_Prepayments->selectRow(row);
    } else {
        Text_Loan_PrepayPeriod->clear();
        Text_Loan_PrepayAmount->clear();
    }
    ShowInfo(edit ? QStringLiteral("已修改提前还款，请点击“计算”")
                  : QStringLiteral("已添加提前还款，请点击“计算”"));
}

// A selected row comes back into the fields, to be changed with 修改所选.
void LoanPanel::Loan_SelectPrepayment() {
    const int row = Grid_Loan_Prepayments->currentRow();
    if (row < 0 || row >= static_cast<int>(prepayments_.size())) return;
    const PrepaymentForm& p = prepayments_[static_cast<std::size_t>(row)];
    Text_Loan_PrepayPeriod->setText(Q(p.afterPeriod).trimmed());
    Text_Loan_PrepayAmount->setText(Q(p.amount).trimmed());
    Combo_Loan_PrepayMode->setCurrentIndex(p.mode == PrepayMode::ReducePayment ? 1 : 0);
    if (Combo_Loan_PrepayPart->isEnabled()) Combo_Loan_PrepayPart->setCurrentIndex(p.part);
}

void LoanPanel::Loan_RemovePrepayment() {
    const int row = Grid_Loan_Prepayments->currentRow();
    if (row < 0 || row >= static_cast<int>(prepayments_.size())) {
        ShowError(QStringLiteral("请先选择要删除的提前还款"));
        return;
    }
    prepayments_.erase(prepayments_.begin() + row);
    savingsShown_ = false;
    Loan_ShowPrepayments();
    ShowInfo(QStringLiteral("已删除提前还款，请点击“计算”"));
}

void LoanPanel::Loan_ClearPrepayments() {
    prepayments_.clear();
    savingsShown_ = false;
    Loan_ShowPrepayments();
    ShowInfo(QStringLiteral("已清除提前还款，请点击“计算”"));
}

}  // namespace tallora::loan
