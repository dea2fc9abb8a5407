// The look every tab shares and Enter pressing the default button, on real
// widgets: the pages and the three panels all take these from common/widgets.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/widgets/button.h"
#include "common/widgets/look.h"

using namespace tallora;

namespace {

// One rule for every field's accessible name, the pages' and the panels'.
TEST(Look, AccessibleNameFromCaption) {
    const struct {
        const char* caption;
        const char* name;
    } rows[] = {
        {"房屋总价：", "房屋总价"},      // full-width colon, as the pages and panels write them
        {"税率(%):", "税率(%)"},         // an ASCII colon goes too
        {"  贷款期限：  ", "贷款期限"},  // spaces around the caption first
        {"LPR", "LPR"},                  // no colon: the caption as it is
        {"重定价日：：", "重定价日："},  // only the last colon
        {"首付：比例", "首付：比例"},    // a colon inside stays
        {"：", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(look::AccessibleFromCaption(QString::fromUtf8(r.caption)), QString::fromUtf8(r.name))
            << r.caption;
}

// The pages' captions keep their colour when disabled; the panels' grey out.
TEST(Look, CaptionColourWhenDisabled) {
    QWidget page;
    QLabel* estimated = look::Caption(&page, QStringLiteral("万元"), look::kBlue, 10, 20);
    QLabel* measured =
        look::Caption(&page, QStringLiteral("万元"), look::kBlue, 10, 40, -1, 22, look::CaptionFit::Measured);
    EXPECT_EQ(estimated->palette().color(QPalette::Disabled, QPalette::WindowText), look::kBlue);
    EXPECT_NE(measured->palette().color(QPalette::Disabled, QPalette::WindowText), look::kBlue);
    for (QLabel* l : {estimated, measured})
        EXPECT_EQ(l->palette().color(QPalette::Active, QPalette::WindowText), look::kBlue);
}

// Where a caption goes and how big it is: a lone width or height is kept by
// a measured caption only; an estimated one takes its natural size then.
TEST(Look, CaptionPlaceAndSize) {
    QWidget page;
    QLabel* both = look::Caption(&page, QStringLiteral("首付比例："), look::kBlue, 10, 20, 120, 30);
    EXPECT_EQ(both->geometry(), QRect(10, 20, 120, 30));
    QLabel* measured = look::Caption(&page, QStringLiteral("首付比例："), look::kBlue, 10, 40, -1, 22,
                                     look::CaptionFit::Measured);
    EXPECT_EQ(measured->pos(), QPoint(10, 40));
    EXPECT_EQ(measured->height(), 22);
    EXPECT_EQ(measured->width(), measured->sizeHint().width());
    QLabel* estimated = look::Caption(&page, QStringLiteral("首付比例："), look::kBlue, 10, 60, -1, 22);
    QLabel fitted(QStringLiteral("首付比例："), &page);
    look::FitCaption(&fitted);
    EXPECT_EQ(estimated->geometry(), QRect(QPoint(10, 60), fitted.size()));
}

// An area (a page or a panel) with a field, a default button and another button.
struct Area {
    QWidget window;
    QWidget* area = new QWidget(&window);
    QLineEdit* field = new QLineEdit(area);
    QPushButton* workOut = look::Button(area, QStringLiteral("计算"), QString(), 10, 40);
    QPushButton* reset = look::Button(area, QStringLiteral("重置"), QString(), 90, 40);
    int workedOut = 0;
    int resets = 0;

    Area() {
        QObject::connect(workOut, &QPushButton::clicked, [this] { ++workedOut; });
        QObject::connect(reset, &QPushButton::clicked, [this] { ++resets; });
        widgets::SetDefaultButton(area, workOut);
        window.show();
        window.activateWindow();
        field->setFocus();
    }
};

TEST(DefaultButton, EnterInAFieldPressesIt) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int pressed;
    } rows[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Return, Qt::ShiftModifier, 0},  // only a plain Enter
        {Qt::Key_Space, Qt::NoModifier, 0},
    };
    for (const auto& r : rows) {
        Area a;
        QTest::keyClick(a.field, r.key, r.modifiers);
        EXPECT_EQ(a.workedOut, r.pressed) << r.key;
        // Pressed as the mouse does: the focus moved to the button first.
        EXPECT_EQ(a.window.focusWidget() == a.workOut, r.pressed == 1) << r.key;
    }
}

TEST(DefaultButton, AFocusedButtonPressesItself) {
    Area a;
    a.reset->setFocus();
    QTest::keyClick(a.reset, Qt::Key_Return);
    EXPECT_EQ(a.resets, 1);
    EXPECT_EQ(a.workedOut, 0);
}

TEST(DefaultButton, StaysTheDefaultAfterItLostTheFocus) {
    Area a;
    a.workOut->setFocus();
    a.field->setFocus();
    EXPECT_TRUE(a.workOut->isDefault());
    QTest::keyClick(a.field, Qt::Key_Return);
    EXPECT_EQ(a.workedOut, 1);
}

TEST(DefaultButton, NotPressedWhileDisabledOrHidden) {
    for (bool hide : {false, true}) {
        Area a;
        if (hide)
            a.workOut->hide();
        else
            a.workOut->setEnabled(false);
        QTest::keyClick(a.field, Qt::Key_Return);
        EXPECT_EQ(a.workedOut, 0) << hide;
    }
}

// A page that takes the default from its button takes Enter from it too;
// pressed Always, the button takes Enter whether it is the default or not.
TEST(PressOnEnter, WhileDefaultOrAlways) {
    const struct {
        widgets::EnterPress when;
        bool isDefault;
        int pressed;
    } rows[] = {
        {widgets::EnterPress::WhileDefault, true, 1},
        {widgets::EnterPress::WhileDefault, false, 0},
        {widgets::EnterPress::Always, true, 1},
        {widgets::EnterPress::Always, false, 1},
    };
    for (const auto& r : rows) {
        QWidget area;
        auto* field = new QLineEdit(&area);
        QPushButton* next = look::Button(&area, QStringLiteral("下一题"), QString(), 10, 40);
        int pressed = 0;
        QObject::connect(next, &QPushButton::clicked, [&pressed] { ++pressed; });
        next->setDefault(r.isDefault);
        widgets::PressOnEnter(&area, next, r.when);
        area.show();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(pressed, r.pressed) << static_cast<int>(r.when) << r.isDefault;
    }
}

}  // namespace
