// Helpers for tests that drive a page with the keyboard: Tab walks and the
// control that has the focus, named as a test names controls.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace tallora::testing {

// The focused control's objectName, or its accessible name when it has none.
inline QString FocusName() {
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr) return QStringLiteral("<none>");
    return w->objectName().isEmpty() ? w->accessibleName() : w->objectName();
}

// Presses Tab (or Shift+Tab) `count` times from `start` and names the control
// that has the focus after each press.
inline QStringList TabWalk(QWidget* start, int count, bool backwards = false) {
    start->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from ? from : start, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        names << FocusName();
    }
    return names;
}

// Presses Enter in the focused control, as the user does to compute.
inline void PressEnter() {
    QWidget* w = QApplication::focusWidget();
    if (w != nullptr) QTest::keyClick(w, Qt::Key_Return);
}

}  // namespace tallora::testing
