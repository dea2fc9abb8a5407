#include "loan_panel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QPainter>

#include "loan_chart.h"
#include "loan_look.h"

namespace tallora::loan {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The bold heading with its dotted line, as on the host's pages.
class Heading : public QWidget {
  public:
    explicit Heading(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(look::kBlue);
        p.drawText(QRect(2, 0, width() - 2, height() - 4), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("计算公式 - 房贷计算"));
        QPen pen(look::kGrey);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

QString DefaultSave(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("导出还款计划"), suggested,
                                        QStringLiteral("CSV 文件 (*.csv)"));
}

}  // namespace

LoanPanel::LoanPanel(QWidget* parent) : QWidget(parent), chooser_(DefaultSave) {
    setObjectName(QStringLiteral("Picture_Loan_Panel"));
    setAccessibleName(QStringLiteral("房贷计算"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, look::kBack);
    setPalette(pal);
    setAutoFillBackground(true);
    setGeometry(0, 0, 553, 483);

    auto* heading = new Heading(this);
    heading->setGeometry(10, 6, 533, 24);

    Tab_Loan_Pages = new QTabWidget(this);
    Tab_Loan_Pages->setObjectName(QStringLiteral("Tab_Loan_Pages"));
    Tab_Loan_Pages->setAccessibleName(QStringLiteral("房贷计算"));
    Tab_Loan_Pages->setGeometry(6, 34, 541, 402);
    const QString titles[] = {QStringLiteral("贷款信息"), QStringLiteral("计算结果"),
                              QStringLiteral("还款计划"), QStringLiteral("提前还款")};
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
    BuildButtons();
    Loan_Reset();
}

void LoanPanel::BuildButtons() {
    Command_Loan_WorkOut =
        look::Button(this, QStringLiteral("计算"), QStringLiteral("按输入计算两种还款方式"), 10, 444);
    Command_Loan_WorkOut->setObjectName(QStringLiteral("Command_Loan_WorkOut"));
    Command_Loan_Reset =
        look::Button(this, QStringLiteral("重置"), QStringLiteral("清空所有输入和结果"), 88, 444);
    Command_Loan_Reset->setObjectName(QStringLiteral("Command_Loan_Reset"));
    Command_Loan_Export = look::Button(this, QStringLiteral("导出CSV"),
                                       QStringLiteral("把还款计划保存为CSV文件"), 166, 444, 80);
    Command_Loan_Export->setObjectName(QStringLiteral("Command_Loan_Export"));
    Label_Loan_Message = new QLabel(this);
    Label_Loan_Message->setObjectName(QStringLiteral("Label_Loan_Message"));
    Label_Loan_Message->setAccessibleName(QStringLiteral("提示"));
    Label_Loan_Message->setGeometry(254, 438, 293, 40);
    Label_Loan_Message->setWordWrap(true);
    Label_Loan_Message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    connect(Command_Loan_WorkOut, &QPushButton::clicked, this, &LoanPanel::Loan_WorkOut);
    connect(Command_Loan_Reset, &QPushButton::clicked, this, &LoanPanel::Loan_Reset);
    connect(Command_Loan_Export, &QPushButton::clicked, this, &LoanPanel::Loan_Export);
}

void LoanPanel::ShowError(const QString& text) {
    look::SetTextColor(Label_Loan_Message, look::kRed);
    Label_Loan_Message->setText(text);
}

void LoanPanel::ShowInfo(const QString& text) {
    look::SetTextColor(Label_Loan_Message, look::kBlue);
    Label_Loan_Message->setText(text);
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
    return f;
}

void LoanPanel::Loan_WorkOut() {
    Evaluation e = Evaluate(Loan_ReadForm());
    if (!e.message.empty()) {
        ShowError(Q(e.message));
        return;
    }
    // Amounts worked out from the price are shown in their (read-only) fields.
    for (int p = 0; p < kParts; ++p)
        if (!Text_Loan_Amount(p)->isEnabled())
            Text_Loan_Amount(p)->setText(Q(e.amountTexts[static_cast<std::size_t>(p)]));
    Label_Loan_Summary->setText(Q(e.summary));
    for (int r = 0; r < kResultRows; ++r) {
        Label_Loan_等额本息(r)->setText(Q(e.cells[0][static_cast<std::size_t>(r)]));
        Label_Loan_等额本金(r)->setText(Q(e.cells[1][static_cast<std::size_t>(r)]));
    }
    Label_Loan_Difference->setText(Q(e.difference));
    result_ = std::move(e);
    Loan_ShowSchedule();
    ShowInfo(QString());
    Tab_Loan_Pages->setCurrentIndex(kResultPage);
}

void LoanPanel::Loan_ClearResults() {
    result_.reset();
    Label_Loan_Summary->clear();
    for (int r = 0; r < kResultRows; ++r) {
        Label_Loan_等额本息(r)->clear();
        Label_Loan_等额本金(r)->clear();
    }
    Label_Loan_Difference->clear();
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
    prepayments_.clear();
    Loan_ShowPrepayments();
    Loan_ClearResults();
    Loan_UpdateEnabled();
    ShowInfo(QString());
    Tab_Loan_Pages->setCurrentIndex(kInputPage);
}

void LoanPanel::Loan_Export() {
    if (!result_) {
        ShowError(QStringLiteral("请先计算，再导出还款计划"));
        return;
    }
    const int method = Combo_Loan_Method->currentIndex();
    const QString suggested =
        QDir::home().filePath(QStringLiteral("房贷还款计划-%1.csv").arg(Combo_Loan_Method->currentText()));
    const QString path = chooser_(this, suggested);
    if (path.isEmpty()) return;  // cancelled: nothing is written
    const std::string csv = ScheduleCsv(result_->actual[static_cast<std::size_t>(method)]);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
        !file.flush()) {
        ShowError(QStringLiteral("无法写入文件：%1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    ShowInfo(QStringLiteral("已导出到：%1").arg(QDir::toNativeSeparators(path)));
}

void LoanPanel::Loan_AddPrepayment() {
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
    prepayments_.push_back(p);
    Loan_ShowPrepayments();
    Text_Loan_PrepayPeriod->clear();
    Text_Loan_PrepayAmount->clear();
    ShowInfo(QStringLiteral("已添加提前还款，请点击“计算”"));
}

void LoanPanel::Loan_RemovePrepayment() {
    const int row = Grid_Loan_Prepayments->currentRow();
    if (row < 0 || row >= static_cast<int>(prepayments_.size())) {
        ShowError(QStringLiteral("请先选择要删除的提前还款"));
        return;
    }
    prepayments_.erase(prepayments_.begin() + row);
    Loan_ShowPrepayments();
    ShowInfo(QStringLiteral("已删除提前还款，请点击“计算”"));
}

void LoanPanel::Loan_ClearPrepayments() {
    prepayments_.clear();
    Loan_ShowPrepayments();
    ShowInfo(QStringLiteral("已清除提前还款，请点击“计算”"));
}

}  // namespace tallora::loan
