#include "life_page.h"

#include "common/qt/changed_line.h"
#include "common/qt/clock.h"
#include "common/qt/look.h"
#include "common/qt/text.h"
#include "life_calc.h"
#include "pages/kit/keys.h"

namespace look = tallora::look;
namespace life = tallora::life;

namespace {

constexpr int kSubPages = 5;
constexpr int kDataPage = 4;  // sex, birth date and the result
constexpr int kQuestionsPerPage = 10;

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

// A question box answers a click anywhere on its line, not only on its text,
// since it spans the sub-page's width.
class LineCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

LifePage::LifePage(QWidget* container, QTimer* timerLife)
    : QObject(container), container_(container), Timer_Life(timerLife) {
    // One tick per second of the clock, so the countdown goes down second by second.
    Timer_Life->setTimerType(Qt::PreciseTimer);

    Label_Life_Tips.add(0, look::PageHeading(container_, QStringLiteral("计算公式 - 寿命计算")));
    QLabel* prompt = Label_Life_Tips.add(
        1,
        look::Caption(container_, QStringLiteral("如您觉得是就请在前面打勾："), Qt::black, 12, 38, 400, 20));
    look::MakeBold(prompt);

    for (int p = 0; p < kSubPages; ++p) {
        QWidget* page = Picture_Life_Page.add(p, new QWidget(container_));
        page->setGeometry(10, 62, 533, 340);
        page->setVisible(p == 0);
    }
    buildQuestionPages();
    buildDataPage();

    Command_Life_LastPage = look::Button(container_, QStringLiteral("上一页"), {}, 365, 412, 80, 26);
    Command_Life_LastPage->setObjectName(QStringLiteral("Command_Life_LastPage"));
    Command_Life_LastPage->setEnabled(false);
    Command_Life_NextPage = look::Button(container_, QStringLiteral("下一页"), {}, 455, 412, 80, 26);
    Command_Life_NextPage->setObjectName(QStringLiteral("Command_Life_NextPage"));
    // Enter goes forward (下一页, then 完成); see setMode.
    tallora::kit::SetDefaultButton(container_, Command_Life_NextPage);

    Label_Bearing_Tips.add(
        4, look::Caption(container_, QStringLiteral("说明：此页应用仅供参考"), look::kGrey, 12, 455));
}

void LifePage::buildQuestionPages() {
    for (int i = 0; i < life::kQuestionCount; ++i) {
        const QString text = QString::fromUtf8(life::kQuestions[i].text.data(),
                                               static_cast<qsizetype>(life::kQuestions[i].text.size()));
        auto* box =
            Check_Life_Questions.add(i, new LineCheckBox(text, Picture_Life_Page(i / kQuestionsPerPage)));
        box->setGeometry(4, 4 + 33 * (i % kQuestionsPerPage), 525, 28);
        box->setAccessibleName(text);
    }
}

void LifePage::buildDataPage() {
    QWidget* page = Picture_Life_Page(kDataPage);
    Label_Life_Tips.add(2, look::Caption(page, QStringLiteral("你的性别："), look::kBlue, 10, 14));
    const char* sexes[] = {"男性", "女性"};
    for (int i = 0; i < 2; ++i) {
        auto* option = Option_Life_性别选择.add(i, new QRadioButton(QString::fromUtf8(sexes[i]), page));
        option->setGeometry(90 + 80 * i, 10, 70, 24);
        option->setAccessibleName(option->text());
    }
    Option_Life_性别选择(0)->setChecked(true);

    Label_Life_Tips.add(3, look::Caption(page, QStringLiteral("出生年月："), look::kBlue, 10, 54));
    Combo_Life_出生年月_年 = new QComboBox(page);
    Combo_Life_出生年月_年->setObjectName(QStringLiteral("Combo_Life_出生年月_年"));
    Combo_Life_出生年月_年->setAccessibleName(QStringLiteral("出生年月"));
    Combo_Life_出生年月_年->setGeometry(90, 50, 80, 24);
    Label_Life_Tips.add(4, look::Caption(page, QStringLiteral("年"), look::kBlue, 176, 54));
    Combo_Life_出生年月_月 = new QComboBox(page);
    Combo_Life_出生年月_月->setObjectName(QStringLiteral("Combo_Life_出生年月_月"));
    Combo_Life_出生年月_月->setAccessibleName(QStringLiteral("月"));
    Combo_Life_出生年月_月->setGeometry(196, 50, 60, 24);
    Label_Life_Tips.add(5, look::Caption(page, QStringLiteral("月"), look::kBlue, 262, 54));

    QLabel* heading =
        Label_Life_Tips.add(8, look::Caption(page, QStringLiteral("测试结果："), Qt::black, 10, 110));
    look::BoldCaption(heading);
    QLabel* date = Label_Life_Tips.add(
        life::kDateLine,
        look::Caption(page, QStringLiteral("您将于公元XXXX年XX月XX日去世"), kDateColor, 0, 150, 533, 30));
    QLabel* remaining = Label_Life_Tips.add(
        life::kRemainingLine, look::Caption(page, QStringLiteral("您距离死亡还有：XX年XX月XX日XX时XX分XX秒"),
                                            kRemainingColor, 4, 195, 525, 30));
    for (QLabel* l : {date, remaining}) {
        look::MakeBold(l, 12);
        l->setAlignment(Qt::AlignCenter);
        // Fixed: a new text each second asks the page for no new layout.
        l->setFixedSize(l->size());
    }
    for (int i : {6, 7, 8}) Label_Life_Tips(i)->hide();
}

void LifePage::Life_Init() {
    Combo_Life_出生年月_年->clear();
    for (int y = life::kFirstBirthYear; y <= life::kLastBirthYear; ++y)
        Combo_Life_出生年月_年->addItem(QString::number(y));
    Combo_Life_出生年月_月->clear();
    for (int m = 1; m <= 12; ++m) Combo_Life_出生年月_月->addItem(QString::number(m));
    Combo_Life_出生年月_年->setCurrentIndex(
        Combo_Life_出生年月_年->findText(QString::number(life::kStartBirthYear)));
    Combo_Life_出生年月_月->setCurrentIndex(
        Combo_Life_出生年月_月->findText(QString::number(life::kStartBirthMonth)));
}

int LifePage::visibleSubPage() const {
    for (int p = 0; p < kSubPages; ++p)
        if (!Picture_Life_Page(p)->isHidden()) return p;
    return 0;
}

void LifePage::setMode(Mode mode) {
    mode_ = mode;
    Command_Life_NextPage->setText(Caption(mode));
    Command_Life_NextPage->setAccessibleName(Caption(mode));
    // A stray Enter must not throw the result away: after 完成 the button
    // restarts, and only a press of the button itself does that.
    Command_Life_NextPage->setDefault(mode != Mode::Restart);
    Command_Life_NextPage->setAutoDefault(mode == Mode::Restart);  // Enter on the button itself
}

void LifePage::setPrompt() {
    Label_Life_Tips(1)->setText(mode_ == Mode::NextPage ? QStringLiteral("如您觉得是就请在前面打勾：")
                                                        : QStringLiteral("请选择您的性别和出生年月："));
}

void LifePage::setInputsEnabled(bool on) {
    Option_Life_性别选择(0)->setEnabled(on);
    Option_Life_性别选择(1)->setEnabled(on);
    Combo_Life_出生年月_年->setEnabled(on);
    Combo_Life_出生年月_月->setEnabled(on);
}

void LifePage::Life_NextPage() {
    switch (mode_) {
        case Mode::NextPage: {
            const int p = visibleSubPage();
            if (p >= kDataPage) break;
            Picture_Life_Page(p)->hide();
            Picture_Life_Page(p + 1)->show();
            if (p + 1 == kDataPage) setMode(Timer_Life->isActive() ? Mode::Restart : Mode::Finish);
            Command_Life_LastPage->setEnabled(true);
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
    Picture_Life_Page(p)->hide();
    Picture_Life_Page(p - 1)->show();
    if (p - 1 == 0) {
        Command_Life_LastPage->setEnabled(false);
        Command_Life_NextPage->setFocus();
    } else {
        Command_Life_LastPage->setEnabled(true);
    }
    setMode(Mode::NextPage);
    Command_Life_NextPage->setEnabled(true);
    setPrompt();
}

void LifePage::Life_Finish() {
    life::Answers ticked{};
    for (int i = 0; i < life::kQuestionCount; ++i) ticked[i] = Check_Life_Questions(i)->isChecked();
    const auto sex = Option_Life_性别选择(1)->isChecked() ? life::Sex::Female : life::Sex::Male;
    Life_Expectancy = life::Life_Score(sex, ticked);
    Timer_Life->start();
    setInputsEnabled(false);
    Life_ShowResult();
    for (int i : {6, 7, 8}) Label_Life_Tips(i)->show();
    setMode(Mode::Restart);
}

void LifePage::Life_Restart() {
    Timer_Life->stop();
    setInputsEnabled(true);
    for (int i : {6, 7, 8}) Label_Life_Tips(i)->hide();
    for (int i = 0; i < life::kQuestionCount; ++i) Check_Life_Questions(i)->setChecked(false);
    Combo_Life_出生年月_年->setCurrentIndex(
        Combo_Life_出生年月_年->findText(QString::number(life::kStartBirthYear)));
    Combo_Life_出生年月_月->setCurrentIndex(
        Combo_Life_出生年月_月->findText(QString::number(life::kStartBirthMonth)));
    Picture_Life_Page(0)->show();
    Picture_Life_Page(kDataPage)->hide();
    setMode(Mode::NextPage);
    Command_Life_LastPage->setEnabled(false);
}

void LifePage::Life_ShowResult() {
    const QDateTime now = tallora::Now();
    const QDate d = now.date();
    const QTime t = now.time();
    const life::ClockReading reading{{d.year(), d.month(), d.day()}, t.hour(), t.minute(), t.second()};
    const tallora::Outcome result =
        life::Life_Result(Combo_Life_出生年月_年->currentText().toInt(),
                          Combo_Life_出生年月_月->currentText().toInt(), Life_Expectancy, reading);
    // Each tick repaints only what changed: the date line changes once a
    // day, the remaining time once a second, mostly in its last digits.
    for (const tallora::FieldText& line : result.results)
        tallora::SetLineText(Label_Life_Tips(line.field), tallora::FromUtf8(line.text));
}
