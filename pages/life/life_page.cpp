#include "life_page.h"

#include "changed_line.h"
#include "common/qt/clock.h"
#include "common/qt/text.h"
#include "life_calc.h"

namespace look = tallora::look;
namespace life = tallora::life;
namespace kit = tallora::kit;
using kit::Kind;

namespace {

constexpr int kSubPages = 5;
constexpr int kDataPage = 4;  // sex, birth date and the result
constexpr int kQuestionsPerPage = 10;

constexpr const char* kTips = "Label_Life_Tips";
constexpr const char* kSubPage = "Picture_Life_Page";
constexpr const char* kQuestions = "Check_Life_Questions";
constexpr const char* kSexes = "Option_Life_性别选择";
constexpr const char* kBirthYear = "Combo_Life_出生年月_年";
constexpr const char* kBirthMonth = "Combo_Life_出生年月_月";
constexpr const char* kNext = "Command_Life_NextPage";
constexpr const char* kLast = "Command_Life_LastPage";
// The result: its heading and its two lines, shown while the countdown runs.
constexpr int kResultHeading = 8;
constexpr int kResultLabels[] = {life::kDateLine, life::kRemainingLine, kResultHeading};

const QColor kDateColor(0x06, 0x6C, 0xD2);
const QColor kRemainingColor(0xFF, 0x00, 0x00);

// The forward button's caption for each mode.
QString Caption(LifePage::Mode mode) {
    switch (mode) {
        case LifePage::Mode::NextPage:
            return QStringLiteral("下一页");
        case LifePage::Mode::Finish:
            return QStringLiteral("完成");
        case LifePage::Mode::Restart:
            return QStringLiteral("重新计算");
    }
    return {};
}

// A caption on the data page.
kit::Control DataCaption(int index, const char* text, int x, int y, QColor color = look::kBlue) {
    return {.kind = Kind::Caption,
            .name = kTips,
            .index = index,
            .text = text,
            .place = kit::At(x, y),
            .color = color,
            .in = {kSubPage, kDataPage}};
}

// A result line: bold, centred, of a fixed size.
kit::Control ResultLine(int index, const char* text, QRect place, QColor color) {
    return {.kind = Kind::Caption,
            .name = kTips,
            .index = index,
            .text = text,
            .place = place,
            .hidden = true,
            .color = color,
            .bold = true,
            .pointSize = 12,
            .align = Qt::AlignCenter,
            .fixedSize = true,
            .in = {kSubPage, kDataPage}};
}

std::vector<kit::Control> Controls() {
    std::vector<kit::Control> rows = {
        {.kind = Kind::Heading, .name = kTips, .index = 0, .text = "计算公式 - 寿命计算"},
        {.kind = Kind::Caption,
         .name = kTips,
         .index = 1,
         .text = "如您觉得是就请在前面打勾：",
         .place = QRect(12, 38, 400, 20),
         .color = Qt::black,
         .bold = true},
    };
    for (int p = 0; p < kSubPages; ++p)
        rows.push_back({.kind = Kind::SubPage,
                        .name = kSubPage,
                        .index = p,
                        .place = QRect(10, 62, 533, 340),
                        .hidden = p != 0});
    for (int i = 0; i < life::kQuestionCount; ++i)
        rows.push_back({.kind = Kind::Check,
                        .name = kQuestions,
                        .index = i,
                        .text = std::string(life::kQuestions[i].text),
                        .place = QRect(4, 4 + 33 * (i % kQuestionsPerPage), 525, 28),
                        .in = {kSubPage, i / kQuestionsPerPage}});
    const char* sexes[] = {"男性", "女性"};
    rows.push_back(DataCaption(2, "你的性别：", 10, 14));
    for (int i = 0; i < 2; ++i)
        rows.push_back({.kind = Kind::Option,
                        .name = kSexes,
                        .index = i,
                        .text = sexes[i],
                        .place = QRect(90 + 80 * i, 10, 70, 24),
                        .checked = i == 0,
                        .in = {kSubPage, kDataPage}});
    for (kit::Control r : {
             DataCaption(3, "出生年月：", 10, 54),
             kit::Control{.kind = Kind::List,
             .name = kBirthYear,
             .place = QRect(90, 50, 80, 24),
             .accessibleName = "出生年月",
             .in = {kSubPage, kDataPage}},
             DataCaption(4, "年", 176, 54),
             kit::Control{.kind = Kind::List,
             .name = kBirthMonth,
             .place = QRect(196, 50, 60, 24),
             .accessibleName = "月",
             .in = {kSubPage, kDataPage}},
             DataCaption(5, "月", 262, 54),
             kit::Control{.kind = Kind::Caption,
             .name = kTips,
             .index = kResultHeading,
             .text = "测试结果：",
             .place = kit::At(10, 110),
             .hidden = true,
             .color = Qt::black,
             .bold = true,
             .in = {kSubPage, kDataPage}},
             ResultLine(life::kDateLine, "您将于公元XXXX年XX月XX日去世", QRect(0, 150, 533, 30), kDateColor),
             ResultLine(life::kRemainingLine, "您距离死亡还有：XX年XX月XX日XX时XX分XX秒",
                        QRect(4, 195, 525, 30), kRemainingColor),
             // Enter goes forward (下一页, then 完成); see setMode.
             kit::Control{.kind = Kind::Button,
             .name = kLast,
             .text = "上一页",
             .place = QRect(365, 412, 80, 26),
             .disabled = true,
             .on = kit::Event::Click,
             .call = &LifePage::Life_LastPage},
             kit::Control{.kind = Kind::Button,
             .name = kNext,
             .text = "下一页",
             .place = QRect(455, 412, 80, 26),
             .isDefault = true,
             .on = kit::Event::Click,
             .call = &LifePage::Life_NextPage},
             kit::Control{.kind = Kind::Caption,
             .name = "Label_Bearing_Tips",
             .index = 4,
             .text = "说明：此页应用仅供参考",
             .place = kit::At(12, 455),
             .color = look::kGrey},
         })
        rows.push_back(std::move(r));
    return rows;
}

}  // namespace

LifePage::LifePage(QWidget* container)
    : QObject(container), Timer_Life(new QTimer(this)), ui_(this, container, {}, Controls()) {
    Timer_Life->setObjectName(QStringLiteral("Timer_Life"));
    Timer_Life->setInterval(1000);
    // One tick per second of the clock, so the countdown goes down second by second.
    Timer_Life->setTimerType(Qt::PreciseTimer);
    // The countdown: every tick rewrites the result, whichever tab is in front.
    connect(Timer_Life, &QTimer::timeout, this, &LifePage::Life_ShowResult);
}

tallora::OwnPage* MakeLifePage(const tallora::PageHost& host) { return new LifePage(host.container); }

void LifePage::Life_Init() {
    QComboBox* years = ui_.list(kBirthYear);
    years->clear();
    for (int y = life::kFirstBirthYear; y <= life::kLastBirthYear; ++y) years->addItem(QString::number(y));
    QComboBox* months = ui_.list(kBirthMonth);
    months->clear();
    for (int m = 1; m <= 12; ++m) months->addItem(QString::number(m));
    selectStartBirthDate();
}

void LifePage::selectStartBirthDate() {
    QComboBox* years = ui_.list(kBirthYear);
    years->setCurrentIndex(years->findText(QString::number(life::kStartBirthYear)));
    QComboBox* months = ui_.list(kBirthMonth);
    months->setCurrentIndex(months->findText(QString::number(life::kStartBirthMonth)));
}

int LifePage::visibleSubPage() const {
    for (int p = 0; p < kSubPages; ++p)
        if (!ui_.subPage(kSubPage, p)->isHidden()) return p;
    return 0;
}

void LifePage::setMode(Mode mode) {
    mode_ = mode;
    QPushButton* next = ui_.button(kNext);
    next->setText(Caption(mode));
    next->setAccessibleName(Caption(mode));
    // A stray Enter must not throw the result away: after 完成 the button
    // restarts, and only a press of the button itself does that.
    next->setDefault(mode != Mode::Restart);
    next->setAutoDefault(mode == Mode::Restart);  // Enter on the button itself
}

void LifePage::setPrompt() {
    ui_.label(kTips, 1)->setText(mode_ == Mode::NextPage ? QStringLiteral("如您觉得是就请在前面打勾：")
                                                         : QStringLiteral("请选择您的性别和出生年月："));
}

void LifePage::setInputsEnabled(bool on) {
    ui_.option(kSexes, 0)->setEnabled(on);
    ui_.option(kSexes, 1)->setEnabled(on);
    ui_.list(kBirthYear)->setEnabled(on);
    ui_.list(kBirthMonth)->setEnabled(on);
}

void LifePage::Life_NextPage() {
    switch (mode_) {
        case Mode::NextPage: {
            const int p = visibleSubPage();
            if (p >= kDataPage) break;
            ui_.subPage(kSubPage, p)->hide();
            ui_.subPage(kSubPage, p + 1)->show();
            if (p + 1 == kDataPage) setMode(Timer_Life->isActive() ? Mode::Restart : Mode::Finish);
            ui_.button(kLast)->setEnabled(true);
            break;
        }
        case Mode::Finish:
            Life_Finish();
            break;
        case Mode::Restart:
            Life_Restart();
            break;
    }
    setPrompt();
}

void LifePage::Life_LastPage() {
    const int p = visibleSubPage();
    if (p == 0) return;
    ui_.subPage(kSubPage, p)->hide();
    ui_.subPage(kSubPage, p - 1)->show();
    if (p - 1 == 0) {
        ui_.button(kLast)->setEnabled(false);
        ui_.button(kNext)->setFocus();
    } else {
        ui_.button(kLast)->setEnabled(true);
    }
    setMode(Mode::NextPage);
    ui_.button(kNext)->setEnabled(true);
    setPrompt();
}

void LifePage::Life_Finish() {
    life::Answers ticked{};
    for (int i = 0; i < life::kQuestionCount; ++i) ticked[i] = ui_.check(kQuestions, i)->isChecked();
    const auto sex = ui_.option(kSexes, 1)->isChecked() ? life::Sex::Female : life::Sex::Male;
    Life_Expectancy = life::Life_Score(sex, ticked);
    Timer_Life->start();
    setInputsEnabled(false);
    Life_ShowResult();
    for (int i : kResultLabels) ui_.label(kTips, i)->show();
    setMode(Mode::Restart);
}

void LifePage::Life_Restart() {
    Timer_Life->stop();
    setInputsEnabled(true);
    for (int i : kResultLabels) ui_.label(kTips, i)->hide();
    for (int i = 0; i < life::kQuestionCount; ++i) ui_.check(kQuestions, i)->setChecked(false);
    selectStartBirthDate();
    ui_.subPage(kSubPage, 0)->show();
    ui_.subPage(kSubPage, kDataPage)->hide();
    setMode(Mode::NextPage);
    ui_.button(kLast)->setEnabled(false);
}

void LifePage::Life_ShowResult() {
    const QDateTime now = tallora::Now();
    const QDate d = now.date();
    const QTime t = now.time();
    const life::ClockReading reading{{d.year(), d.month(), d.day()}, t.hour(), t.minute(), t.second()};
    const tallora::Outcome result =
        life::Life_Result(ui_.list(kBirthYear)->currentText().toInt(),
                          ui_.list(kBirthMonth)->currentText().toInt(), Life_Expectancy, reading);
    // Each tick repaints only what changed: the date line changes once a
    // day, the remaining time once a second, mostly in its last digits.
    for (const tallora::FieldText& line : result.results)
        tallora::SetLineText(ui_.label(kTips, line.field), tallora::FromUtf8(line.text));
}
