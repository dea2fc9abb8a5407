#include "bank_page.h"

#include <QSignalBlocker>

#include "bank_current.h"
#include "common/qt/clock.h"
#include "common/qt/events.h"
#include "common/qt/text.h"
#include "common/qtcore/help_figures.h"
#include "common/widgets/look.h"

namespace bank = tallora::bank;
namespace look = tallora::look;
namespace kit = tallora::kit;
using kit::Kind;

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

constexpr const char* kTips = "Label_Bank_Tips";
constexpr const char* kValues = "Text_Bank_Value";
constexpr const char* kTypes = "Combo_Bank_存款种类";
constexpr const char* kStartYear = "Combo_Bank_起存日期_年";
constexpr const char* kStartMonth = "Combo_Bank_起存日期_月";
constexpr const char* kStartDay = "Combo_Bank_起存日期_日";
constexpr const char* kTermTypes = "Combo_Bank_期限种类";
constexpr const char* kEndYear = "Combo_Bank_结束日期_年";
constexpr const char* kEndMonth = "Combo_Bank_结束日期_月";
constexpr const char* kEndDay = "Combo_Bank_结束日期_日";
constexpr const char* kRollover = "Combo_Bank_约定转存";
// The captions of the term row and of the end-date row, rewritten per deposit type.
constexpr int kTermCaption = 4, kEndCaption = 5;

// The groups of rows that show the parts of the page an arrangement names.
const char* GroupOf(bank::Part part) {
    switch (part) {
        case bank::Part::StartDates:
            return "startDates";
        case bank::Part::EndDates:
            return "endDates";
        case bank::Part::TermFields:
            return "termFields";
        case bank::Part::TermTypeList:
            return "termTypeList";
        case bank::Part::MonthlyRow:
            return "monthlyRow";
        case bank::Part::RolloverRow:
            return "rolloverRow";
    }
    return "";
}

// A caption Label_Bank_Tips(index), its top kCapDy below the row's.
kit::Control Caption(int index, const char* text, int x, int y) {
    return {
        .kind = Kind::Caption, .name = kTips, .index = index, .text = text, .place = kit::At(x, y + kCapDy)};
}

// A row of the controls that show a part of the page.
kit::Control InPart(bank::Part part, kit::Control row) {
    row.group = GroupOf(part);
    return row;
}

// A heading of the page: bold.
kit::Control Heading(int index, const char* text, int y) {
    kit::Control c = Caption(index, text, 12, y);
    c.bold = true;
    return c;
}

// Text_Bank_Value(index) with its caption and unit in Label_Bank_Tips.
kit::Control Field(int index, kit::Role role, const char* caption, const char* tooltip, QRect place,
                   int captionX, int captionLabel, const char* unit, int unitLabel) {
    const bool rate = index == bank::kRate || index == bank::kRolloverRate;
    return {.kind = Kind::Value,
            .name = kValues,
            .index = index,
            .text = caption,
            .place = place,
            .tooltip = tooltip,
            .role = role,
            .lock = role == kit::Role::Result ? kit::Lock::ReadOnly : kit::Lock::None,
            .unit = unit,
            .captionX = captionX,
            .captionLabel = captionLabel,
            .unitLabel = unitLabel,
            .initial = rate ? bank::kCurrentRate : "0",
            .required = index == bank::kAmount,
            // 重置↑ goes back to 活期, which hides the term of 定活两便 and the
            // rollover rate of 整存整取: they keep what the user typed for when
            // that type is chosen again.
            .keptOnReset = index == bank::kTermYears || index == bank::kTermMonths ||
                           index == bank::kTermDays || index == bank::kRolloverRate};
}

// A list of the form, kRowH high; its tooltip is its accessible name.
kit::Control List(const char* name, const char* tooltip, int x, int y, int width) {
    return {.kind = Kind::List, .name = name, .place = QRect(x, y, width, kRowH), .tooltip = tooltip};
}

// A date: its year, month and day lists from x; choosing a month refills the days.
std::vector<kit::Control> DateLists(const char* year, const char* month, const char* day, int x, int y,
                                    bank::Part part) {
    std::vector<kit::Control> lists = {List(year, "年", x, y, 60), List(month, "月", x + 63, y, 46),
                                       List(day, "日", x + 112, y, 46)};
    for (kit::Control& l : lists) l = InPart(part, std::move(l));
    lists[1].on = kit::Event::Click;
    lists[1].call = kit::Procedure(&BankPage::Bank_FillDays, year, month, day);
    return lists;
}

std::vector<kit::Control> Controls() {
    using bank::Part;
    using kit::Role;
    std::vector<kit::Control> rows = {
        Heading(0, "计算公式 - 银行利息计算", 5),
        {.kind = Kind::Dotted, .name = "Line_Bank_Split1", .index = 0, .place = kit::Across(32)},

        // Row 1: deposit type | amount.
        Caption(1, "存款种类：", kLeftCap, kRow1),
        {.kind = Kind::List,
         .name = kTypes,
         .place = QRect(kLeft, kRow1, 120, kRowH),
         .tooltip = "存款种类",
         .on = kit::Event::Click,
         .call = &BankPage::Bank_ArrangePage,
         .items = bank::DepositTypeEntries(),
         .noSelection = true},
        Field(bank::kAmount, Role::Input, "存款金额：", "存款金额", {kRight, kRow1, kFieldW, kRowH},
              kRightCap, 2, "元", 3),

        // Row 2: the term row (start date, term fields or term type, one place) | end date.
        Caption(4, "起存日期：", kLeftCap, kRow2),
    };
    for (kit::Control& l : DateLists(kStartYear, kStartMonth, kStartDay, kLeft, kRow2, Part::StartDates))
        rows.push_back(std::move(l));
    // The term of 定活两便: three small fields without captions, where the start date is for other
    // types; the unit beside each tells which is which.
    const std::pair<int, const char*> terms[] = {
        {bank::kTermYears, "年"}, {bank::kTermMonths, "月"}, {bank::kTermDays, "日"}};
    for (int t = 0; t < 3; ++t) {
        const auto& [index, unit] = terms[t];
        kit::Control term = Field(index, Role::Input, "", unit, {kLeft + t * kTermStep, kRow2, kTermW, kRowH},
                                  0, -1, unit, 19 + t);
        term.hidden = true;
        term.maxLength = 2;
        term.group = GroupOf(Part::TermFields);
        // Leaving a term field sets the rate from the typed term.
        term.on = kit::Event::LostFocus;
        term.call = &BankPage::Bank_TermRate;
        rows.push_back(std::move(term));
    }
    rows.push_back({.kind = Kind::List,
                    .name = kTermTypes,
                    .place = QRect(kLeft, kRow2, 120, kRowH),
                    .hidden = true,
                    .on = kit::Event::Click,
                    .call = &BankPage::Bank_TermTypeRate,
                    .accessibleName = "期限种类",
                    .group = GroupOf(Part::TermTypeList)});
    rows.push_back(InPart(Part::EndDates, Caption(kEndCaption, "结束日期：", kRightCap, kRow2)));
    for (kit::Control& l : DateLists(kEndYear, kEndMonth, kEndDay, kRight, kRow2, Part::EndDates))
        rows.push_back(std::move(l));

    // Row 3: rate mode | rate.
    rows.push_back(Caption(15, "利率输入选择：", kLeftCap, kRow3));
    rows.push_back({.kind = Kind::Option,
                    .name = "Option_Bank_利率自动修改",
                    .text = "自动",
                    .place = QRect(kLeft, kRow3, 56, kRowH),
                    .checked = true,
                    .on = kit::Event::Click,
                    .call = kit::Procedure(&BankPage::Bank_SetRateMode, BankPage::RateMode::Automatic)});
    rows.push_back({.kind = Kind::Option,
                    .name = "Option_Bank_利率手动修改",
                    .text = "手动",
                    .place = QRect(kLeft + 60, kRow3, 56, kRowH),
                    .on = kit::Event::Click,
                    .call = kit::Procedure(&BankPage::Bank_SetRateMode, BankPage::RateMode::Manual)});
    kit::Control rate = Field(bank::kRate, Role::Input, "存款利率(年利率)：", "存款利率(年利率)",
                              {kRight, kRow3, kFieldW, kRowH}, kRightCap, 6, "%", 7);
    rate.on = kit::Event::Edited;
    rate.call = kit::Procedure(&BankPage::Bank_KeepRate, bank::kRate);
    rows.push_back(std::move(rate));

    // Row 4: rollover (整存整取 only).
    kit::Control rolloverCaption = InPart(Part::RolloverRow, Caption(16, "转存期限种类：", kLeftCap, kRow4));
    rolloverCaption.hidden = true;
    rows.push_back(std::move(rolloverCaption));
    rows.push_back({.kind = Kind::List,
                    .name = kRollover,
                    .place = QRect(kLeft, kRow4, 120, kRowH),
                    .hidden = true,
                    .on = kit::Event::Click,
                    .call = &BankPage::Bank_RolloverRate,
                    .items = bank::RolloverEntries(),
                    .noSelection = true,
                    .accessibleName = "转存期限种类",
                    .group = GroupOf(Part::RolloverRow)});
    kit::Control rolloverRate = Field(bank::kRolloverRate, Role::Input, "约转利率(年利率)：", "",
                                      {kRight, kRow4, kFieldW, kRowH}, kRightCap, 17, "%", 18);
    rolloverRate.hidden = true;
    rolloverRate.group = GroupOf(Part::RolloverRow);
    rolloverRate.on = kit::Event::Edited;
    rolloverRate.call = kit::Procedure(&BankPage::Bank_KeepRate, bank::kRolloverRate);
    rows.push_back(std::move(rolloverRate));

    // Row 5: the buttons.
    for (kit::Control& b : kit::ActionButtons("Bank", 300, kRow5, 82, 75, &BankPage::Bank_WorkOut,
                                              &BankPage::Bank_Reset, &BankPage::Bank_Zero))
        rows.push_back(std::move(b));

    // Results.
    rows.push_back(
        {.kind = Kind::Line, .name = "Line_Bank_Split2", .index = 2, .place = kit::Across(kResultsLine)});
    rows.push_back(Heading(8, "计算结果", kResultsLine + 6));
    rows.push_back(Field(bank::kInterest, Role::Result, "累计利息：", "存款利息",
                         {kLeft, kRow6, kFieldW, kRowH}, kLeftCap, 10, "元", 9));
    rows.push_back(Field(bank::kTotal, Role::Result, "本息合计：", "本息合计",
                         {kRight, kRow6, kFieldW, kRowH}, kRightCap, 12, "元", 11));
    kit::Control monthly = Field(bank::kMonthly, Role::Result, "每月利息：", "每月利息",
                                 {kLeft, kRow7, kFieldW, kRowH}, kLeftCap, 13, "元", 14);
    monthly.hidden = true;
    monthly.group = GroupOf(Part::MonthlyRow);
    rows.push_back(std::move(monthly));
    return rows;
}

// Tab reads the page: the left column (type, term row, rate mode, rollover
// list), the right column (amount, end date, the two rates), the buttons,
// then the results.
kit::PageForm Form() {
    return {.captions = kTips,
            .units = kTips,
            .fieldLook = {.captionDy = kCapDy},
            .valueFields = kit::SelectOn::Entry,
            .readingOrder = kRightCap};
}

bank::PageInputs ReadInputs(const kit::ControlTable& ui) {
    auto text = [&](int i) { return S(ui.value(i)->text()); };
    auto sel = [&](const char* list) { return S(ui.list(list)->currentText()); };
    bank::PageInputs in;
    in.type = ui.list(kTypes)->currentIndex();
    in.amount = text(bank::kAmount);
    in.rate = text(bank::kRate);
    in.start = {sel(kStartYear), sel(kStartMonth), sel(kStartDay)};
    in.end = {sel(kEndYear), sel(kEndMonth), sel(kEndDay)};
    in.termYears = text(bank::kTermYears);
    in.termMonths = text(bank::kTermMonths);
    in.termDays = text(bank::kTermDays);
    in.termText = sel(kTermTypes);
    in.rolloverText = sel(kRollover);
    in.rolloverRate = text(bank::kRolloverRate);
    return in;
}

}  // namespace

BankPage::BankPage(QWidget* container)
    : QObject(container),
      container_(container),
      standard_(container, "Bank", "bank", "bank-2026.json", bank::CurrentSetLacking, 5),
      ui_(this, container, Form(), Controls()) {
    setObjectName(QStringLiteral("银行利息计算"));
    applyLocks();
    tallora::OnListClick(standard_.list(), this, [this] { Bank_StandardChanged(); });
}

tallora::OwnPage* MakeBankPage(const tallora::PageHost& host) { return new BankPage(host.container); }

void BankPage::setText(int index, const std::string& text) {
    ui_.value(index)->setText(tallora::FromUtf8(text));
}

void BankPage::Bank_Init() {
    ui_.list(kTypes)->setCurrentIndex(bank::kCurrent);
    Bank_TodayParts = tallora::Now().toString(QStringLiteral("yyyy|MM|dd")).split(QLatin1Char('|'));
    const std::string year = S(Bank_TodayParts.value(0));
    const int month = bank::PositionOf(S(Bank_TodayParts.value(1)));
    // Each date: this year, then this month (its Click fills the days).
    for (const auto& [years, months] : {std::pair{kStartYear, kStartMonth}, {kEndYear, kEndMonth}}) {
        Refill(ui_.list(years), bank::YearEntries(year));
        ui_.list(years)->setCurrentIndex(0);
        Refill(ui_.list(months), bank::MonthEntries());
        ui_.list(months)->setCurrentIndex(month);
    }
    ui_.list(kRollover)->setCurrentIndex(0);
    Bank_DaySelectCount = -1;
    Bank_FillDays(kStartYear, kStartMonth, kStartDay);
    Bank_FillDays(kEndYear, kEndMonth, kEndDay);
    standard_.list()->setCurrentIndex(static_cast<int>(standard_.kept()));  // runs Bank_StandardChanged
    // F1 lists both figure sets with their dates and sources.
    container_->setProperty(tallora::kHelpFiguresProperty, Bank_FigureHelp().join(QLatin1Char('\n')));
}

void BankPage::Bank_FillDays(std::string_view yearList, std::string_view monthList,
                             std::string_view dayList) {
    Refill(ui_.list(dayList),
           bank::DayEntries(S(ui_.list(yearList)->currentText()), S(ui_.list(monthList)->currentText())));
    if (!bank::TakeDaySelection(Bank_DaySelectCount)) return;
    const int today = bank::PositionOf(S(Bank_TodayParts.value(2)));
    SelectIfPresent(ui_.list(kStartDay), today);
    SelectIfPresent(ui_.list(kEndDay), today);
}

void BankPage::showPart(const bank::Arrangement& arrangement, bank::Part part) {
    ui_.setShown(GroupOf(part), arrangement.shows(part));
}

void BankPage::Bank_ArrangePage() {
    const int type = ui_.list(kTypes)->currentIndex();
    const auto a = bank::ArrangementOf(type);
    if (!a) return;
    ui_.label(kTips, kTermCaption)->setText(tallora::FromUtf8(a->termCaption));
    showPart(*a, bank::Part::StartDates);
    if (!a->endCaption.empty()) ui_.label(kTips, kEndCaption)->setText(tallora::FromUtf8(a->endCaption));
    showPart(*a, bank::Part::EndDates);
    showPart(*a, bank::Part::TermFields);
    showPart(*a, bank::Part::TermTypeList);
    if (a->rate && current())
        writeRate(bank::kRate, type, bank::RateFigure(type, {}));
    else if (a->rate)
        setText(bank::kRate, *a->rate);
    if (a->refillTermList) {
        Refill(ui_.list(kTermTypes), bank::TermEntries(type));
        ui_.list(kTermTypes)->setCurrentIndex(0);  // runs Bank_TermTypeRate
    }
    showPart(*a, bank::Part::MonthlyRow);
    showPart(*a, bank::Part::RolloverRow);
}

void BankPage::Bank_TermTypeRate() {
    const int type = ui_.list(kTypes)->currentIndex();
    if (current() && type != bank::kCurrent && type != bank::kFlexible) {
        const std::string figure = bank::RateFigure(type, S(ui_.list(kTermTypes)->currentText()));
        if (!figure.empty()) writeRate(bank::kRate, type, figure);
        return;
    }
    if (auto rate = bank::TermTypeRate(type, ui_.list(kTermTypes)->currentIndex()))
        setText(bank::kRate, *rate);
}

void BankPage::Bank_RolloverRate() {
    if (current()) {
        const std::string figure = bank::RolloverFigure(S(ui_.list(kRollover)->currentText()));
        if (!figure.empty()) writeRate(bank::kRolloverRate, bank::kRolloverType, figure);
        return;
    }
    if (auto rate = bank::RolloverRate(ui_.list(kRollover)->currentIndex()))
        setText(bank::kRolloverRate, *rate);
}

void BankPage::Bank_TermRate() {
    const std::string years = S(ui_.value(bank::kTermYears)->text());
    const std::string months = S(ui_.value(bank::kTermMonths)->text());
    const std::string days = S(ui_.value(bank::kTermDays)->text());
    if (current()) {
        if (auto figure = bank::FlexibleFigure(years, months, days))
            writeRate(bank::kRate, bank::kFlexible, *figure);
        return;
    }
    if (auto rate = bank::FlexibleTermRate(years, months, days)) setText(bank::kRate, *rate);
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
        QLineEdit* e = ui_.value(i);
        e->setReadOnly(locked);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, locked ? look::kGrey : QColor(Qt::black));
        e->setPalette(pal);
    }
}

const tallora::figures::FigureSet* BankPage::current() { return current_ ? standard_.current() : nullptr; }

void BankPage::writeRate(int index, int type, const std::string& figure) {
    const tallora::figures::FigureSet* set = current();
    if (set == nullptr) return;
    const std::string key = bank::KeptRateKey(type, figure);
    const QString kept =
        standard_.value(QStringLiteral("2026/manualRates/") + tallora::FromUtf8(key)).toString();
    const bank::ShownRate shown =
        bank::RateToShow(*set, figure, S(kept), mode_ == RateMode::Manual,
                         index == bank::kRate ? "存款利率(年利率)" : "约转利率(年利率)");
    keptKey_[index] = key;
    unpublished_[index] = shown.unpublished;
    setText(index, shown.text);
    ui_.value(index)->setToolTip(tallora::FromUtf8(shown.tooltip));
    applyLocks();
}

void BankPage::refreshRates() {
    const int type = ui_.list(kTypes)->currentIndex();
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
    if (ui_.list(kRollover)->currentIndex() > 0) {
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
    if (standard_.chosen() == kit::Standard::Current) {
        current_ = standard_.current() != nullptr;
        if (current_) standard_.keep();
    } else {
        standard_.keep();
    }
    if (!current_) {
        keptKey_.clear();
        unpublished_.clear();
        for (int i : {bank::kRate, bank::kRolloverRate})
            ui_.value(i)->setToolTip(tallora::FromUtf8(ui_.fields().row(i).tooltip));
    }
    refreshRates();
    applyLocks();
}

QStringList BankPage::Bank_FigureHelp() {
    QStringList lines;
    for (const std::string& line : bank::FigureHelpLines(standard_.current()))
        lines << tallora::FromUtf8(line);
    return lines;
}

void BankPage::Bank_KeepRate(int index) {
    if (!current_ || keptKey_[index].empty()) return;
    if (mode_ == RateMode::Automatic && !unpublished_[index]) return;
    standard_.setValue(QStringLiteral("2026/manualRates/") + tallora::FromUtf8(keptKey_[index]),
                       ui_.value(index)->text());
}

void BankPage::Bank_WorkOut() {
    if (const tallora::figures::FigureSet* set = current()) {
        const double share = *set->find("flexible.factor")->value / 100;
        ui_.fields().Show(bank::WorkOutCurrent(ReadInputs(ui_), share));
        return;
    }
    ui_.fields().Show(bank::WorkOut(ReadInputs(ui_)));
}

void BankPage::Bank_Reset() {
    ui_.list(kTypes)->setCurrentIndex(bank::kCurrent);  // runs Bank_ArrangePage
    ui_.fields().ResetInputs();
    if (current()) writeRate(bank::kRate, bank::kCurrent, bank::RateFigure(bank::kCurrent, {}));
}

void BankPage::Bank_Zero() { ui_.fields().ZeroResults(); }
