#include "bank_page.h"

#include <QFont>
#include <QSignalBlocker>

#include "bank_calc.h"
#include "bank_current.h"
#include "common/qt/clock.h"
#include "common/qt/settings.h"
#include "common/qt/text.h"
#include "common/qtcore/help_figures.h"
#include "common/widgets/look.h"
#include "pages/kit/action_row.h"

namespace bank = tallora::bank;
namespace look = tallora::look;
namespace kit = tallora::kit;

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
constexpr int kLeftCap = 16, kLeft = 110, kRightCap = 278, kRight = 390;
constexpr int kFieldW = 120, kRowH = 22, kCapDy = 3;
// The three term fields of 定活两便, each followed by its unit.
constexpr int kTermW = 30, kTermStep = 52;

kit::FieldRow Row(int index, kit::Role role, const char* caption, const char* tooltip, QRect place,
                  int captionX, int captionLabel, const char* unit, int unitLabel) {
    return {.index = index,
            .role = role,
            .caption = caption,
            .tooltip = tooltip,
            .place = place,
            .captionX = captionX,
            .captionLabel = captionLabel,
            .unit = unit,
            .unitLabel = unitLabel,
            .required = index == bank::kAmount,
            .lock = role == kit::Role::Result ? kit::Lock::ReadOnly : kit::Lock::None};
}

std::vector<kit::FieldRow> FieldRows() {
    using kit::Role;
    std::vector<kit::FieldRow> rows = {
        Row(bank::kAmount, Role::Input, "存款金额：", "存款金额", {kRight, kRow1, kFieldW, kRowH}, kRightCap,
            2, "元", 3),
        // The term of 定活两便: three small fields without captions, where the start date is for other
        // types; the unit beside each tells which is which.
        Row(bank::kTermYears, Role::Input, "", "年", {kLeft, kRow2, kTermW, kRowH}, 0, -1, "年", 19),
        Row(bank::kTermMonths, Role::Input, "", "月", {kLeft + kTermStep, kRow2, kTermW, kRowH}, 0, -1, "月",
            20),
        Row(bank::kTermDays, Role::Input, "", "日", {kLeft + 2 * kTermStep, kRow2, kTermW, kRowH}, 0, -1,
            "日", 21),
        Row(bank::kRate, Role::Input, "存款利率(年利率)：", "存款利率(年利率)",
            {kRight, kRow3, kFieldW, kRowH}, kRightCap, 6, "%", 7),
        Row(bank::kRolloverRate, Role::Input, "约转利率(年利率)：", "", {kRight, kRow4, kFieldW, kRowH},
            kRightCap, 17, "%", 18),
        Row(bank::kInterest, Role::Result, "累计利息：", "存款利息", {kLeft, kRow6, kFieldW, kRowH}, kLeftCap,
            10, "元", 9),
        Row(bank::kTotal, Role::Result, "本息合计：", "本息合计", {kRight, kRow6, kFieldW, kRowH}, kRightCap,
            12, "元", 11),
        Row(bank::kMonthly, Role::Result, "每月利息：", "每月利息", {kLeft, kRow7, kFieldW, kRowH}, kLeftCap,
            13, "元", 14),
    };
    for (kit::FieldRow& r : rows) {
        if (r.index == bank::kRate || r.index == bank::kRolloverRate) r.initial = bank::kCurrentRate;
        // 重置↑ goes back to 活期, which hides the term of 定活两便 and the
        // rollover rate of 整存整取: they keep what the user typed for when
        // that type is chosen again.
        r.keptOnReset = r.index == bank::kTermYears || r.index == bank::kTermMonths ||
                        r.index == bank::kTermDays || r.index == bank::kRolloverRate;
    }
    return rows;
}

}  // namespace

BankPage::BankPage(QWidget* container)
    : QObject(container),
      container_(container),
      fields(container, Text_Bank_Value,
             {.captions = &Label_Bank_Tips, .units = &Label_Bank_Tips, .captionDy = kCapDy}, FieldRows()),
      standard(container, "Bank", "bank", "bank-2026.json", bank::CurrentSetLacking, 5) {
    setObjectName(QStringLiteral("银行利息计算"));
    Combo_Bank_标准 = standard.list();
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

void BankPage::buildControls() {
    QWidget* c = container_;
    const auto& blue = look::kBlue;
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
    fields.build(bank::kAmount);

    // Row 2: the term row (start date, term fields or term type, one place) | end date.
    cap(4, "起存日期：", blue, kLeftCap, kRow2);
    Combo_Bank_起存日期_年 = list("Combo_Bank_起存日期_年", QStringLiteral("年"), kLeft, kRow2, 60);
    Combo_Bank_起存日期_月 = list("Combo_Bank_起存日期_月", QStringLiteral("月"), kLeft + 63, kRow2, 46);
    Combo_Bank_起存日期_日 = list("Combo_Bank_起存日期_日", QStringLiteral("日"), kLeft + 112, kRow2, 46);
    for (int i : {bank::kTermYears, bank::kTermMonths, bank::kTermDays}) {
        fields.build(i)->setMaxLength(2);
        fields.setShown(i, false);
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
    fields.build(bank::kRate);

    // Row 4: rollover (整存整取 only).
    cap(16, "转存期限种类：", blue, kLeftCap, kRow4)->hide();
    Combo_Bank_约定转存 = list("Combo_Bank_约定转存", QString(), kLeft, kRow4, 120);
    Combo_Bank_约定转存->setAccessibleName(QStringLiteral("转存期限种类"));
    for (const std::string& e : bank::RolloverEntries()) Combo_Bank_约定转存->addItem(tallora::FromUtf8(e));
    Combo_Bank_约定转存->setCurrentIndex(-1);
    Combo_Bank_约定转存->hide();
    fields.build(bank::kRolloverRate)->hide();
    for (int i : {17, 18}) Label_Bank_Tips(i)->hide();
    Bank_SetRateMode(RateMode::Automatic);

    // Row 5: the buttons.
    const kit::ActionRow actions = kit::AddActionRow(c, "Bank", 300, kRow5, 82);
    Command_Bank_WorkOut = actions.workOut;
    Command_Bank_Reset = actions.reset;
    Command_Bank_Zero = actions.zero;

    // Results.
    Line_Bank_Split2 = look::SolidLine(c, kResultsLine);
    Line_Bank_Split2->setObjectName(QStringLiteral("Line_Bank_Split2(2)"));
    QLabel* results = cap(8, "计算结果", look::kBlue, 12, kResultsLine + 6);
    look::BoldCaption(results);
    fields.build(bank::kInterest);
    fields.build(bank::kTotal);
    fields.build(bank::kMonthly)->hide();
    for (int i : {13, 14}) Label_Bank_Tips(i)->hide();

    // Tab reads the page: the left column (type, term row, rate mode,
    // rollover list), the right column (amount, end date, the two rates),
    // the buttons, then the results.
    std::vector<kit::TabStop> stops = fields.tabStops();
    for (QWidget* w : std::initializer_list<QWidget*>{
             Combo_Bank_存款种类, Combo_Bank_起存日期_年, Combo_Bank_起存日期_月, Combo_Bank_起存日期_日,
             Combo_Bank_期限种类, Option_Bank_利率自动修改, Option_Bank_利率手动修改, Combo_Bank_约定转存,
             Combo_Bank_结束日期_年, Combo_Bank_结束日期_月, Combo_Bank_结束日期_日})
        stops.push_back({w, kit::Stop::Input});
    for (const kit::TabStop& b : actions.tabStops()) stops.push_back(b);
    kit::SetReadingOrder(c, std::move(stops), kRightCap);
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
    Combo_Bank_标准->setCurrentIndex(static_cast<int>(standard.kept()));  // runs Bank_StandardChanged
    // F1 lists both figure sets with their dates and sources.
    container_->setProperty(tallora::kHelpFiguresProperty, Bank_FigureHelp().join(QLatin1Char('\n')));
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
    for (int i : {bank::kTermYears, bank::kTermMonths, bank::kTermDays}) fields.setShown(i, a->termFields);
    Combo_Bank_期限种类->setVisible(a->termTypeList);
    if (a->rate && current())
        writeRate(bank::kRate, type, bank::RateFigure(type, {}));
    else if (a->rate)
        setText(bank::kRate, *a->rate);
    if (a->refillTermList) {
        Refill(Combo_Bank_期限种类, bank::TermEntries(type));
        Combo_Bank_期限种类->setCurrentIndex(0);  // runs Bank_TermTypeRate
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Bank_Tips(13), Label_Bank_Tips(14),
                                                      Text_Bank_Value(bank::kMonthly)})
        w->setVisible(a->monthlyRow);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label_Bank_Tips(16), Combo_Bank_约定转存, Label_Bank_Tips(17),
                                         Text_Bank_Value(bank::kRolloverRate), Label_Bank_Tips(18)})
        w->setVisible(a->rolloverRow);
}

void BankPage::Bank_TermTypeRate() {
    const int type = Combo_Bank_存款种类->currentIndex();
    if (current() && type != bank::kCurrent && type != bank::kFlexible) {
        const std::string figure = bank::RateFigure(type, S(Combo_Bank_期限种类->currentText()));
        if (!figure.empty()) writeRate(bank::kRate, type, figure);
        return;
    }
    if (auto rate =
            bank::TermTypeRate(Combo_Bank_存款种类->currentIndex(), Combo_Bank_期限种类->currentIndex()))
        setText(bank::kRate, *rate);
}

void BankPage::Bank_RolloverRate() {
    if (current()) {
        const std::string figure = bank::RolloverFigure(S(Combo_Bank_约定转存->currentText()));
        if (!figure.empty()) writeRate(bank::kRolloverRate, bank::kRolloverType, figure);
        return;
    }
    if (auto rate = bank::RolloverRate(Combo_Bank_约定转存->currentIndex()))
        setText(bank::kRolloverRate, *rate);
}

void BankPage::Bank_TermRate() {
    if (current()) {
        if (auto figure = bank::FlexibleFigure(S(Text_Bank_Value(bank::kTermYears)->text()),
                                               S(Text_Bank_Value(bank::kTermMonths)->text()),
                                               S(Text_Bank_Value(bank::kTermDays)->text())))
            writeRate(bank::kRate, bank::kFlexible, *figure);
        return;
    }
    if (auto rate = bank::FlexibleTermRate(S(Text_Bank_Value(bank::kTermYears)->text()),
                                           S(Text_Bank_Value(bank::kTermMonths)->text()),
                                           S(Text_Bank_Value(bank::kTermDays)->text())))
        setText(bank::kRate, *rate);
}

void BankPage::Bank_SetRateMode(RateMode mode) {
    mode_ = mode;
    // Under today's figures the mode also says whose rates are shown: the
    // published ones, or those the user keeps for the bank's own.
    if (current()) refreshRates();
    applyLocks();
}

void BankPage::applyLocks() {
    for (int i : {bank::kRate, bank::kRolloverRate}) {
        const bool locked = mode_ == RateMode::Automatic && !(current_ && unpublished_[i]);
        QLineEdit* e = Text_Bank_Value(i);
        e->setReadOnly(locked);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, locked ? look::kGrey : QColor(Qt::black));
        e->setPalette(pal);
    }
}

const tallora::figures::FigureSet* BankPage::current() { return current_ ? standard.current() : nullptr; }

void BankPage::writeRate(int index, int type, const std::string& figure) {
    const tallora::figures::FigureSet* set = current();
    if (set == nullptr) return;
    const std::string key = bank::KeptRateKey(type, figure);
    const QString kept =
        standard.value(QStringLiteral("2026/manualRates/") + tallora::FromUtf8(key)).toString();
    const bank::ShownRate shown =
        bank::RateToShow(*set, figure, S(kept), mode_ == RateMode::Manual,
                         index == bank::kRate ? "存款利率(年利率)" : "约转利率(年利率)");
    keptKey_[index] = key;
    unpublished_[index] = shown.unpublished;
    setText(index, shown.text);
    Text_Bank_Value(index)->setToolTip(tallora::FromUtf8(shown.tooltip));
    applyLocks();
}

void BankPage::refreshRates() {
    const int type = Combo_Bank_存款种类->currentIndex();
    if (type == bank::kCurrent) {
        if (current())
            writeRate(bank::kRate, type, bank::RateFigure(type, {}));
        else
            setText(bank::kRate, bank::kCurrentRate);
    } else if (type == bank::kFlexible) {
        Bank_TermRate();
    } else {
        Bank_TermTypeRate();
    }
    if (Combo_Bank_约定转存->currentIndex() > 0) {
        Bank_RolloverRate();
    } else if (current()) {
        // Without a rollover its rate field starts at the 活期 rate, as at
        // load: the chosen set's, not the other set's.
        writeRate(bank::kRolloverRate, bank::kRolloverType, bank::RateFigure(bank::kCurrent, {}));
    } else {
        setText(bank::kRolloverRate, bank::kCurrentRate);
    }
}

void BankPage::Bank_StandardChanged() {
    current_ = false;
    if (standard.chosen() == tallora::kit::Standard::Current) {
        current_ = standard.current() != nullptr;
        if (current_) standard.keep();
    } else {
        standard.keep();
    }
    if (!current_) {
        keptKey_.clear();
        unpublished_.clear();
        for (int i : {bank::kRate, bank::kRolloverRate})
            Text_Bank_Value(i)->setToolTip(tallora::FromUtf8(fields.row(i).tooltip));
    }
    refreshRates();
    applyLocks();
}

QStringList BankPage::Bank_FigureHelp() {
    QStringList lines;
    for (const std::string& line : bank::FigureHelpLines(standard.current()))
        lines << tallora::FromUtf8(line);
    return lines;
}

void BankPage::Bank_KeepRate(int index) {
    if (!current_ || keptKey_[index].empty()) return;
    if (mode_ == RateMode::Automatic && !unpublished_[index]) return;
    standard.setValue(QStringLiteral("2026/manualRates/") + tallora::FromUtf8(keptKey_[index]),
                      Text_Bank_Value(index)->text());
}

namespace {

bank::PageInputs ReadInputs(const BankPage& p) {
    auto text = [&](int i) { return S(p.Text_Bank_Value(i)->text()); };
    auto sel = [](const QComboBox* box) { return S(box->currentText()); };
    bank::PageInputs in;
    in.type = p.Combo_Bank_存款种类->currentIndex();
    in.amount = text(bank::kAmount);
    in.rate = text(bank::kRate);
    in.start = {sel(p.Combo_Bank_起存日期_年), sel(p.Combo_Bank_起存日期_月), sel(p.Combo_Bank_起存日期_日)};
    in.end = {sel(p.Combo_Bank_结束日期_年), sel(p.Combo_Bank_结束日期_月), sel(p.Combo_Bank_结束日期_日)};
    in.termYears = text(bank::kTermYears);
    in.termMonths = text(bank::kTermMonths);
    in.termDays = text(bank::kTermDays);
    in.termText = sel(p.Combo_Bank_期限种类);
    in.rolloverText = sel(p.Combo_Bank_约定转存);
    in.rolloverRate = text(bank::kRolloverRate);
    return in;
}

}  // namespace

void BankPage::Bank_WorkOut() {
    if (const tallora::figures::FigureSet* set = current()) {
        const double share = *set->find("flexible.factor")->value / 100;
        fields.Show(bank::WorkOutCurrent(ReadInputs(*this), share));
        return;
    }
    fields.Show(bank::WorkOut(ReadInputs(*this)));
}

void BankPage::Bank_Reset() {
    Combo_Bank_存款种类->setCurrentIndex(bank::kCurrent);  // runs Bank_ArrangePage
    fields.ResetInputs();
    if (current()) writeRate(bank::kRate, bank::kCurrent, bank::RateFigure(bank::kCurrent, {}));
}

void BankPage::Bank_Zero() { fields.ZeroResults(); }
