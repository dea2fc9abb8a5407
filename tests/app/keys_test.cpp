// Keys go to the page in front: Tab never walks into a page behind, keys typed
// after a switch land in the new page, and the tabs can be walked from the
// keyboard. Real key events through the window, as the user types them.
#include "keys.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <map>
#include <vector>

#include "app/form_main.h"
#include "app/tab_table.h"
#include "recorders.h"

namespace {

// Tab indices from the top of the column down.
std::vector<int> ColumnOrder() {
    std::vector<const tallora::TabRow*> rows;
    for (const tallora::TabRow& r : tallora::TabTable()) rows.push_back(&r);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->place < b->place; });
    std::vector<int> order;
    for (auto* r : rows) order.push_back(r->index);
    return order;
}

// Everything a user could change on a page, control by control.
std::map<QString, QString> Snapshot(const QWidget* page) {
    std::map<QString, QString> out;
    int n = 0;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString key =
            QStringLiteral("%1#%2#%3").arg(w->metaObject()->className(), w->objectName()).arg(n++);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            out[key] = e->text();
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            out[key] = s->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            out[key] = c->currentText();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out[key] = b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            out[key] = t->toPlainText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            out[key] = p->toPlainText();
        else if (auto* l = qobject_cast<QListWidget*>(w))
            out[key] = QString::number(l->currentRow()) + QLatin1Char('/') + QString::number(l->count());
        else if (auto* label = qobject_cast<QLabel*>(w))
            out[key] = label->text();
    }
    return out;
}

class Keys : public ::testing::Test {
  protected:
    Form_Main w;
    QTimer closer;  // a page's message about a half-typed field is answered at once
    QWidget* column = nullptr;

    void SetUp() override {
        w.Form_Load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        column = w.findChild<QWidget*>(QStringLiteral("TabColumn"));
        ASSERT_NE(column, nullptr);
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, &w, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        closer.start();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(w.windowHandle(), key, mods);
    }

    // The tab whose page holds widget, or -1.
    int pageOf(const QWidget* widget) const {
        for (int i = 0; i < 10; ++i)
            if (widget != nullptr && w.PageContainer(i)->isAncestorOf(widget)) return i;
        return -1;
    }
};

TEST_F(Keys, OnlyThePageInFrontIsShown) {
    for (int front : ColumnOrder()) {
        w.SwitchPage(front);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(w.PageContainer(i)->isVisible(), i == front) << "front " << front << ", page " << i;
            EXPECT_EQ(w.PageContainer(i)->geometry(), QRect(0, 0, 553, 483));
        }
        EXPECT_EQ(w.FrontPage(), w.PageContainer(front));
    }
}

TEST_F(Keys, TabAndDigitsNeverReachAPageBehind) {
    for (const Qt::Key tab : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int front : ColumnOrder()) {
            w.SwitchPage(front);
            std::map<int, std::map<QString, QString>> before;
            for (int i = 0; i < 10; ++i)
                if (i != front) before[i] = Snapshot(w.PageContainer(i));
            int inPage = 0;
            for (int n = 0; n < 60; ++n) {
                press(tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                QWidget* f = QApplication::focusWidget();
                ASSERT_NE(f, nullptr) << "front " << front << ", press " << n;
                ASSERT_TRUE(f == column || pageOf(f) == front)
                    << "front " << front << ", press " << n << ": " << qPrintable(f->objectName());
                if (pageOf(f) == front) ++inPage;
                press(Qt::Key_7);
            }
            EXPECT_GT(inPage, 0) << "Tab never reached page " << front;
            // The digits went nowhere behind, and the walk left the front page where it was.
            for (const auto& [i, snap] : before)
                EXPECT_EQ(Snapshot(w.PageContainer(i)), snap) << "page " << i;
            EXPECT_EQ(w.CurrentTab, front);
        }
    }
}

TEST_F(Keys, DigitsAfterATabClickLandInTheNewPage) {
    w.SwitchPage(7);  // stock
    QWidget* stockField = QApplication::focusWidget();
    ASSERT_EQ(pageOf(stockField), 7);
    const auto stockBefore = Snapshot(w.PageContainer(7));

    // The other own pages with typed fields (the lifespan page has only lists and options).
    const std::vector<int> targets = {5, 6, 2, 8, 4};
    for (int target : targets) {
        QTest::mousePress(w.Picture_Tab(target), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(pageOf(QApplication::focusWidget()), target);
        // A page may start with a list or an option: its first field is a few Tabs on.
        for (int n = 0; n < 20 && !qobject_cast<QLineEdit*>(QApplication::focusWidget()); ++n)
            press(Qt::Key_Tab);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr) << "page " << target;
        ASSERT_EQ(pageOf(field), target);
        field->clear();
        press(Qt::Key_4);
        press(Qt::Key_2);
        EXPECT_EQ(field->text(), QStringLiteral("42")) << "page " << target;
    }
    EXPECT_EQ(Snapshot(w.PageContainer(7)), stockBefore);

    QTest::mousePress(w.Label_Tab(9), Qt::LeftButton);
    EXPECT_EQ(pageOf(QApplication::focusWidget()), 9);
}

TEST_F(Keys, StandardCalculatorTakesKeysWhenItsTabIsInFront) {
    w.SwitchPage(7);
    QTest::mousePress(w.Picture_Tab(0), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(pageOf(QApplication::focusWidget()), 0);
    auto* result = w.PageContainer(0)->findChild<QLabel*>(QStringLiteral("Label_Normal_Result"));
    ASSERT_NE(result, nullptr);
    press(Qt::Key_Escape);
    press(Qt::Key_1);
    press(Qt::Key_2);
    press(Qt::Key_Plus);
    press(Qt::Key_3);
    press(Qt::Key_Enter);
    EXPECT_EQ(result->text(), QStringLiteral("15"));
}

// The keys that switch the window's tabs, each with its step along the column.
struct Walk {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int step;
};
const Walk walks[] = {
    {Qt::Key_Tab, Qt::ControlModifier, 1},
    {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {Qt::Key_PageDown, Qt::ControlModifier, 1},
    {Qt::Key_PageUp, Qt::ControlModifier, -1},
};

TEST_F(Keys, CtrlTabWalksTheColumnAndBack) {
    const std::vector<int> order = ColumnOrder();
    for (const Walk& walk : walks) {
        w.SwitchPage(order[0]);
        int at = 0;
        for (int n = 0; n < 10; ++n) {
            press(walk.key, walk.mods);
            at = ((at + walk.step) % 10 + 10) % 10;
            ASSERT_EQ(w.CurrentTab, order[at]) << "key " << walk.key << ", press " << n;
            EXPECT_EQ(w.FrontPage(), w.PageContainer(order[at]));
            // The keyboard moves along, whichever control had it.
            EXPECT_TRUE(pageOf(QApplication::focusWidget()) == order[at])
                << "key " << walk.key << ", press " << n;
        }
        EXPECT_EQ(w.CurrentTab, order[0]);  // round the column, back where it started
    }
}

TEST_F(Keys, TabColumnTakesTheFocusAndSwitchesWithSpaceOrEnter) {
    const std::vector<int> order = ColumnOrder();
    w.SwitchPage(order[2]);
    ASSERT_EQ(pageOf(QApplication::focusWidget()), order[2]);
    press(Qt::Key_Backtab, Qt::ShiftModifier);  // the column is the stop before the page
    ASSERT_EQ(QApplication::focusWidget(), column);

    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(w.CurrentTab, order[2]);  // moving the cursor switches nothing
    press(Qt::Key_Space);
    EXPECT_EQ(w.CurrentTab, order[4]);
    EXPECT_EQ(w.FrontPage(), w.PageContainer(order[4]));
    EXPECT_EQ(QApplication::focusWidget(), column);  // the user goes on walking the column

    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_EQ(w.CurrentTab, order[3]);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up);  // from the top round to the bottom
    press(Qt::Key_Enter);
    EXPECT_EQ(w.CurrentTab, order[9]);

    press(Qt::Key_Tab);  // and into the page
    EXPECT_EQ(pageOf(QApplication::focusWidget()), order[9]);

    // The column lies over the tab pictures: a press on it (any button) opens
    // the tab under the pointer and leaves the keyboard to the page.
    QTest::mousePress(column, Qt::RightButton, {}, QPoint(60, 44 * 5 + 20));
    EXPECT_EQ(w.CurrentTab, order[5]);
    EXPECT_EQ(pageOf(QApplication::focusWidget()), order[5]);
}

// Delete as X11 sends it (with the text U+007F) deletes in every value field
// the user can edit. It speaks 清除 in the input fields of the pages with key
// rules (which ones the page says), and never anything else.
TEST_F(Keys, DeleteWithItsX11TextDeletesInEveryValueField) {
    tallora::testing::SoundRecorder sounds;
    const std::map<int, QString> pages = {{7, "Stock"}, {5, "Car"}, {2, "House"}, {6, "Bank"}, {4, "Body"}};
    for (const auto& [tab, name] : pages) {
        w.SwitchPage(tab);
        int fields = 0, spoken = 0;
        for (auto* e : w.PageContainer(tab)->findChildren<QLineEdit*>()) {
            if (!e->objectName().startsWith(QStringLiteral("Text_%1_Value(").arg(name))) continue;
            if (!e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
            SCOPED_TRACE(e->objectName().toStdString());
            ++fields;
            e->setText(QStringLiteral("12"));
            e->setFocus(Qt::OtherFocusReason);
            e->setCursorPosition(0);
            sounds.played.clear();
            tallora::testing::PressDeleteAsX11(e);
            EXPECT_EQ(e->text(), QStringLiteral("2"));
            if (!sounds.played.isEmpty()) {
                EXPECT_EQ(sounds.names(), QStringList{QStringLiteral("清除.wav")});
                ++spoken;
            }
        }
        EXPECT_GT(fields, 0) << name.toStdString();
        // The body page's fields take no key rules.
        EXPECT_EQ(spoken > 0, name != QStringLiteral("Body")) << name.toStdString();
    }
}

// The tab keys switch the window's tabs from every control of every tab, also
// when the platform hands the key to the control instead of matching it as a
// shortcut (X11 does so with Ctrl+Shift+Tab); the mortgage panel's own page
// tabs stay where they are.
TEST_F(Keys, TabKeysSwitchTheWindowsTabsFromEveryControl) {
    const std::vector<int> order = ColumnOrder();
    for (int at = 0; at < 10; ++at) {
        const int tab = order[at];
        w.SwitchPage(tab);
        std::vector<QWidget*> controls;
        for (QWidget* c : w.PageContainer(tab)->findChildren<QWidget*>())
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled()) controls.push_back(c);
        ASSERT_FALSE(controls.empty()) << "tab " << tab;
        for (QWidget* control : controls) {
            for (const Walk& walk : walks) {
                w.SwitchPage(tab);
                auto* inner = w.PageContainer(tab)->findChild<QTabWidget*>(QStringLiteral("Tab_Loan_Pages"));
                const int innerBefore = inner ? inner->currentIndex() : -1;
                control->setFocus(Qt::OtherFocusReason);
                tallora::testing::DeliverKey(control, walk.key, walk.mods);
                const QString where = QStringLiteral("tab %1, %2 %3, key %4")
                                          .arg(tab)
                                          .arg(QString::fromLatin1(control->metaObject()->className()),
                                               control->accessibleName())
                                          .arg(walk.key, 0, 16);
                EXPECT_EQ(w.CurrentTab, order[((at + walk.step) % 10 + 10) % 10]) << where.toStdString();
                if (inner != nullptr) {
                    EXPECT_EQ(inner->currentIndex(), innerBefore) << where.toStdString();
                }
            }
        }
    }
}

// Brought to the front by a tab key, a click on its tab or the tab column,
// the mortgage panel takes typed digits in its first field; walking the tab
// column keeps the keyboard in the column.
TEST_F(Keys, MortgageTabTakesTypedDigitsInItsFirstField) {
    w.SwitchPage(7);  // stock, just above the mortgage tab
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(w.CurrentTab, 3);
    // The panel is drawn when its tab is first shown.
    auto* amount = w.PageContainer(3)->findChild<QLineEdit*>(QStringLiteral("Text_Loan_Amount(0)"));
    ASSERT_NE(amount, nullptr);
    press(Qt::Key_4);
    press(Qt::Key_2);
    EXPECT_EQ(amount->text(), QStringLiteral("42"));

    QTest::mousePress(w.Picture_Tab(5), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(w.Picture_Tab(3), Qt::LeftButton, {}, QPoint(5, 5));
    press(Qt::Key_7);  // the field's text was selected on entering it
    EXPECT_EQ(amount->text(), QStringLiteral("7"));

    // A field the user is in stays the focus when the tab is clicked again.
    auto* term = w.PageContainer(3)->findChild<QLineEdit*>(QStringLiteral("Text_Loan_Term(0)"));
    ASSERT_NE(term, nullptr);
    term->setFocus(Qt::MouseFocusReason);
    QTest::mousePress(w.Picture_Tab(3), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), term);

    w.SwitchPage(7);
    press(Qt::Key_Backtab, Qt::ShiftModifier);  // into the column
    ASSERT_EQ(QApplication::focusWidget(), column);
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    EXPECT_EQ(w.CurrentTab, 3);
    EXPECT_EQ(QApplication::focusWidget(), column);
}

}  // namespace
