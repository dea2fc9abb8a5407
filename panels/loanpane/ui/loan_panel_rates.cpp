// The page LPR调整 (the published LPR and the user's assumed changes) and
// 现行利率, both fed by the data file of published rates.
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

#include "loan_fields.h"
#include "loan_panel.h"
#include "readout.h"

namespace tallora::loan {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QString TermName(LprTerm t) { return Q(LprTermName(t)); }

// A published LPR as the announcements write it, with two decimals: "3.00", "4.85".
QString LprText(RateUnits rate) {
    QString t = Q(PercentText(rate));
    const qsizetype point = t.indexOf('.');
    if (point < 0) return t + QStringLiteral(".00");
    return t.size() - point == 2 ? t + QStringLiteral("0") : t;
}

}  // namespace

void LoanPanel::BuildRepricing(QWidget* page) {
    Label_Loan_RateData =
        fields::PageReadout(page, QStringLiteral("Label_Loan_RateData"), QStringLiteral("LPR数据"), 40);

    const int y = 46;
    fields::Caption(page, QStringLiteral("自"), 10, y);
    Date_Loan_AssumedMonth = new QDateEdit(page);
    Date_Loan_AssumedMonth->setObjectName(QStringLiteral("Date_Loan_AssumedMonth"));
    Date_Loan_AssumedMonth->setAccessibleName(QStringLiteral("假设变动月份"));
    Date_Loan_AssumedMonth->setToolTip(
        QStringLiteral("假设从这个月起LPR为下面的值（在此之后的重定价日采用）"));
    Date_Loan_AssumedMonth->setDisplayFormat(QStringLiteral("yyyy-MM"));
    Date_Loan_AssumedMonth->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    Date_Loan_AssumedMonth->setGeometry(28, y, 80, 22);
    fields::Caption(page, QStringLiteral("起，"), 112, y);
    Combo_Loan_AssumedTerm =
        fields::Combo(page, QStringLiteral("假设变动的LPR期限"),
                      {TermName(LprTerm::OverFiveYears), TermName(LprTerm::OneYear)}, 138, y, 92);
    Combo_Loan_AssumedTerm->setObjectName(QStringLiteral("Combo_Loan_AssumedTerm"));
    Combo_Loan_AssumedTerm->setToolTip(
        QStringLiteral("期限5年以上的贷款按5年期以上LPR，5年以内（含）按1年期LPR"));
    fields::Caption(page, QStringLiteral("LPR为"), 236, y);
    Text_Loan_AssumedLpr = fields::Edit(page, QStringLiteral("假设的LPR"), 276, y, 56);
    Text_Loan_AssumedLpr->setObjectName(QStringLiteral("Text_Loan_AssumedLpr"));
    fields::Caption(page, QStringLiteral("%"), 336, y);
    Command_Loan_AssumedAdd =
        look::Button(page, QStringLiteral("添加"), QStringLiteral("添加这条假设的LPR变动"), 356, y - 1, 64);
    Command_Loan_AssumedAdd->setObjectName(QStringLiteral("Command_Loan_AssumedAdd"));
    Command_Loan_AssumedEdit = look::Button(page, QStringLiteral("修改所选"),
                                            QStringLiteral("用上面的内容替换选中的假设"), 426, y - 1, 80);
    Command_Loan_AssumedEdit->setObjectName(QStringLiteral("Command_Loan_AssumedEdit"));

    fields::Caption(page, QStringLiteral("假设的LPR变动（计划中标为“假设”）："), 10, 76);
    Grid_Loan_Assumed = fields::Table(
        page, QStringLiteral("Grid_Loan_Assumed"), QStringLiteral("假设的LPR变动列表"),
        {QStringLiteral("自"), QStringLiteral("期限"), QStringLiteral("LPR(%)")}, 10, 98, 250, 192);
    Grid_Loan_Assumed->setColumnWidth(0, 72);
    Grid_Loan_Assumed->setColumnWidth(1, 84);
    Command_Loan_AssumedRemove =
        look::Button(page, QStringLiteral("删除所选"), QStringLiteral("删除选中的假设"), 10, 296, 80);
    Command_Loan_AssumedRemove->setObjectName(QStringLiteral("Command_Loan_AssumedRemove"));
    Command_Loan_AssumedClear =
        look::Button(page, QStringLiteral("全部清除"), QStringLiteral("清除全部假设"), 98, 296, 80);
    Command_Loan_AssumedClear->setObjectName(QStringLiteral("Command_Loan_AssumedClear"));

    fields::Caption(page, QStringLiteral("已公布的LPR（%）："), 272, 76);
    Grid_Loan_LprHistory =
        fields::Table(page, QStringLiteral("Grid_Loan_LprHistory"), QStringLiteral("已公布的LPR"),
                      {QStringLiteral("公布日期"), QStringLiteral("1年期"), QStringLiteral("5年期以上")}, 272,
                      98, 253, 224);
    Grid_Loan_LprHistory->setColumnWidth(0, 84);
    Grid_Loan_LprHistory->setColumnWidth(1, 56);

    fields::PageNote(page,
                     QStringLiteral("重定价日采用此前最近一次公布的LPR，加点不变；在已公布的数据之后按最后"
                                    "公布值计，除非在此假设了变动。"),
                     326);

    connect(Command_Loan_AssumedAdd, &QPushButton::clicked, this, &LoanPanel::Loan_AddAssumed);
    connect(Command_Loan_AssumedEdit, &QPushButton::clicked, this, &LoanPanel::Loan_EditAssumed);
    connect(Command_Loan_AssumedRemove, &QPushButton::clicked, this, &LoanPanel::Loan_RemoveAssumed);
    connect(Command_Loan_AssumedClear, &QPushButton::clicked, this, &LoanPanel::Loan_ClearAssumed);
    connect(Grid_Loan_Assumed, &QTableWidget::itemSelectionChanged, this, &LoanPanel::Loan_SelectAssumed);
    connect(Command_Loan_CurrentRates, &QPushButton::clicked, this, &LoanPanel::Loan_CurrentRates);
    // The data is read when the page is first looked at, not at start.
    connect(Tab_Loan_Pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kRepricingPage) Loan_ShowRateData();
    });
}

const RatesFile& LoanPanel::Rates() {
    if (!rates_)
        rates_ = LoadRates(setup_.ratesFile.isEmpty() ? ShippedRatesPath() : setup_.ratesFile,
                           setup_.userRatesFile.isEmpty() ? UserRatesPath() : setup_.userRatesFile);
    return *rates_;
}

RateContext LoanPanel::Loan_RateContext() {
    RateContext c;
    const QDate today = Today();
    c.today = CivilDate{today.year(), today.month(), today.day()};
    // Only a loan that is repriced needs the published history.
    if (!Check_Loan_RateChange->isChecked()) return c;
    const RatesFile& r = Rates();
    if (r.data.Empty()) return c;
    c.data = &r.data;
    const auto& lpr = r.data.lpr[static_cast<int>(LprTerm::OverFiveYears)];
    c.dataName = S(QFileInfo(r.path).fileName()) + (r.userCopy ? "（用户文件）" : "") + "，LPR公布值至" +
                 DateText(lpr.back().since) + "，此后按最后公布值计" +
                 (r.data.checked.empty() ? "" : "；核对于" + r.data.checked);
    return c;
}

void LoanPanel::Loan_ShowRateData() {
    const RatesFile& r = Rates();
    if (r.data.Empty()) {
        look::SetTextColor(Label_Loan_RateData, look::kRed);
        panels::SetReadout(
            Label_Loan_RateData,
            QStringLiteral("找不到可用的利率数据文件（%1：%2）。重定价时按合同LPR和下面的假设计算。")
                .arg(QString::fromLatin1(kRatesFileName), r.problem));
        Grid_Loan_LprHistory->setRowCount(0);
        return;
    }
    const auto& one = r.data.lpr[static_cast<int>(LprTerm::OneYear)];
    const auto& five = r.data.lpr[static_cast<int>(LprTerm::OverFiveYears)];
    look::SetTextColor(Label_Loan_RateData, look::kBlue);
    QString text =
        QStringLiteral(
            "LPR：%1。公布值%2至%3，共%4次；此后未核对，按最后公布值计（1年期%5%，5年期以上%6%）。")
            .arg(Q(r.data.lprSource).section(QStringLiteral("："), 0, 0), Q(DateText(five.front().since)),
                 Q(DateText(five.back().since)))
            .arg(five.size())
            .arg(Q(PercentText(one.back().rate)), Q(PercentText(five.back().rate)));
    if (!r.data.checked.empty()) text += QStringLiteral("核对于%1").arg(Q(r.data.checked));
    text += r.userCopy ? QStringLiteral("，用户文件：%1").arg(QDir::toNativeSeparators(r.path))
                       : QStringLiteral("。");
    panels::SetReadout(Label_Loan_RateData, text);
    Label_Loan_RateData->setToolTip(Q(r.data.lprSource));
    // Newest first: the values a repricing now takes are on top. The two terms share their days.
    Grid_Loan_LprHistory->setRowCount(static_cast<int>(five.size()));
    for (std::size_t i = 0; i < five.size(); ++i) {
        const int row = static_cast<int>(five.size() - 1 - i);
        const DatedRate* o = InForceOn(one, five[i].since);
        Grid_Loan_LprHistory->setItem(row, 0, fields::Cell(Q(DateText(five[i].since)), false));
        Grid_Loan_LprHistory->setItem(row, 1, fields::Cell(o ? LprText(o->rate) : QString(), true));
        Grid_Loan_LprHistory->setItem(row, 2, fields::Cell(LprText(five[i].rate), true));
    }
}

void LoanPanel::Loan_CurrentRates() {
    const RatesFile& r = Rates();
    if (r.data.Empty()) {
        ShowError(QStringLiteral("找不到可用的利率数据文件，请按贷款合同输入利率"));
        return;
    }
    const QDate today = Today();
    const CivilDate day{today.year(), today.month(), today.day()};
    const CurrentRates rates = CurrentRatesFor(Loan_ReadForm(), r.data, day);
    if (!rates.message.empty()) {
        ShowError(Q(rates.message));
        return;
    }
    QStringList filled;
    for (int p = 0; p < kParts; ++p) {
        const auto& rate = rates.parts[static_cast<std::size_t>(p)];
        if (!rate) continue;
        if (rate->kind == RateKind::LprPlusBasisPoints) {
            Combo_Loan_RateKind(p)->setCurrentIndex(1);
            Text_Loan_Lpr(p)->setText(Q(rate->percent));
        } else {
            Combo_Loan_RateKind(p)->setCurrentIndex(0);
            Text_Loan_Rate(p)->setText(Q(rate->percent));
        }
        panels::SetReadout(Label_Loan_RateNote(p), Q(rate->note));
        filled << Q(rate->note);
    }
    // The figures and their dates stand beside each part's rate; the whole line is the tooltip.
    ShowInfo(QStringLiteral("已填入%1的现行利率，日期见利率方式旁").arg(today.toString(Qt::ISODate)));
    Label_Loan_Message->setToolTip(filled.join(QStringLiteral("；")));
}

void LoanPanel::Loan_AddAssumed() { Loan_PutAssumed(false); }

void LoanPanel::Loan_EditAssumed() { Loan_PutAssumed(true); }

void LoanPanel::Loan_PutAssumed(bool edit) {
    const int row = Grid_Loan_Assumed->currentRow();
    if (edit && (row < 0 || row >= static_cast<int>(assumed_.size()))) {
        ShowError(QStringLiteral("请先选择要修改的假设"));
        return;
    }
    const QDate month = Date_Loan_AssumedMonth->date();
    AssumedLprForm a{month.year(), month.month(),
                     Combo_Loan_AssumedTerm->currentIndex() == 1 ? LprTerm::OneYear : LprTerm::OverFiveYears,
                     S(Text_Loan_AssumedLpr->text())};
    if (const std::string m = CheckAssumedLpr(a); !m.empty()) {
        ShowError(Q(m));
        return;
    }
    if (edit)
        assumed_[static_cast<std::size_t>(row)] = a;
    else
        assumed_.push_back(a);
    Loan_ShowAssumed();
    if (edit)
        Grid_Loan_Assumed->selectRow(row);
    else
        Text_Loan_AssumedLpr->clear();
    ShowInfo(edit ? QStringLiteral("已修改假设的LPR变动，请点击“计算”")
                  : QStringLiteral("已添加假设的LPR变动，请点击“计算”"));
}

void LoanPanel::Loan_SelectAssumed() {
    const int row = Grid_Loan_Assumed->currentRow();
    if (row < 0 || row >= static_cast<int>(assumed_.size())) return;
    const AssumedLprForm& a = assumed_[static_cast<std::size_t>(row)];
    Date_Loan_AssumedMonth->setDate(QDate(a.year, a.month, 1));
    Combo_Loan_AssumedTerm->setCurrentIndex(a.term == LprTerm::OneYear ? 1 : 0);
    Text_Loan_AssumedLpr->setText(Q(a.lpr).trimmed());
}

void LoanPanel::Loan_RemoveAssumed() {
    const int row = Grid_Loan_Assumed->currentRow();
    if (row < 0 || row >= static_cast<int>(assumed_.size())) {
        ShowError(QStringLiteral("请先选择要删除的假设"));
        return;
    }
    assumed_.erase(assumed_.begin() + row);
    Loan_ShowAssumed();
    ShowInfo(QStringLiteral("已删除假设的LPR变动，请点击“计算”"));
}

void LoanPanel::Loan_ClearAssumed() {
    assumed_.clear();
    Loan_ShowAssumed();
    ShowInfo(QStringLiteral("已清除假设的LPR变动，请点击“计算”"));
}

void LoanPanel::Loan_ShowAssumed() {
    if (!Grid_Loan_Assumed || !Label_Loan_AssumedCount) return;  // still building
    Grid_Loan_Assumed->setRowCount(static_cast<int>(assumed_.size()));
    for (int r = 0; r < static_cast<int>(assumed_.size()); ++r) {
        const AssumedLprForm& a = assumed_[static_cast<std::size_t>(r)];
        Grid_Loan_Assumed->setItem(r, 0, fields::Cell(Q(MonthText(a.year, a.month)), false));
        Grid_Loan_Assumed->setItem(r, 1, fields::Cell(TermName(a.term), false));
        Grid_Loan_Assumed->setItem(r, 2, fields::Cell(Q(a.lpr).trimmed(), true));
    }
    Label_Loan_AssumedCount->setText(
        QStringLiteral("假设的LPR变动：%1条（见“LPR调整”页）").arg(assumed_.size()));
}

}  // namespace tallora::loan
