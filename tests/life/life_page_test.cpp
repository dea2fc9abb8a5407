// The lifespan page driven through its real buttons, boxes and lists, with
// the clock set by the test and the page's own countdown timer.
#include "pages/life/life_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/qt/clock.h"
#include "keys.h"
#include "kit/page_fixture.h"

namespace {

const QString kQuestionsPrompt = QStringLiteral("如您觉得是就请在前面打勾：");
const QString kDataPrompt = QStringLiteral("请选择您的性别和出生年月：");

class LifePageTest : public tallora::testing::PageFixture<LifePage, MakeLifePage> {
  protected:
    void SetUp() override {
        SetClock(QDateTime(QDate(2010, 6, 15), QTime(10, 30, 15)));
        PageFixture::SetUp();
    }
    void TearDown() override { tallora::SetClock({}); }

    QTimer* const timer = page.Timer_Life;

    static void SetClock(const QDateTime& t) {
        tallora::SetClock([t] { return t; });
    }
    QPushButton* Command(const char* name) const { return find<QPushButton>(QString::fromUtf8(name)); }
    QCheckBox* Question(int i) const {
        return find<QCheckBox>(QStringLiteral("Check_Life_Questions(%1)").arg(i));
    }
    QWidget* SubPage(int p) const { return find<QWidget>(QStringLiteral("Picture_Life_Page(%1)").arg(p)); }
    QLabel* Tip(int i) const { return find<QLabel>(QStringLiteral("Label_Life_Tips(%1)").arg(i)); }
    QRadioButton* Sex(int i) const {
        return find<QRadioButton>(QStringLiteral("Option_Life_性别选择(%1)").arg(i));
    }
    QComboBox* Year() const { return find<QComboBox>(QStringLiteral("Combo_Life_出生年月_年")); }
    QComboBox* Month() const { return find<QComboBox>(QStringLiteral("Combo_Life_出生年月_月")); }
    void Next() { QTest::mouseClick(Command("Command_Life_NextPage"), Qt::LeftButton); }
    void Back() { QTest::mouseClick(Command("Command_Life_LastPage"), Qt::LeftButton); }
    void Tick(int question) { QTest::mouseClick(Question(question - 1), Qt::LeftButton); }
    int VisibleSubPage() const {
        int shown = -1;
        for (int p = 0; p < 5; ++p)
            if (SubPage(p)->isVisible()) {
                EXPECT_EQ(shown, -1) << "two sub-pages shown";
                shown = p;
            }
        return shown;
    }
    QString Caption() const { return Command("Command_Life_NextPage")->text(); }
    bool ResultShown() const { return Tip(6)->isVisible() && Tip(7)->isVisible() && Tip(8)->isVisible(); }
    bool InputsEnabled() const {
        return Sex(0)->isEnabled() && Sex(1)->isEnabled() && Year()->isEnabled() && Month()->isEnabled();
    }
    void GoToDataPage() {
        while (VisibleSubPage() < 4) Next();
    }
};

TEST_F(LifePageTest, StartState) {
    EXPECT_EQ(VisibleSubPage(), 0);
    EXPECT_EQ(Caption(), QStringLiteral("下一页"));
    EXPECT_FALSE(Command("Command_Life_LastPage")->isEnabled());
    EXPECT_EQ(Tip(1)->text(), kQuestionsPrompt);
    EXPECT_FALSE(Tip(6)->isVisibleTo(container));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Year()->count(), 110);
    EXPECT_EQ(Year()->itemText(0), QStringLiteral("1900"));
    EXPECT_EQ(Year()->itemText(109), QStringLiteral("2009"));
    EXPECT_EQ(Year()->currentIndex(), 60);
    EXPECT_EQ(Year()->currentText(), QStringLiteral("1960"));
    EXPECT_EQ(Month()->count(), 12);
    EXPECT_EQ(Month()->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(Sex(0)->isChecked());
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(Question(i)->isChecked()) << i;
        EXPECT_EQ(Question(i)->parentWidget(), SubPage(i / 10)) << i;
        EXPECT_FALSE(Question(i)->accessibleName().isEmpty()) << i;
    }
    EXPECT_EQ(Question(30)->text(), QStringLiteral("31.你心脏的收缩压高于230？"));
    EXPECT_EQ(Year()->accessibleName(), QStringLiteral("出生年月"));
    EXPECT_EQ(Sex(1)->accessibleName(), QStringLiteral("女性"));
}

TEST_F(LifePageTest, PagesForwardToTheDataPageAndShowsFinish) {
    for (int p = 1; p <= 3; ++p) {
        Next();
        EXPECT_EQ(VisibleSubPage(), p);
        EXPECT_EQ(Caption(), QStringLiteral("下一页"));
        EXPECT_TRUE(Command("Command_Life_LastPage")->isEnabled());
        EXPECT_EQ(Tip(1)->text(), kQuestionsPrompt);
    }
    Next();
    EXPECT_EQ(VisibleSubPage(), 4);
    EXPECT_EQ(Caption(), QStringLiteral("完成"));
    EXPECT_EQ(Tip(1)->text(), kDataPrompt);
    EXPECT_FALSE(ResultShown());
    EXPECT_FALSE(timer->isActive());
}

TEST_F(LifePageTest, BackFromSubPage1DisablesItselfAndFocusesNext) {
    Next();
    Command("Command_Life_LastPage")->setFocus();
    Back();
    EXPECT_EQ(VisibleSubPage(), 0);
    EXPECT_FALSE(Command("Command_Life_LastPage")->isEnabled());
    EXPECT_TRUE(Command("Command_Life_NextPage")->hasFocus());
    EXPECT_EQ(Caption(), QStringLiteral("下一页"));
}

TEST_F(LifePageTest, BackAndForwardBeforeFinishShowsFinish) {
    GoToDataPage();
    Back();
    EXPECT_EQ(VisibleSubPage(), 3);
    EXPECT_EQ(Caption(), QStringLiteral("下一页"));
    EXPECT_EQ(Tip(1)->text(), kQuestionsPrompt);
    Next();
    EXPECT_EQ(Caption(), QStringLiteral("完成"));
}

TEST_F(LifePageTest, FinishShowsBothLinesLocksInputsAndStartsTheCountdown) {
    Tick(1);
    Tick(2);
    GoToDataPage();
    Next();  // 完成
    EXPECT_DOUBLE_EQ(page.Life_Expectancy, 80.25);
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(Tip(6)->text(), QStringLiteral("您将于公元2040年4月15日去世"));
    EXPECT_EQ(Tip(7)->text(), QStringLiteral("您距离死亡还有：29 年 10 月 0 日 13 时 29 分 45 秒"));
    EXPECT_EQ(Caption(), QStringLiteral("重新计算"));
    EXPECT_EQ(Tip(1)->text(), kDataPrompt);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(Sex(0)->isEnabled());
    EXPECT_FALSE(Sex(1)->isEnabled());
    EXPECT_FALSE(Year()->isEnabled());
    EXPECT_FALSE(Month()->isEnabled());

    // The timer's tick rewrites the line from the clock, one second later.
    SetClock(QDateTime(QDate(2010, 6, 15), QTime(10, 30, 16)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Tip(7)->text() == QStringLiteral("您距离死亡还有：29 年 10 月 0 日 13 时 29 分 44 秒");
        },
        10000));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

TEST_F(LifePageTest, ATickRepaintsOnlyTheRemainingTimeLine) {
    GoToDataPage();
    Next();  // 完成
    ASSERT_TRUE(ResultShown());
    QTest::qWait(50);  // the first paint of the result settles
    auto* date = new PaintCounter(Tip(6));
    auto* remaining = new PaintCounter(Tip(7));
    auto* heading = new PaintCounter(Tip(8));
    auto* next = new PaintCounter(Command("Command_Life_NextPage"));
    auto* year = new PaintCounter(Year());

    SetClock(QDateTime(QDate(2010, 6, 15), QTime(10, 30, 16)));
    page.Life_ShowResult();  // one tick
    EXPECT_TRUE(QTest::qWaitFor([&] { return remaining->count > 0; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(date->count, 0);
    EXPECT_EQ(heading->count, 0);
    EXPECT_EQ(next->count, 0);
    EXPECT_EQ(year->count, 0);

    // At midnight the date line changes too.
    SetClock(QDateTime(QDate(2010, 6, 16), QTime(0, 0, 0)));
    page.Life_ShowResult();
    EXPECT_TRUE(QTest::qWaitFor([&] { return date->count > 0; }, 5000));
    EXPECT_EQ(Tip(6)->text(), QStringLiteral("您将于公元2037年1月16日去世"));
}

TEST_F(LifePageTest, WomanBornDecember2009CarriesIntoMarch) {
    Tick(1);
    Tick(2);
    GoToDataPage();
    QTest::mouseClick(Sex(1), Qt::LeftButton);
    QTest::keyClick(Year(), Qt::Key_End);
    QTest::keyClick(Month(), Qt::Key_End);
    ASSERT_EQ(Year()->currentText(), QStringLiteral("2009"));
    ASSERT_EQ(Month()->currentText(), QStringLiteral("12"));
    Next();
    EXPECT_DOUBLE_EQ(page.Life_Expectancy, 80.25);
    EXPECT_EQ(Tip(6)->text(), QStringLiteral("您将于公元2090年3月15日去世"));
    EXPECT_EQ(Tip(7)->text(), QStringLiteral("您距离死亡还有：79 年 9 月 0 日 13 时 29 分 45 秒"));
}

TEST_F(LifePageTest, PagingDuringTheCountdownKeepsItAndShowsRestart) {
    GoToDataPage();
    Next();  // 完成: a man who ticked nothing, 77 years
    const QString dateLine = Tip(6)->text();
    EXPECT_EQ(dateLine, QStringLiteral("您将于公元2037年1月15日去世"));
    Back();
    EXPECT_EQ(VisibleSubPage(), 3);
    EXPECT_EQ(Caption(), QStringLiteral("下一页"));
    EXPECT_EQ(Tip(1)->text(), kQuestionsPrompt);
    EXPECT_TRUE(timer->isActive());
    Tick(31);  // ticks changed meanwhile do not alter the running result
    Next();
    EXPECT_EQ(VisibleSubPage(), 4);
    EXPECT_EQ(Caption(), QStringLiteral("重新计算"));
    EXPECT_EQ(Tip(1)->text(), kDataPrompt);
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(InputsEnabled());
    page.Life_ShowResult();
    EXPECT_EQ(Tip(6)->text(), dateLine);
}

TEST_F(LifePageTest, RestartReturnsToTheStartButKeepsTheSex) {
    Tick(5);
    Tick(40);
    GoToDataPage();
    QTest::mouseClick(Sex(1), Qt::LeftButton);
    QTest::keyClick(Year(), Qt::Key_End);
    QTest::keyClick(Month(), Qt::Key_End);
    Next();  // 完成
    ASSERT_TRUE(timer->isActive());
    Next();  // 重新计算
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(Tip(6)->isVisibleTo(container));
    EXPECT_FALSE(Tip(7)->isVisibleTo(container));
    EXPECT_FALSE(Tip(8)->isVisibleTo(container));
    EXPECT_TRUE(InputsEnabled());
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(Question(i)->isChecked()) << i;
    EXPECT_EQ(Year()->currentText(), QStringLiteral("1960"));
    EXPECT_EQ(Month()->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(Sex(1)->isChecked());
    EXPECT_EQ(VisibleSubPage(), 0);
    EXPECT_EQ(Caption(), QStringLiteral("下一页"));
    EXPECT_FALSE(Command("Command_Life_LastPage")->isEnabled());
    EXPECT_EQ(Tip(1)->text(), kQuestionsPrompt);
}

// Enter goes forward page by page and finishes; once the result shows, only
// a press of the button itself starts over.
TEST_F(LifePageTest, EnterGoesForwardAndFinishesButDoesNotStartOver) {
    Question(0)->setFocus(Qt::TabFocusReason);
    for (int p = 1; p <= 4; ++p) {
        tallora::testing::PressEnter();
        EXPECT_EQ(VisibleSubPage(), p);
    }
    Year()->setFocus(Qt::TabFocusReason);
    tallora::testing::PressEnter();
    EXPECT_TRUE(ResultShown());
    EXPECT_TRUE(timer->isActive());
    // An Enter that no control takes reaches the page.
    EXPECT_FALSE(Command("Command_Life_NextPage")->isDefault());
    QTest::keyClick(container, Qt::Key_Return);
    EXPECT_TRUE(ResultShown());
    EXPECT_TRUE(timer->isActive());
    // The button itself still starts over.
    Command("Command_Life_NextPage")->setFocus(Qt::TabFocusReason);
    tallora::testing::PressEnter();
    EXPECT_FALSE(ResultShown());
    EXPECT_TRUE(Command("Command_Life_NextPage")->isDefault());
}

}  // namespace
