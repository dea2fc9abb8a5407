// How a push button is pressed on every tab, the host's pages and the panel
// libraries alike: as the mouse presses it, and by Enter when it is the
// default button of its page or panel (the button itself is the look's,
// look.h). Only Qt Widgets: the panels take it without anything else of the
// host's.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace tallora::widgets {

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

}  // namespace tallora::widgets
