#include "bank_page.h"

#include <QFont>
#include <QSignalBlocker>

#include "bank_calc.h"
#include "common/fieldrules.h"
#include "common/qt/clock.h"
#include "common/qt/look.h"
#include "common/qt/message.h"
#include "common/qt/sound.h"
#include "common/qt/text.h"
#include "common/qt/value_field.h"

namespace bank = tallora::bank;
namespace look = tallora::look;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Refills a list without selecting anything. Adding to an empty Qt list would
// select its first entry by itself (and raise the list's Click); a refill here
// leaves the list without selection, like a freshly filled list.
void Refill(QComboBox* box, const std::vector<std::string>& entries) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& e : entries) box->addItem(tallora::FromUtf8(e));
    box->setCurrentIndex(-1);
}

// Selects an entry from code when the list has it; otherwise nothing happens.
void SelectIfPresent(QComboBox* box, int pos) {
    if (pos >= 0 && pos < box->count()) box->setCurrentIndex(pos);
}

// Row tops of the form; each row has a left and a right group.
constexpr int kRow1 = 45, kRow2 = 80, kRow3 = 115, kRow4 = 150, kRow5 = 188;
constexpr int kResultsLine = 228, kRow6 = 266, kRow7 = 301;
// Columns: left caption, left control, right caption, right control, right unit.
constexpr int kLeftCap = 16, kLeft = 110, kRightCap = 278, kRight = 390, kUnit = 514;
constexpr int kFieldW = 120, kRowH = 22, kCapDy = 3;

}  // namespace

BankPage::BankPage(QWidget* container) : QObject(container), container_(container) {
    setObjectName(QStringLiteral("银行利息计算"));
    buildControls();
}

QComboBox* BankPage::list(const char* name, const QString& tip, int x, int y, int w) {
    auto* box = new QComboBox(container_);
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(false);
    box->setGeometry(x, y, w, kRowH);
    if (!tip.isEmpty()) box->setToolTip(tip);
    box->setAccessibleName(tip);
    return box;
}

QLineEdit* BankPage::field(int index, const QString& tip, const QString& accessible, int x, int y, int w) {
    auto* edit = Text_Bank_Value.add(index, new QLineEdit(QStringLiteral("0"), container_));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setGeometry(x, y, w, kRowH);
    if (!tip.isEmpty()) edit->setToolTip(tip);
    edit->setAccessibleName(accessible);
    return edit;
}

void BankPage::buildControls() {
    QWidget* c = container_;
    const auto& blue = look::kBlue;
    const auto& red = look::kRed;
    auto cap = [&](int i, const char* text, const QColor& colour, int x, int y) {
        return Label_Bank_Tips.add(i, look::Caption(c, QString::fromUtf8(text), colour, x, y + kCapDy));
    };

    // Title and the dotted line under it.
    QLabel* title = cap(0, "计算公式 - 银行利息计算", blue, 12, 5);
    look::BoldCaption(title);
    Line_Bank_Split1 = look::DottedLine(c, 32);
    Line_Bank_Split1->setObjectName(QStringLiteral("Line_Bank_Split1(0)"));

    // Row 1: deposit type | amount.
    cap(1, "存款种类：", blue, kLeftCap, kRow1);
    Combo_Bank_存款种类 = list("Combo_Bank_存款种类", QStringLiteral("存款种类"), kLeft, kRow1, 120);
    for (const std::string& e : bank::DepositTypeEntries())
        Combo_Bank_存款种类->addItem(tallora::FromUtf8(e));
    Combo_Bank_存款种类->setCurrentIndex(-1);
    cap(2, "存款金额：", red, kRightCap, kRow1);
    field(0, QStringLiteral("存款金额"), QStringLiteral("存款金额"), kRight, kRow1, kFieldW);
    cap(3, "元", red, kUnit, kRow1);

    // Row 2: the term row (start date, term fields or term type, one place) | end date.
    cap(4, "起存日期：", blue, kLeftCap, kRow2);
    Combo_Bank_起存日期_年 = list("Combo_Bank_起存日期_年", QStringLiteral("年"), kLeft, kRow2, 60);
    Combo_Bank_起存日期_月 = list("Combo_Bank_起存日期_月", QStringLiteral("月"), kLeft + 63, kRow2, 46);
    Combo_Bank_起存日期_日 = list("Combo_Bank_起存日期_日", QStringLiteral("日"), kLeft + 112, kRow2, 46);
    const char* termTips[3] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* e = field(2 + i, QString::fromUtf8(termTips[i]), QString::fromUtf8(termTips[i]),
                             kLeft + 42 * i, kRow2, 38);
        e->setMaxLength(2);
        e->hide();
    }
    Combo_Bank_期限种类 = list("Combo_Bank_期限种类", QString(), kLeft, kRow2, 120);
    Combo_Bank_期限种类->setAccessibleName(QStringLiteral("期限种类"));
    Combo_Bank_期限种类->hide();
    cap(5, "结束日期：", blue, kRightCap, kRow2);
    Combo_Bank_结束日期_年 = list("Combo_Bank_结束日期_年", QStringLiteral("年"), kRight, kRow2, 60);
    Combo_Bank_结束日期_月 = list("Combo_Bank_结束日期_月", QStringLiteral("月"), kRight + 63, kRow2, 46);
    Combo_Bank_结束日期_日 = list("Combo_Bank_结束日期_日", QStringLiteral("日"), kRight + 112, kRow2, 46);

    // Row 3: rate mode | rate.
    cap(15, "利率输入选择：", blue, kLeftCap, kRow3);
    Option_Bank_利率自动修改 = new QRadioButton(QStringLiteral("自动"), c);
    Option_Bank_利率自动修改->setObjectName(QStringLiteral("Option_Bank_利率自动修改"));
    Option_Bank_利率自动修改->setAccessibleName(QStringLiteral("自动"));
    Option_Bank_利率自动修改->setGeometry(kLeft, kRow3, 56, kRowH);
    Option_Bank_利率自动修改->setChecked(true);
    Option_Bank_利率手动修改 = new QRadioButton(QStringLiteral("手动"), c);
    Option_Bank_利率手动修改->setObjectName(QStringLiteral("Option_Bank_利率手动修改"));
    Option_Bank_利率手动修改->setAccessibleName(QStringLiteral("手动"));
    Option_Bank_利率手动修改->setGeometry(kLeft + 60, kRow3, 56, kRowH);
    cap(6, "存款利率(年利率)：", blue, kRightCap, kRow3);
    field(1, QStringLiteral("存款利率(年利率)"), QStringLiteral("存款利率(年利率)"), kRight, kRow3, kFieldW)
        ->setText(QString::fromUtf8(bank::kCurrentRate));
    cap(7, "%", blue, kUnit, kRow3);

    // Row 4: rollover (整存整取 only).
    cap(16, "转存期限种类：", blue, kLeftCap, kRow4)->hide();
    Combo_Bank_约定转存 = list("Combo_Bank_约定转存", QString(), kLeft, kRow4, 120);
    Combo_Bank_约定转存->setAccessibleName(QStringLiteral("转存期限种类"));
    for (const std::string& e : bank::RolloverEntries()) Combo_Bank_约定转存->addItem(tallora::FromUtf8(e));
    Combo_Bank_约定转存->setCurrentIndex(-1);
    Combo_Bank_约定转存->hide();
    cap(17, "约转利率(年利率)：", blue, kRightCap, kRow4)->hide();
    field(8, QString(), QStringLiteral("约转利率(年利率)"), kRight, kRow4, kFieldW)
        ->setText(QString::fromUtf8(bank::kCurrentRate));
    Text_Bank_Value(8)->hide();
    cap(18, "%", blue, kUnit, kRow4)->hide();
    Bank_SetRateMode(RateMode::Automatic);

    // Row 5: the buttons.
    Command_Bank_WorkOut =
        look::Button(c, QStringLiteral("计算"), QStringLiteral("确认无误后点击进行计算"), 300, kRow5);
    Command_Bank_WorkOut->setObjectName(QStringLiteral("Command_Bank_WorkOut"));
    Command_Bank_Reset =
        look::Button(c, QStringLiteral("重置↑"), QStringLiteral("重置所有用户输入数据"), 382, kRow5);
    Command_Bank_Reset->setObjectName(QStringLiteral("Command_Bank_Reset"));
    Command_Bank_Zero =
        look::Button(c, QStringLiteral("归零↓"), QStringLiteral("归零所有计算输出结果"), 464, kRow5);
    Command_Bank_Zero->setObjectName(QStringLiteral("Command_Bank_Zero"));

    // Results.
    Line_Bank_Split2 = look::SolidLine(c, kResultsLine);
    Line_Bank_Split2->setObjectName(QStringLiteral("Line_Bank_Split2(2)"));
    QLabel* results = cap(8, "计算结果", look::kBlue, 12, kResultsLine + 6);
    look::BoldCaption(results);
    cap(10, "累计利息：", blue, kLeftCap, kRow6);
    field(5, QStringLiteral("存款利息"), QStringLiteral("累计利息"), kLeft, kRow6, kFieldW)
        ->setReadOnly(true);
    cap(9, "元", blue, kLeft + kFieldW + 4, kRow6);
    cap(12, "本息合计：", blue, kRightCap, kRow6);
    field(6, QStringLiteral("本息合计"), QStringLiteral("本息合计"), kRight, kRow6, kFieldW)
        ->setReadOnly(true);
    cap(11, "元", blue, kUnit, kRow6);
    cap(13, "每月利息：", blue, kLeftCap, kRow7)->hide();
    field(7, QStringLiteral("每月利息"), QStringLiteral("每月利息"), kLeft, kRow7, kFieldW)
        ->setReadOnly(true);
    Text_Bank_Value(7)->hide();
    cap(14, "元", blue, kLeft + kFieldW + 4, kRow7)->hide();
}

void BankPage::setText(int index, const std::string& text) {
    Text_Bank_Value(index)->setText(tallora::FromUtf8(text));
}

void BankPage::Bank_Init() {
    Combo_Bank_存款种类->setCurrentIndex(bank::kCurrent);
    Bank_TodayParts = tallora::Now().toString(QStringLiteral("yyyy|MM|dd")).split(QLatin1Char('|'));
    const std::string year = S(Bank_TodayParts.value(0));
    const int month = bank::PositionOf(S(Bank_TodayParts.value(1)));
    Refill(Combo_Bank_起存日期_年, bank::YearEntries(year));
    Combo_Bank_起存日期_年->setCurrentIndex(0);
    Refill(Combo_Bank_起存日期_月, bank::MonthEntries());
    Combo_Bank_起存日期_月->setCurrentIndex(month);
    Refill(Combo_Bank_结束日期_年, bank::YearEntries(year));
    Combo_Bank_结束日期_年->setCurrentIndex(0);
    Refill(Combo_Bank_结束日期_月, bank::MonthEntries());
    Combo_Bank_结束日期_月->setCurrentIndex(month);
    Combo_Bank_约定转存->setCurrentIndex(0);
    Bank_DaySelectCount = -1;
    Bank_FillDays(Combo_Bank_起存日期_年, Combo_Bank_起存日期_月, Combo_Bank_起存日期_日);
    Bank_FillDays(Combo_Bank_结束日期_年, Combo_Bank_结束日期_月, Combo_Bank_结束日期_日);
}

void BankPage::Bank_FillDays(QComboBox* yearList, QComboBox* monthList, QComboBox* dayList) {
    Refill(dayList, bank::DayEntries(S(yearList->currentText()), S(monthList->currentText())));
    if (!bank::TakeDaySelection(Bank_DaySelectCount)) return;
    const int today = bank::PositionOf(S(Bank_TodayParts.value(2)));
    SelectIfPresent(Combo_Bank_起存日期_日, today);
    SelectIfPresent(Combo_Bank_结束日期_日, today);
}

void BankPage::Bank_ArrangePage() {
    const int type = Combo_Bank_存款种类->currentIndex();
    const auto a = bank::ArrangementOf(type);
    if (!a) return;
    Label_Bank_Tips(4)->setText(tallora::FromUtf8(a->termCaption));
    for (QWidget* w : {Combo_Bank_起存日期_年, Combo_Bank_起存日期_月, Combo_Bank_起存日期_日})
        w->setVisible(a->startDates);
    if (!a->endCaption.empty()) Label_Bank_Tips(5)->setText(tallora::FromUtf8(a->endCaption));
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Bank_Tips(5), Combo_Bank_结束日期_年,
                                                      Combo_Bank_结束日期_月, Combo_Bank_结束日期_日})
        w->setVisible(a->endDates);
    for (int i = 2; i <= 4; ++i) Text_Bank_Value(i)->setVisible(a->termFields);
    Combo_Bank_期限种类->setVisible(a->termTypeList);
    if (a->rate) setText(1, *a->rate);
    if (a->refillTermList) {
        Refill(Combo_Bank_期限种类, bank::TermEntries(type));
        Combo_Bank_期限种类->setCurrentIndex(0);  // runs Bank_TermTypeRate
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label_Bank_Tips(13), Label_Bank_Tips(14), Text_Bank_Value(7)})
        w->setVisible(a->monthlyRow);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label_Bank_Tips(16), Combo_Bank_约定转存, Label_Bank_Tips(17),
                                         Text_Bank_Value(8), Label_Bank_Tips(18)})
        w->setVisible(a->rolloverRow);
}

void BankPage::Bank_TermTypeRate() {
    if (auto rate =
            bank::TermTypeRate(Combo_Bank_存款种类->currentIndex(), Combo_Bank_期限种类->currentIndex()))
        setText(1, *rate);
}

void BankPage::Bank_RolloverRate() {
    if (auto rate = bank::RolloverRate(Combo_Bank_约定转存->currentIndex())) setText(8, *rate);
}

void BankPage::Bank_TermRate() {
    if (auto rate = bank::FlexibleTermRate(S(Text_Bank_Value(2)->text()), S(Text_Bank_Value(3)->text()),
                                           S(Text_Bank_Value(4)->text())))
        setText(1, *rate);
}

void BankPage::Bank_SetRateMode(RateMode mode) {
    const bool locked = (mode == RateMode::Automatic);
    for (int i : {1, 8}) {
        QLineEdit* e = Text_Bank_Value(i);
        e->setReadOnly(locked);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, locked ? look::kGrey : QColor(Qt::black));
        e->setPalette(pal);
    }
}

namespace {

bank::PageInputs ReadInputs(const BankPage& p) {
    auto text = [&](int i) { return S(p.Text_Bank_Value(i)->text()); };
    auto sel = [](const QComboBox* box) { return S(box->currentText()); };
    bank::PageInputs in;
    in.type = p.Combo_Bank_存款种类->currentIndex();
    in.amount = text(0);
    in.rate = text(1);
    in.start = {sel(p.Combo_Bank_起存日期_年), sel(p.Combo_Bank_起存日期_月), sel(p.Combo_Bank_起存日期_日)};
    in.end = {sel(p.Combo_Bank_结束日期_年), sel(p.Combo_Bank_结束日期_月), sel(p.Combo_Bank_结束日期_日)};
    in.termYears = text(2);
    in.termMonths = text(3);
    in.termDays = text(4);
    in.termText = sel(p.Combo_Bank_期限种类);
    in.rolloverText = sel(p.Combo_Bank_约定转存);
    in.rolloverRate = text(8);
    return in;
}

}  // namespace

bool BankPage::Bank_Validate() {
    if (auto message = bank::Bank_Validate(ReadInputs(*this))) {
        tallora::ShowMessage(tallora::FromUtf8(*message));
        return false;
    }
    return true;
}

void BankPage::Bank_WorkOut() {
    if (!Bank_Validate()) return;
    const bank::Outcome out = bank::Compute(ReadInputs(*this));
    if (!out.results) {
        tallora::ShowMessage(tallora::FromUtf8(out.message));
        return;
    }
    setText(5, out.results->interest);
    setText(6, out.results->total);
    if (out.results->monthly) setText(7, *out.results->monthly);
}

void BankPage::Bank_Reset() {
    Combo_Bank_存款种类->setCurrentIndex(bank::kCurrent);  // runs Bank_ArrangePage
    setText(0, "0");
    setText(1, bank::kCurrentRate);
}

void BankPage::Bank_Zero() {
    for (int i : {5, 6, 7}) setText(i, "0");
    tallora::PlayActionSound(QStringLiteral("归零"));
}

void BankPage::Bank_KeyPress(int index, char16_t& code) {
    if (!bank::IsInputField(index)) return;
    if (!tallora::FilterAndSpeak(Text_Bank_Value(index), code)) code = 0;
}

void BankPage::Bank_KeyDown(int index, int keyCode) {
    if (bank::IsInputField(index) && keyCode == tallora::kDeleteKeyCode)
        tallora::PlayActionSound(QStringLiteral("清除"));
}
