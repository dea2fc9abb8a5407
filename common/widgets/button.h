// The push button every tab draws, the host's pages and the panel libraries
// alike: one maker, so a button looks and reads the same on every tab. Only
// Qt Widgets: the panels take it without anything else of the host's.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace tallora::widgets {

// A push button at (x, y), w × h, with its caption as accessible name (so a
// screen reader says what the user reads) and the tooltip given.
QPushButton* Button(QWidget* parent, const QString& caption, const QString& tooltip, int x, int y, int w,
                    int h);

// Presses button as a click of the mouse does: the focus moves to it first,
// so the control the user leaves does what it does on losing the focus (a
// term field sets its rate), and then the button is clicked, unless that
// moved the focus on or left the button disabled or hidden. Enter pressing a
// page's or a panel's default button goes this way (SetDefaultButton).
void ClickAsTheMouseDoes(QPushButton* button);

// When Enter pressed in an area presses its button (PressOnEnter).
enum class EnterPress {
    // While the button is the default (QPushButton::isDefault): a page that
    // takes the default from its button also takes Enter from it.
    WhileDefault,
    // Whether it is the default or not.
    Always,
};

// Enter pressed anywhere in area (a page or a panel) that no control there
// takes presses button, as a click does (ClickAsTheMouseDoes), while it can
// be pressed (shown and enabled) and as `when` says. Key events climb from
// the focused control to its parents until one accepts them: a line edit, a
// list or a date lets Enter go on, a focused button takes it for itself.
void PressOnEnter(QWidget* area, QPushButton* button, EnterPress when = EnterPress::WhileDefault);

// Makes button the default button of area (a page or a panel): it is drawn
// as the default, and Enter pressed anywhere in area presses it while it is
// the default (QPushButton::isDefault) and can be pressed, as a click does
// (ClickAsTheMouseDoes): the focus moves to it first, so the field left runs
// its lost-focus procedure. A focused button takes Enter for itself, as in a
// dialog; a control that uses Enter (a multi-line text being edited) keeps it.
void SetDefaultButton(QWidget* area, QPushButton* button);

// Fills the widget with the near-white back every page and panel shares.
void PaintBack(QWidget* w);

}  // namespace tallora::widgets
