// The page 贷款信息: loan kind, where the amount comes from, the two parts,
// the first repayment date, 现行利率 and the LPR repricing.
#include "loan_fields.h"
#include "loan_panel.h"
#include "readout.h"

namespace tallora::loan {

void LoanPanel::BuildInputs(QWidget* page) {
    fields::Caption(page, QStringLiteral("贷款类型："), 10, 8);
    const QString kinds[] = {QStringLiteral("商业贷款"), QStringLiteral("公积金贷款"),
                             QStringLiteral("组合贷款")};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* r = Option_Loan_Kind.add(i, fields::Radio(page, kinds[i], 90 + 110 * i, 9));
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Loan_UpdateEnabled();
        });
    }

    // The source options are in their own group of exclusive buttons.
    auto* sourceBox = new QWidget(page);
    sourceBox->setGeometry(0, 34, 530, 24);
    fields::Caption(sourceBox, QStringLiteral("金额来源："), 10, 0);
    Option_Loan_Source.add(0, fields::Radio(sourceBox, QStringLiteral("按贷款金额"), 90, 1));
    Option_Loan_Source.add(1, fields::Radio(sourceBox, QStringLiteral("按房屋总价和首付比例"), 200, 1));
    for (int i = 0; i < 2; ++i)
        connect(Option_Loan_Source(i), &QRadioButton::toggled, this, [this](bool on) {
            if (on) Loan_UpdateEnabled();
        });

    fields::Caption(page, QStringLiteral("房屋总价："), 10, 62);
    Text_Loan_Price = fields::Edit(page, QStringLiteral("房屋总价："), 90, 62, 90);
    Text_Loan_Price->setObjectName(QStringLiteral("Text_Loan_Price"));
    fields::Caption(page, QStringLiteral("万元"), 184, 62);
    fields::Caption(page, QStringLiteral("首付比例："), 250, 62);
    Text_Loan_DownRatio =
        fields::Edit(page, QStringLiteral("首付比例："), 320, 62, 60, QStringLiteral("首付比例，0到100"));
    Text_Loan_DownRatio->setObjectName(QStringLiteral("Text_Loan_DownRatio"));
    fields::Caption(page, QStringLiteral("%"), 384, 62);

    BuildPart(page, kCommercial, QStringLiteral("商业贷款"), 88);
    BuildPart(page, kProvident, QStringLiteral("公积金贷款"), 196);
    BuildPlanInputs(page, 308);
}

void LoanPanel::BuildPlanInputs(QWidget* page, int y) {
    fields::Caption(page, QStringLiteral("首次还款日期："), 10, y);
    Date_Loan_FirstPayment = new QDateEdit(page);
    Date_Loan_FirstPayment->setObjectName(QStringLiteral("Date_Loan_FirstPayment"));
    Date_Loan_FirstPayment->setAccessibleName(QStringLiteral("首次还款日期"));
    Date_Loan_FirstPayment->setToolTip(
        QStringLiteral("第1期还款的日期，以后每月同一天（无此日的月份为月末）"));
    Date_Loan_FirstPayment->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Date_Loan_FirstPayment->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    Date_Loan_FirstPayment->setCalendarPopup(true);
    Date_Loan_FirstPayment->setGeometry(104, y, 110, 22);
    Command_Loan_CurrentRates =
        look::Button(page, QStringLiteral("现行利率"),
                     QStringLiteral("按今天的LPR（商业贷款）和首套公积金贷款利率填入利率，并注明其日期；"
                                    "数据见“LPR调整”页"),
                     224, y - 1, 72);
    Command_Loan_CurrentRates->setObjectName(QStringLiteral("Command_Loan_CurrentRates"));
    fields::Caption(page, QStringLiteral("还款计划按此日期排出每期的月份"), 304, y, -1, look::kGrey);

    const int y2 = y + 30;
    Check_Loan_RateChange = new QCheckBox(QStringLiteral("LPR调整"), page);
    Check_Loan_RateChange->setObjectName(QStringLiteral("Check_Loan_RateChange"));
    Check_Loan_RateChange->setAccessibleName(QStringLiteral("LPR调整"));
    Check_Loan_RateChange->setToolTip(
        QStringLiteral("按LPR加点的贷款在每个重定价日改用此前最近公布的LPR，加点不变；"
                       "已公布数据之后按最后公布值，或按“LPR调整”页中假设的变动"));
    Check_Loan_RateChange->setGeometry(10, y2, 92, 22);
    fields::Caption(page, QStringLiteral("重定价日："), 104, y2);
    Combo_Loan_RepriceDay =
        fields::Combo(page, QStringLiteral("重定价日："),
                      {QStringLiteral("每年1月1日"), QStringLiteral("贷款周年日")}, 170, y2, 104);
    Combo_Loan_RepriceDay->setObjectName(QStringLiteral("Combo_Loan_RepriceDay"));
    Combo_Loan_RepriceDay->setToolTip(
        QStringLiteral("按贷款合同：每年1月1日，或每年的放款日（首次还款日前一个月的同一天）"));
    Label_Loan_AssumedCount = fields::Caption(page, QString(), 284, y2, 240, look::kGrey);
    Label_Loan_AssumedCount->setObjectName(QStringLiteral("Label_Loan_AssumedCount"));
    Label_Loan_AssumedCount->setAccessibleName(QStringLiteral("假设的LPR变动"));

    connect(Check_Loan_RateChange, &QCheckBox::toggled, this, [this] { Loan_UpdateEnabled(); });
    // The prepayment list names each prepayment's month.
    connect(Date_Loan_FirstPayment, &QDateEdit::dateChanged, this, [this] { Loan_ShowPrepayments(); });
}

void LoanPanel::BuildPart(QWidget* page, int part, const QString& title, int y) {
    auto* box = Frame_Loan_Part.add(part, new QGroupBox(title, page));
    box->setAccessibleName(title);
    box->setGeometry(6, y, 521, 104);

    // Three rows 26 pixels apart keep both parts and the plan's rows on the page.
    const int r1 = 20, r2 = 46, r3 = 72;
    fields::Caption(box, QStringLiteral("贷款金额："), 10, r1);
    Text_Loan_Amount.add(part, fields::Edit(box, title + QStringLiteral("金额"), 80, r1, 90));
    fields::Caption(box, QStringLiteral("万元"), 174, r1);
    fields::Caption(box, QStringLiteral("贷款期限："), 250, r1);
    Text_Loan_Term.add(part, fields::Edit(box, title + QStringLiteral("期限"), 320, r1, 50));
    Combo_Loan_TermUnit.add(part, fields::Combo(box, title + QStringLiteral("期限单位"),
                                                {QStringLiteral("年"), QStringLiteral("月")}, 376, r1, 50));

    fields::Caption(box, QStringLiteral("利率方式："), 10, r2);
    Combo_Loan_RateKind.add(
        part, fields::Combo(box, title + QStringLiteral("利率方式"),
                            {QStringLiteral("按年利率"), QStringLiteral("按LPR加点")}, 80, r2, 110));
    // Says where the rate came from: the contract, or 现行利率 with its date.
    QLabel* note = Label_Loan_RateNote.add(
        part, fields::Caption(box, QStringLiteral("利率以贷款合同为准"), 200, r2, 311, look::kGrey));
    note->setAccessibleName(title + QStringLiteral("利率说明"));
    panels::MarkReadout(note);

    fields::Caption(box, QStringLiteral("年利率："), 10, r3);
    Text_Loan_Rate.add(part, fields::Edit(box, title + QStringLiteral("年利率"), 80, r3, 90));
    fields::Caption(box, QStringLiteral("%"), 174, r3);
    fields::Caption(box, QStringLiteral("LPR："), 210, r3);
    Text_Loan_Lpr.add(part, fields::Edit(box, title + QStringLiteral("LPR"), 250, r3, 60));
    fields::Caption(box, QStringLiteral("%"), 314, r3);
    fields::Caption(box, QStringLiteral("加点："), 340, r3);
    Text_Loan_BasisPoints.add(part, fields::Edit(box, title + QStringLiteral("加点"), 385, r3, 60,
                                                 QStringLiteral("加点，单位基点（1基点=0.01%），可为负数")));
    fields::Caption(box, QStringLiteral("基点"), 449, r3);

    connect(Combo_Loan_RateKind(part), &QComboBox::currentIndexChanged, this,
            [this] { Loan_UpdateEnabled(); });
    // A rate typed by hand is the contract's again.
    for (QLineEdit* e : {Text_Loan_Rate(part), Text_Loan_Lpr(part)})
        connect(e, &QLineEdit::textEdited, this, [this, part] {
            panels::SetReadout(Label_Loan_RateNote(part), QStringLiteral("利率以贷款合同为准"));
        });
}

// Only the fields that take part in the computation are open for typing.
void LoanPanel::Loan_UpdateEnabled() {
    if (!Text_Loan_Price || !Combo_Loan_PrepayPart || !Combo_Loan_RepriceDay) return;  // still building
    const bool combined = Option_Loan_Kind(2)->isChecked();
    const bool fromPrice = Option_Loan_Source(1)->isChecked();
    const bool used[kParts] = {!Option_Loan_Kind(1)->isChecked(), !Option_Loan_Kind(0)->isChecked()};
    Text_Loan_Price->setEnabled(fromPrice);
    Text_Loan_DownRatio->setEnabled(fromPrice);
    for (int p = 0; p < kParts; ++p) {
        Frame_Loan_Part(p)->setEnabled(used[p]);
        // From the price, the commercial part (or a single loan) is what the price leaves.
        const bool derived = fromPrice && (!combined || p == kCommercial);
        Text_Loan_Amount(p)->setEnabled(!derived);
        const bool lpr = Combo_Loan_RateKind(p)->currentIndex() == 1;
        Text_Loan_Rate(p)->setEnabled(!lpr);
        Text_Loan_Lpr(p)->setEnabled(lpr);
        Text_Loan_BasisPoints(p)->setEnabled(lpr);
    }
    Combo_Loan_RepriceDay->setEnabled(Check_Loan_RateChange->isChecked());
    Combo_Loan_PrepayPart->setEnabled(combined);
    if (!combined) Combo_Loan_PrepayPart->setCurrentIndex(used[kCommercial] ? kCommercial : kProvident);
}

}  // namespace tallora::loan
