// The bank page driven through its real widgets and event bindings, with a
// fixed clock: list choices, typed keys and button clicks; then the texts,
// captions, visibility, recorded sounds and recorded messages.
#include "pages/bank/bank_page.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "common/qt/clock.h"
#include "keys.h"
#include "kit/page_fixture.h"

using tallora::testing::FocusName;
using tallora::testing::PressEnter;
using tallora::testing::TabWalk;

namespace {

// gtest builds a new fixture for each test, so each one starts with a freshly loaded page. The
// tests act on the page through the helpers below and then read the widgets, the page's own
// fields, sounds.played and messages.messages. The last two lists keep growing during a test, so a
// test clears them just before the step it wants to observe.
class BankPageTest : public tallora::testing::PageFixture<BankPage, MakeBankPage> {
  protected:
    // The clock is process-wide and outlives the fixture. It is put back here so that the fixed
    // day does not leak into the next test.
    ~BankPageTest() override { tallora::SetClock({}); }

    // Starts the page as the window does, on the given day.
    void load(QDate today = QDate(2010, 2, 6)) {
        // The clock has to be set before the page starts, because the page fills its date lists
        // from today while loading. The lambda copies the date: it is called long after load() has
        // returned and its parameter is gone.
        tallora::SetClock([today] { return QDateTime(today, QTime(9, 30)); });
        PageFixture::SetUp();
    }
    // Virtual so that a derived fixture can skip this default day and call load() with its own.
    void SetUp() override { load(); }

    // The indexes used throughout: 0 amount, 1 rate, 2 to 4 the term in years, months and days, 5
    // interest, 6 total, 7 monthly interest, 8 rollover rate.
    QLineEdit* field(int i) { return find<QLineEdit>(QStringLiteral("Text_Bank_Value(%1)").arg(i)); }
    // The indexes the tests rely on: 4 captions the date or term row, 5 the end date, 13 and 14
    // belong to the monthly field, 16 to 18 to the rollover row, and 19 to 21 are the units of the
    // term fields.
    QLabel* tip(int i) { return find<QLabel>(QStringLiteral("Label_Bank_Tips(%1)").arg(i)); }
    QComboBox* list(const char* name) { return find<QComboBox>(QString::fromUtf8(name)); }
    QComboBox* types() { return list("Combo_Bank_存款种类"); }
    QComboBox* terms() { return list("Combo_Bank_期限种类"); }
    QComboBox* rollover() { return list("Combo_Bank_约定转存"); }
    void click(const char* name) {
        QTest::mouseClick(find<QAbstractButton>(QString::fromUtf8(name)), Qt::LeftButton);
    }

    // Tabs into field i (selecting its text) and types over it; "" is typed as Backspace.
    void type(int i, const QString& text) {
        // A line edit selects its whole text only when it gains the focus by Tab, so field i must
        // not hold the focus beforehand. Going through field 0 ensures that, and field 0 itself
        // needs the extra detour through field 1. The detour also takes the focus away from
        // whatever field was typed in before, so that field's focus-out handling runs here too.
        field(0)->setFocus(Qt::TabFocusReason);
        if (i == 0) field(1)->setFocus(Qt::TabFocusReason);
        field(i)->setFocus(Qt::TabFocusReason);
        // keyClicks with an empty string would send no key and leave the old text. Backspace
        // deletes the selection, so it does what a user does to empty a field.
        if (text.isEmpty())
            QTest::keyClick(field(i), Qt::Key_Backspace);
        else
            QTest::keyClicks(field(i), text);
    }
    // Moves the focus on, so the field loses it.
    void leave() { find<QPushButton>(QStringLiteral("Command_Bank_Zero"))->setFocus(Qt::TabFocusReason); }

    // One choice by the user: open the list, move to the entry and press Enter.
    void pick(QComboBox* box, int index) {
        // Going through the popup matters: Qt reports a choice made there as activated even when
        // the entry was already the current one, while setCurrentIndex() with the same index does
        // nothing. Tests that choose the same month again depend on this.
        box->setFocus(Qt::TabFocusReason);
        box->showPopup();
        QAbstractItemView* view = box->view();
        // The popup must be on screen before it can take the key. A failed ASSERT leaves only this
        // helper, not the test that called it, so later failures in the same test may just follow
        // from this one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(box->currentIndex(), index);
        EXPECT_FALSE(view->isVisible());
    }
    void pickText(QComboBox* box, const QString& text) {
        // findText gives -1 for an entry that is not in the list. The check stops such a typo or
        // missing entry before it reaches pick() as an invalid index.
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        pick(box, i);
    }
    QStringList entries(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // isHidden() reports whether the widget itself was hidden, whatever the state of its parents.
    // isVisible() would also depend on the window being on screen.
    bool shown(QWidget* w) { return !w->isHidden(); }
};

TEST_F(BankPageTest, LoadsArrangedForCurrentWithTodayInBothTrios) {
    EXPECT_EQ(types()->currentText(), QStringLiteral("活期"));
    for (const char* trio : {"起存日期", "结束日期"}) {
        SCOPED_TRACE(trio);
        const QString base = QStringLiteral("Combo_Bank_%1_").arg(QString::fromUtf8(trio));
        QComboBox* y = find<QComboBox>(base + QStringLiteral("年"));
        QComboBox* m = find<QComboBox>(base + QStringLiteral("月"));
        QComboBox* d = find<QComboBox>(base + QStringLiteral("日"));
        // The year list holds this year and the one before, newest first.
        EXPECT_EQ(entries(y), (QStringList{"2010", "2009"}));
        EXPECT_EQ(y->currentText(), QStringLiteral("2010"));
        EXPECT_EQ(m->count(), 12);
        EXPECT_EQ(m->currentText(), QStringLiteral("2"));  // no leading zero
        // The days follow the chosen month at once: February 2010 has 28.
        EXPECT_EQ(d->count(), 28);
        EXPECT_EQ(d->currentText(), QStringLiteral("6"));
        EXPECT_FALSE(y->isEditable());
    }
    // The stored parts keep their leading zeros, unlike the list entries: "02" here, "2" in the
    // month list.
    EXPECT_EQ(page.Bank_TodayParts, (QStringList{"2010", "02", "06"}));
    // Loading counts as the first selection of today's day. Two month choices after it still
    // select that day again, as the day list tests below show.
    EXPECT_EQ(page.Bank_DaySelectCount, 1);
    EXPECT_EQ(rollover()->currentText(), QStringLiteral("不转存"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("0.36"));
    // The rollover rate starts at the 活期 rate although no rollover is chosen and its row is
    // hidden.
    EXPECT_EQ(field(8)->text(), QStringLiteral("0.36"));
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option_Bank_利率自动修改"))->isChecked());
    EXPECT_TRUE(field(1)->isReadOnly());
    for (int i : {0, 2, 3, 4, 5, 6, 7}) EXPECT_EQ(field(i)->text(), QStringLiteral("0")) << i;
    // Filling the lists and fields at start must not pass for user input, which would speak or
    // raise messages.
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(BankPageTest, EveryControlHasItsAccessibleName) {
    const std::vector<std::pair<const char*, const char*>> names = {
        {"Combo_Bank_存款种类", "存款种类"},
        {"Text_Bank_Value(0)", "存款金额"},
        {"Combo_Bank_起存日期_年", "年"},
        {"Combo_Bank_起存日期_月", "月"},
        {"Combo_Bank_结束日期_日", "日"},
        {"Text_Bank_Value(2)", "年"},
        {"Text_Bank_Value(4)", "日"},
        {"Combo_Bank_期限种类", "期限种类"},
        {"Option_Bank_利率自动修改", "自动"},
        {"Option_Bank_利率手动修改", "手动"},
        {"Text_Bank_Value(1)", "存款利率(年利率)"},
        {"Combo_Bank_约定转存", "转存期限种类"},
        {"Text_Bank_Value(8)", "约转利率(年利率)"},
        {"Command_Bank_WorkOut", "计算"},
        {"Command_Bank_Reset", "重置↑"},
        {"Command_Bank_Zero", "归零↓"},
        {"Text_Bank_Value(5)", "累计利息"},
        {"Text_Bank_Value(6)", "本息合计"},
        {"Text_Bank_Value(7)", "每月利息"}};
    for (const auto& [object, name] : names)
        EXPECT_EQ(find<QWidget>(QString::fromUtf8(object))->accessibleName(), QString::fromUtf8(name))
            << object;
    EXPECT_EQ(field(0)->toolTip(), QStringLiteral("存款金额"));
    // The tooltip is a text of its own: field 5 is announced as 累计利息 but its tooltip reads 存款利息.
    EXPECT_EQ(field(5)->toolTip(), QStringLiteral("存款利息"));
}

// The page after the user chooses each deposit type with the keyboard.
TEST_F(BankPageTest, ArrangesThePageForEachType) {
    struct Row {
        const char* caption;
        // Each flag stands for a group of widgets that is shown or hidden together. Of dates,
        // fields and list exactly one is true in each row, since all three take the same place on
        // the page. monthly is true only for 存本取息 and rollover only for 整存整取.
        bool dates, fields, list, monthly, rollover;
        const char* rate;  // rate after the choice
        // Compared only when list is true. For the first two types the term list is hidden and its
        // entries do not matter.
        QStringList terms;
    };
    // Walking down the list, so 定活两便 keeps the rate of 活期.
    const std::vector<Row> rows = {
        {"起存日期：", true, false, false, false, false, "0.36", {}},
        {"存款期限：", false, true, false, false, false, "0.36", {}},
        {"期限种类：", false, false, true, true, false, "1.71", {"一年", "三年", "五年"}},
        {"期限种类：",
         false,
         false,
         true,
         false,
         true,
         "1.98",
         {"半年", "三个月", "一年", "二年", "三年", "五年"}},
        {"期限种类：", false, false, true, false, false, "1.71", {"一年", "三年", "五年"}},
        {"期限种类：", false, false, true, false, false, "0.81", {"一天", "七天"}},
    };
    field(1)->setFocus();
    types()->setFocus(Qt::TabFocusReason);
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        // Down on the closed list steps to the next entry, so row p is tested as the change from
        // row p - 1 and not from a fresh page. Row 0 is the state after loading. Reordering the
        // rows would change the rate expected for 定活两便.
        if (p > 0) QTest::keyClick(types(), Qt::Key_Down);
        ASSERT_EQ(types()->currentIndex(), p);
        const Row& r = rows[p];
        EXPECT_EQ(tip(4)->text(), QString::fromUtf8(r.caption));
        for (const char* n : {"Combo_Bank_起存日期_年", "Combo_Bank_起存日期_月", "Combo_Bank_起存日期_日",
                              "Combo_Bank_结束日期_年", "Combo_Bank_结束日期_月", "Combo_Bank_结束日期_日"})
            EXPECT_EQ(shown(list(n)), r.dates) << n;
        EXPECT_EQ(shown(tip(5)), r.dates);
        for (int i : {2, 3, 4}) EXPECT_EQ(shown(field(i)), r.fields) << i;
        EXPECT_EQ(shown(terms()), r.list);
        for (QWidget* w : {(QWidget*)tip(13), (QWidget*)tip(14), (QWidget*)field(7)})
            EXPECT_EQ(shown(w), r.monthly);
        for (QWidget* w : {(QWidget*)tip(16), (QWidget*)rollover(), (QWidget*)tip(17), (QWidget*)field(8),
                           (QWidget*)tip(18)})
            EXPECT_EQ(shown(w), r.rollover);
        EXPECT_EQ(field(1)->text(), QString::fromUtf8(r.rate));
        if (r.list) {
            EXPECT_EQ(entries(terms()), r.terms);
            // A new type starts at its first term, and the rate in the row is the rate of that
            // term: 1.98 for 整存整取 is that of 半年, 0.81 for 通知存款 that of 一天.
            EXPECT_EQ(terms()->currentIndex(), 0);
        }
    }
    // The walk changed no other input.
    EXPECT_EQ(field(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(rollover()->currentText(), QStringLiteral("不转存"));
    EXPECT_EQ(tip(5)->text(), QStringLiteral("结束日期："));
}

TEST_F(BankPageTest, TypedTermSetsTheRateWhenAFieldLosesTheFocus) {
    // Gives the rate field a value other than 0.36, so that the next check can tell a kept rate
    // from one that was set again.
    types()->setCurrentIndex(3);  // 整存整取 with 半年
    EXPECT_EQ(field(1)->text(), QStringLiteral("1.98"));
    pick(types(), 1);  // 定活两便
    EXPECT_EQ(field(1)->text(), QStringLiteral("1.98"));

    struct Row {
        const char *y, *m, *d, *rate;
    };
    // The rate comes from the band the whole term falls into: below three months 0.36, from three
    // months 1.71, from six months 1.98, from one year 2.25. 0/2/29 is the last step below the
    // first limit and 0/3/0 is the limit itself. Empty fields count as no term and give 0.36.
    const std::vector<Row> rows = {{"0", "3", "0", "1.71"},
                                   {"0", "2", "29", "0.36"},
                                   {"1", "0", "0", "2.25"},
                                   {"0", "6", "0", "1.98"},
                                   {"", "", "", "0.36"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.y) + "/" + r.m + "/" + r.d);
        type(2, QString::fromUtf8(r.y));
        type(3, QString::fromUtf8(r.m));
        type(4, QString::fromUtf8(r.d));
        // type() already moves the focus between the fields, so the rate is also worked out for
        // half-entered terms such as 0/2/0 on the way to 0/2/29. Only after the last field has
        // been left does it belong to the full row.
        leave();
        EXPECT_EQ(field(1)->text(), QString::fromUtf8(r.rate));
    }
}

TEST_F(BankPageTest, TermFieldsHoldTwoCharacters) {
    pick(types(), 1);
    type(3, QStringLiteral("123"));
    // The third key is dropped, not the first: the limit cuts at the end of the text.
    EXPECT_EQ(field(3)->text(), QStringLiteral("12"));
}

TEST_F(BankPageTest, RateModes) {
    QRadioButton* manual = find<QRadioButton>(QStringLiteral("Option_Bank_利率手动修改"));
    QRadioButton* automatic = find<QRadioButton>(QStringLiteral("Option_Bank_利率自动修改"));
    types()->setCurrentIndex(3);
    auto textColour = [](QLineEdit* e) { return e->palette().color(QPalette::Text); };
    for (int i : {1, 8}) {
        EXPECT_TRUE(field(i)->isReadOnly());
        EXPECT_EQ(textColour(field(i)), QColor(128, 128, 128));
    }
    // The keys do reach the field here. The read-only state must refuse them, leaving the rate of
    // 半年.
    type(1, QStringLiteral("5"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("1.98"));  // locked

    // One click must change both rate fields together, the hidden or shown 8 as well as 1, in
    // editability and in colour.
    QTest::mouseClick(manual, Qt::LeftButton);
    ASSERT_TRUE(manual->isChecked());
    EXPECT_FALSE(automatic->isChecked());
    for (int i : {1, 8}) {
        EXPECT_FALSE(field(i)->isReadOnly());
        EXPECT_EQ(textColour(field(i)), QColor(Qt::black));
    }
    type(1, QStringLiteral("4.5"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("4.5"));
    // Another term still writes its rate over the typed one.
    pick(terms(), 2);
    // Entry 2 is 一年, so 2.25 replaces the typed 4.5. Manual mode unlocks the field but does not
    // protect its content under this standard.
    EXPECT_EQ(field(1)->text(), QStringLiteral("2.25"));

    QTest::mouseClick(automatic, Qt::LeftButton);
    for (int i : {1, 8}) {
        EXPECT_TRUE(field(i)->isReadOnly());
        EXPECT_EQ(textColour(field(i)), QColor(128, 128, 128));
    }
}

TEST_F(BankPageTest, RolloverRates) {
    types()->setCurrentIndex(3);
    pickText(rollover(), QStringLiteral("一年"));
    EXPECT_EQ(field(8)->text(), QStringLiteral("2.25"));
    pickText(rollover(), QStringLiteral("五年"));
    EXPECT_EQ(field(8)->text(), QStringLiteral("3.60"));
    // Choosing no rollover writes no rate, so the field keeps the 3.60 of 五年. The page therefore
    // cannot tell from field 8 whether a rollover is wanted.
    pickText(rollover(), QStringLiteral("不转存"));
    EXPECT_EQ(field(8)->text(), QStringLiteral("3.60"));
}

TEST_F(BankPageTest, MonthlyRowOnlyFor存本取息AndItsValueStays) {
    pick(types(), 2);
    EXPECT_TRUE(shown(field(7)));
    type(0, QStringLiteral("10000"));
    pick(terms(), 1);  // 三年 1.98
    click("Command_Bank_WorkOut");
    // One year's interest spread over twelve months: 10000 × 1.98% = 198, and 198 / 12 = 16.50.
    EXPECT_EQ(field(7)->text(), QStringLiteral("16.50"));
    pick(types(), 4);
    EXPECT_FALSE(shown(field(7)));
    click("Command_Bank_WorkOut");  // 零存整取 leaves the monthly field alone
    // Changing the type put the term back to 一年 at 1.71, so the result is 10000 × 1.71% = 171.00.
    EXPECT_EQ(field(5)->text(), QStringLiteral("171.00"));
    EXPECT_EQ(field(7)->text(), QStringLiteral("16.50"));
}

TEST_F(BankPageTest, ResetArrangesForCurrentAndKeepsTheRest) {
    types()->setCurrentIndex(1);
    // The months are typed while 定活两便 is chosen, because only then is the field shown and able to
    // take the focus. The next line hides it again with its value kept.
    type(3, QStringLiteral("6"));
    types()->setCurrentIndex(3);
    type(0, QStringLiteral("500"));
    // setText goes past the key handling, so the result field can be filled although a user could
    // not type in it.
    field(5)->setText(QStringLiteral("12.00"));
    pickText(rollover(), QStringLiteral("一年"));
    sounds.played.clear();
    click("Command_Bank_Reset");
    EXPECT_EQ(types()->currentText(), QStringLiteral("活期"));
    EXPECT_EQ(tip(4)->text(), QStringLiteral("起存日期："));
    EXPECT_FALSE(shown(rollover()));
    EXPECT_TRUE(shown(list("Combo_Bank_起存日期_年")));
    EXPECT_EQ(field(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("0.36"));
    // From here on, the values a reset must not touch: the hidden term, the old result, the
    // rollover choice and its rate. Only the type, the amount and the rate go back.
    EXPECT_EQ(field(3)->text(), QStringLiteral("6"));
    EXPECT_EQ(field(5)->text(), QStringLiteral("12.00"));
    EXPECT_EQ(rollover()->currentText(), QStringLiteral("一年"));
    EXPECT_EQ(field(8)->text(), QStringLiteral("2.25"));
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(BankPageTest, ZeroClearsTheThreeResultsAndSpeaks) {
    for (int i : {5, 6, 7}) field(i)->setText(QStringLiteral("9.99"));
    // An input is given a value as well, to show that clearing stops at the three result fields.
    type(0, QStringLiteral("5"));
    sounds.played.clear();
    click("Command_Bank_Zero");
    for (int i : {5, 6, 7}) EXPECT_EQ(field(i)->text(), QStringLiteral("0")) << i;
    EXPECT_EQ(field(0)->text(), QStringLiteral("5"));
    EXPECT_EQ(sounds.names(), QStringList{"归零.wav"});
}

TEST_F(BankPageTest, KeysOnInputFieldsAreFilteredAndSpoken) {
    type(0, QStringLiteral("12.5"));
    EXPECT_EQ(field(0)->text(), QStringLiteral("12.5"));
    // One sound for each accepted key, in the order typed. The point has its own sound.
    EXPECT_EQ(sounds.names(), (QStringList{"1.wav", "2.wav", "点.wav", "5.wav"}));
    sounds.played.clear();
    // These keys are appended to "12.5": the second point, the letter and the minus are all
    // refused, and a refused key is silent.
    QTest::keyClicks(field(0), QStringLiteral(".a-"));
    EXPECT_EQ(field(0)->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(sounds.played.isEmpty());
    // Over the selected "12.5" a point is still refused: the text holds one.
    type(0, QStringLiteral("."));
    EXPECT_EQ(field(0)->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(sounds.played.isEmpty());
    // Backspace empties the field and speaks. With no point left in the text, a point alone is
    // then accepted, even with no digit before it.
    type(0, QString());
    QTest::keyClicks(field(0), QStringLiteral("."));
    EXPECT_EQ(field(0)->text(), QStringLiteral("."));
    EXPECT_EQ(sounds.names(), (QStringList{"退位.wav", "点.wav"}));

    // Delete speaks on the input fields (8 included), not on a result field.
    types()->setCurrentIndex(3);
    QTest::mouseClick(find<QRadioButton>(QStringLiteral("Option_Bank_利率手动修改")), Qt::LeftButton);
    for (int i : {0, 1, 8, 5}) {
        SCOPED_TRACE(i);
        sounds.played.clear();
        field(i)->setFocus();
        // Delete removes what follows the cursor, so the cursor goes to the start. This also drops
        // any selection.
        field(i)->setCursorPosition(0);
        QTest::keyClick(field(i), Qt::Key_Delete);
        EXPECT_EQ(sounds.names(), i == 5 ? QStringList{} : QStringList{"清除.wav"});
    }
    // A result field takes no filter and no sound (it is locked anyway).
    sounds.played.clear();
    QTest::keyClicks(field(6), QStringLiteral("7a"));
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(field(6)->text(), QStringLiteral("0"));
}

TEST_F(BankPageTest, ComputesTheWorkedExamplesThroughThePage) {
    // 活期 from 2009-12-15 to 2010-03-15: months first (the first two month
    // choices select today's day again in both trios), then the days.
    type(0, QStringLiteral("10000"));
    pickText(list("Combo_Bank_起存日期_年"), QStringLiteral("2009"));
    pickText(list("Combo_Bank_起存日期_月"), QStringLiteral("12"));
    // Choosing a month refills the days and, for the first two choices, selects the 6th again in
    // both trios. Both months are therefore chosen before any day, or the 15th would be lost.
    pickText(list("Combo_Bank_结束日期_月"), QStringLiteral("3"));
    pickText(list("Combo_Bank_起存日期_日"), QStringLiteral("15"));
    pickText(list("Combo_Bank_结束日期_日"), QStringLiteral("15"));
    click("Command_Bank_WorkOut");
    // 15 December to 15 March is 31 + 31 + 28 = 90 days. 10000 × 0.36% × 90 / 365 = 8.876…,
    // rounded to 8.88.
    EXPECT_EQ(field(5)->text(), QStringLiteral("8.88"));
    EXPECT_EQ(field(6)->text(), QStringLiteral("10008.88"));

    // 定活两便, 6 months, pressing 计算 straight from the term field.
    pick(types(), 1);
    type(2, QStringLiteral("0"));
    type(4, QStringLiteral("0"));
    type(3, QStringLiteral("6"));
    // The click moves the focus from the months field to the button first, so the rate becomes
    // 1.98 before the computation reads it.
    click("Command_Bank_WorkOut");
    EXPECT_EQ(field(1)->text(), QStringLiteral("1.98"));
    // Half a year at 1.98% would earn 99.00, and this type pays 60% of it: 59.40.
    EXPECT_EQ(field(5)->text(), QStringLiteral("59.40"));
    // The total drops a trailing zero, while the interest always shows two places here: 10059.4
    // beside 59.40.
    EXPECT_EQ(field(6)->text(), QStringLiteral("10059.4"));

    // 整存整取 一年 with a one-year rollover.
    pick(types(), 3);
    pickText(terms(), QStringLiteral("一年"));
    pickText(rollover(), QStringLiteral("一年"));
    click("Command_Bank_WorkOut");
    // The second year earns interest on the first: 10000 × 1.0225 × 1.0225 = 10455.0625, so the
    // interest is 455.06.
    EXPECT_EQ(field(5)->text(), QStringLiteral("455.06"));
    EXPECT_EQ(field(6)->text(), QStringLiteral("10455.06"));

    // 通知存款 七天, 100000.
    pick(types(), 5);
    pickText(terms(), QStringLiteral("七天"));
    type(0, QStringLiteral("100000"));
    click("Command_Bank_WorkOut");
    // Seven days at 1.35% in a year of 360 days: 100000 × 1.35% × 7 / 360 = 26.25. 活期 above
    // divides by 365 instead.
    EXPECT_EQ(field(5)->text(), QStringLiteral("26.25"));
    EXPECT_EQ(field(6)->text(), QStringLiteral("100026.25"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(BankPageTest, CheckMessagesChangeNothing) {
    // Values no computation here would produce, so that any write to the results shows up,
    // clearing them to 0 included.
    for (int i : {5, 6, 7}) field(i)->setText(QStringLiteral("1.00"));
    struct Row {
        const char* name;
        // Run on the same page as the rows before it, so each step starts from what they left
        // behind. The amount of 100 and the manual mode set in ZeroRate serve all later rows, and
        // the rows cannot be reordered or run alone.
        std::function<void()> arrange;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"EmptyAmount", [&] { type(0, QString()); }, "请填写“存款金额”！"},
        {"ZeroRate",
         [&] {
             type(0, QStringLiteral("100"));
             QTest::mouseClick(find<QRadioButton>(QStringLiteral("Option_Bank_利率手动修改")),
                               Qt::LeftButton);
             type(1, QStringLiteral("0"));
         },
         "请填写“存款利率”！"},
        {"CurrentSameDay", [&] { type(1, QStringLiteral("0.36")); }, "活期计算器仅计算一年以内的利息！"},
        // The third month choice refills the days without selecting one.
        {"CurrentStartDayMissing",
         [&] {
             // With today's day selected by the first two choices, one choice more is needed to
             // leave the day empty. The second and third choose the entry that is already current
             // and still count.
             for (int n = 0; n < 3; ++n) pickText(list("Combo_Bank_起存日期_月"), QStringLiteral("1"));
         },
         "“起存日期”未完整填写！"},
        {"CurrentEndDayMissing",
         [&] {
             // The start date has to be completed again first, since it is checked before the end
             // date and would otherwise give the message. The two selecting choices are used up,
             // so the new end month leaves its day empty.
             pickText(list("Combo_Bank_起存日期_月"), QStringLiteral("1"));
             pickText(list("Combo_Bank_起存日期_日"), QStringLiteral("1"));
             pickText(list("Combo_Bank_结束日期_月"), QStringLiteral("3"));
         },
         "“结束日期”未完整填写！"},
        {"FlexibleEmptyTerm",
         [&] {
             pick(types(), 1);
             for (int i : {2, 3, 4}) type(i, QString());
         },
         "“存款期限”未完整填写！"},
        {"FlexibleZeroTerm",
         [&] {
             for (int i : {2, 3, 4}) type(i, QStringLiteral("0"));
         },
         "“存款期限”数值不能等于零！"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.arrange();
        // Cleared after the arrangement, so that just the message of this click is compared. The
        // comparison with a one-element list also proves that the first failed check ends the
        // computation.
        messages.messages.clear();
        click("Command_Bank_WorkOut");
        EXPECT_EQ(messages.messages, QStringList{QString::fromUtf8(r.message)});
        for (int i : {5, 6, 7}) EXPECT_EQ(field(i)->text(), QStringLiteral("1.00")) << i;
    }
}

// ---- Day lists, with today fixed -------------------------------------------

// Tab reads the left column (type, term row, rate mode), then the right
// column (amount, end date, rate), the buttons and the results.
TEST_F(BankPageTest, TabFollowsTheReadingOrderOfTheArrangedPage) {
    auto f = [](int i) { return QStringLiteral("Text_Bank_Value(%1)").arg(i); };
    const QStringList current = {"Combo_Bank_存款种类",
                                 "Combo_Bank_起存日期_年",
                                 "Combo_Bank_起存日期_月",
                                 "Combo_Bank_起存日期_日",
                                 "Option_Bank_利率自动修改",  // the chosen one of the two options
                                 f(0),
                                 "Combo_Bank_结束日期_年",
                                 "Combo_Bank_结束日期_月",
                                 "Combo_Bank_结束日期_日",
                                 f(1),
                                 "Command_Bank_WorkOut",
                                 "Command_Bank_Reset",
                                 "Command_Bank_Zero",
                                 f(5),
                                 f(6)};
    // The walk starts on the type list and records where each Tab lands, so the type list comes
    // last. As many steps as names lead exactly once round, which proves that no hidden or extra
    // widget is in the chain.
    EXPECT_EQ(TabWalk(types(), current.size()), current.mid(1) + current.mid(0, 1));

    pick(types(), 1);  // 定活两便: the term fields where the dates were, no end date
    const QStringList flexible = {"Combo_Bank_存款种类",
                                  f(2),
                                  f(3),
                                  f(4),
                                  "Option_Bank_利率自动修改",  // the chosen one of the two options
                                  f(0),
                                  f(1),
                                  "Command_Bank_WorkOut",
                                  "Command_Bank_Reset",
                                  "Command_Bank_Zero",
                                  f(5),
                                  f(6)};
    EXPECT_EQ(TabWalk(types(), flexible.size()), flexible.mid(1) + flexible.mid(0, 1));
}

// The 定活两便 term fields carry their units 年, 月, 日 to their right, shown
// and hidden with them.
TEST_F(BankPageTest, TermFieldsShowTheirUnitsWithThem) {
    const char* units[] = {"年", "月", "日"};
    auto unit = [this](int i) { return tip(19 + i); };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(unit(i)->text(), QString::fromUtf8(units[i]));
        EXPECT_FALSE(shown(unit(i))) << i;
    }
    pick(types(), 1);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = field(2 + i);
        ASSERT_TRUE(shown(box));
        EXPECT_TRUE(shown(unit(i))) << i;
        // The integer division compares ten-pixel bands and allows a small offset between label
        // and field: tops at 121 and 128 match, 128 and 131 do not.
        EXPECT_EQ(unit(i)->y() / 10, box->y() / 10) << i;  // on the field's line
        EXPECT_GE(unit(i)->x(), box->geometry().right()) << i;
        // The last unit has no term field after it. Its right-hand limit is checked against the
        // right column after the loop.
        if (i < 2) {
            EXPECT_LT(unit(i)->geometry().right(), field(3 + i)->x()) << i;
        }
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8(units[i]));
    }
    EXPECT_LT(unit(2)->geometry().right(), tip(5)->x());  // clear of the right column
    pick(types(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(shown(unit(i))) << i;
}

TEST_F(BankPageTest, EnterComputesAndAMessageLeavesTheFocusInItsField) {
    pick(types(), 3);  // 整存整取, its first term
    type(0, "10000");
    PressEnter();
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_NE(field(6)->text(), QStringLiteral("0"));

    type(0, "");
    list("Combo_Bank_结束日期_年")->setFocus(Qt::TabFocusReason);
    PressEnter();
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("请填写“存款金额”！")});
    EXPECT_EQ(FocusName(), QStringLiteral("Text_Bank_Value(0)"));
}

// Enter does what a click on 计算 does, the focus moving first: the term
// field left sets the rate from the term before the computation reads it.
TEST_F(BankPageTest, EnterInATermFieldComputesWithTheRateOfTheTerm) {
    pick(types(), 1);  // 定活两便
    type(0, QStringLiteral("10000"));
    type(2, QStringLiteral("0"));
    type(4, QStringLiteral("0"));
    // The months go in last, so the focus stays in their field with the 6 not yet used. The rate
    // then still belongs to the term 0/0/0.
    type(3, QStringLiteral("6"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("0.36"));  // still the rate of the last term left
    PressEnter();
    EXPECT_EQ(field(1)->text(), QStringLiteral("1.98"));
    EXPECT_EQ(field(5)->text(), QStringLiteral("59.40"));
    EXPECT_EQ(field(6)->text(), QStringLiteral("10059.4"));
    EXPECT_EQ(FocusName(), QStringLiteral("Command_Bank_WorkOut"));  // where a click leaves it
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Ctrl+V, Shift+Insert and the context menu's 粘贴 take one path: a number
// as people copy one goes in plain, silently; any other text is refused with
// one message naming the field, which stays as it was.
TEST_F(BankPageTest, PastesTakeNumbersPlainAndRefuseOtherText) {
    using tallora::testing::PasteWay;
    // The three ways share one body, so a way that bypassed the page's check would fail under its
    // own trace number.
    for (PasteWay way : {PasteWay::CtrlV, PasteWay::ShiftInsert, PasteWay::ContextMenu}) {
        SCOPED_TRACE(static_cast<int>(way));
        type(0, QStringLiteral("5"));
        sounds.played.clear();
        messages.messages.clear();

        QApplication::clipboard()->setText(QStringLiteral("¥70,000"));
        // With the old text selected, the paste replaces it. Without this, "70000" would be added
        // to the 5.
        field(0)->selectAll();
        tallora::testing::PasteInto(field(0), way);
        EXPECT_EQ(field(0)->text(), QStringLiteral("70000"));
        EXPECT_TRUE(messages.messages.isEmpty());

        QApplication::clipboard()->setText(QStringLiteral("七万"));
        field(0)->selectAll();
        tallora::testing::PasteInto(field(0), way);
        EXPECT_EQ(field(0)->text(), QStringLiteral("70000"));
        EXPECT_EQ(messages.messages, QStringList{QStringLiteral("粘贴的内容不是有效的数字：存款金额")});

        // One point in the field: a number with a point after "1.5" is refused too.
        messages.messages.clear();
        // Set directly, so that neither the key filter nor a sound plays a part.
        field(0)->setText(QStringLiteral("1.5"));
        // Moves the cursor to the end without selecting, so the following pastes add to "1.5"
        // instead of replacing it.
        field(0)->end(false);
        QApplication::clipboard()->setText(QStringLiteral("2.5"));
        tallora::testing::PasteInto(field(0), way);
        EXPECT_EQ(field(0)->text(), QStringLiteral("1.5"));
        EXPECT_EQ(messages.messages.size(), 1);
        QApplication::clipboard()->setText(QStringLiteral(" 25 "));
        tallora::testing::PasteInto(field(0), way);
        // The spaces are trimmed and 25 is added after 1.5. What counts is whether the resulting
        // text is still a number with one point.
        EXPECT_EQ(field(0)->text(), QStringLiteral("1.525"));
        EXPECT_TRUE(sounds.played.isEmpty());
    }
    // The pasted amount counts: the page computes with it.
    pick(types(), 3);  // 整存整取, its first term
    // The full-width sign, the space and the comma go, but the decimals stay as copied:
    // "70000.00", not "70000".
    QApplication::clipboard()->setText(QStringLiteral("￥ 70,000.00"));
    field(0)->selectAll();
    tallora::testing::PasteInto(field(0), tallora::testing::PasteWay::ContextMenu);
    EXPECT_EQ(field(0)->text(), QStringLiteral("70000.00"));
    messages.messages.clear();
    click("Command_Bank_WorkOut");
    EXPECT_EQ(messages.messages, QStringList{});
    EXPECT_NE(field(6)->text(), QStringLiteral("0"));
}

// A message about a date names no field: the focus stays where it was.
TEST_F(BankPageTest, AMessageAboutADateLeavesTheFocusAlone) {
    // The amount is checked before the dates, so without one the message would be about the
    // amount.
    type(0, "10000");
    list("Combo_Bank_起存日期_日")->setCurrentIndex(-1);
    find<QPushButton>(QStringLiteral("Command_Bank_WorkOut"))->setFocus(Qt::TabFocusReason);
    PressEnter();
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("“起存日期”未完整填写！")});
    EXPECT_EQ(FocusName(), QStringLiteral("Command_Bank_WorkOut"));
}

// For tests that need another day than the default. The empty SetUp starts no page, so each test
// must call load() before it uses any of the lists.
class BankDaysTest : public BankPageTest {
  protected:
    void SetUp() override {}
    QComboBox* startMonth() { return list("Combo_Bank_起存日期_月"); }
    QComboBox* startDay() { return list("Combo_Bank_起存日期_日"); }
    QComboBox* endMonth() { return list("Combo_Bank_结束日期_月"); }
    QComboBox* endDay() { return list("Combo_Bank_结束日期_日"); }
};

TEST_F(BankDaysTest, TodayThe31stAndTheFirstTwoMonthChoices) {
    load(QDate(2010, 1, 31));
    EXPECT_EQ(startDay()->currentText(), QStringLiteral("31"));
    EXPECT_EQ(endDay()->currentText(), QStringLiteral("31"));

    // Each step chooses a day in one trio, then a month in the other, whose
    // days are refilled; then the day each trio shows (nullptr: none selected).
    enum Trio { kStart, kEnd };
    struct Step {
        const char* what;
        // Chosen before the month, so that the step shows whether the month choice overwrites a
        // day the user had already set.
        const char* dayFirst;  // chosen in the trio whose month is not chosen; nullptr: none
        Trio monthIn;
        const char* month;
        int days;              // the refilled day list's length
        const char* day;       // the refilled trio's day
        const char* otherDay;  // the other trio's day
    };
    const std::vector<Step> steps = {
        {"first choice: April has no 31st, so the start days stay unselected, while the end days (January) "
         "get today's 31 back",
         "5", kStart, "4", 30, nullptr, "31"},
        {"second choice, in the other trio: still selects today's day in both (the start days have no 31st "
         "to select: left alone)",
         "2", kEnd, "3", 31, "31", "2"},
        {"from the third choice on: only the refilled list changes, without selection", "9", kStart, "5", 31,
         nullptr, "9"},
        {"and so on, in either trio", nullptr, kEnd, "6", 30, nullptr, nullptr},
    };
    // nullptr stands for an empty selection, index -1, which is a state of its own and not a day
    // with empty text.
    auto expectDay = [](QComboBox* list, const char* day) {
        if (day != nullptr)
            EXPECT_EQ(list->currentText(), QString::fromUtf8(day));
        else
            EXPECT_EQ(list->currentIndex(), -1);
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // days is the list that the month choice refills and other the one whose length stays. The
        // first two steps can still change the selection of both.
        QComboBox* days = s.monthIn == kStart ? startDay() : endDay();
        QComboBox* other = s.monthIn == kStart ? endDay() : startDay();
        if (s.dayFirst != nullptr) pickText(other, QString::fromUtf8(s.dayFirst));
        pickText(s.monthIn == kStart ? startMonth() : endMonth(), QString::fromUtf8(s.month));
        EXPECT_EQ(days->count(), s.days);
        expectDay(days, s.day);
        expectDay(other, s.otherDay);
    }
}

TEST_F(BankDaysTest, LeapFebruaryKeepsItsLengthWhenTheYearChanges) {
    load(QDate(2012, 2, 29));
    EXPECT_EQ(startDay()->count(), 29);
    EXPECT_EQ(startDay()->currentText(), QStringLiteral("29"));
    pickText(list("Combo_Bank_起存日期_年"), QStringLiteral("2011"));  // years have no handler
    EXPECT_EQ(startDay()->count(), 29);
    // February is already the current month, so only choosing it again makes the page count the
    // days, now for 2011.
    pickText(startMonth(), QStringLiteral("2"));  // the month choice recounts for 2011
    EXPECT_EQ(startDay()->count(), 28);
    EXPECT_EQ(startDay()->currentIndex(), -1);  // today's 29 is not there
    pickText(list("Combo_Bank_起存日期_年"), QStringLiteral("2012"));
    pickText(startMonth(), QStringLiteral("2"));
    EXPECT_EQ(startDay()->count(), 29);
    // Changing the year leaves the day list as it was, so the 29 entries counted for 2012 stay and
    // the next line can still choose the last one.
    pickText(list("Combo_Bank_起存日期_年"), QStringLiteral("2011"));
    pickText(startDay(), QStringLiteral("29"));  // 29 February 2011 can be chosen
    EXPECT_EQ(startDay()->currentText(), QStringLiteral("29"));
}

TEST_F(BankDaysTest, JanuaryTodaySelectsTheFirstMonth) {
    // January is the first entry of the month list, the lowest index a month can have. An offset
    // of one between month and index would show here.
    load(QDate(2011, 1, 5));
    EXPECT_EQ(startMonth()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(endMonth()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(startDay()->count(), 31);
    EXPECT_EQ(endDay()->currentText(), QStringLiteral("5"));
    EXPECT_EQ(page.Bank_DaySelectCount, 1);
}

}  // namespace
