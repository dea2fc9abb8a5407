#include "common/widgets/button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace tallora::widgets {
namespace {

// Presses the default button for an Enter that no control in the area took.
// Key events climb from the focused control to its parents until one accepts
// them; a line edit or a list lets Enter go on, so it arrives here.
class EnterPresses : public QObject {
  public:
    EnterPresses(QWidget* area, QPushButton* button, EnterPress when)
        : QObject(area), button_(button), when_(when) {
        area->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || watched != parent()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (!button_ || !button_->isVisible() || !button_->isEnabled()) return false;
        if (when_ == EnterPress::WhileDefault && !button_->isDefault()) return false;
        widgets::ClickAsTheMouseDoes(button_);
        return true;
    }

  private:
    QPointer<QPushButton> button_;
    EnterPress when_;
};

}  // namespace

void ClickAsTheMouseDoes(QPushButton* button) {
    if (button->focusPolicy() & Qt::ClickFocus) {
        button->setFocus(Qt::MouseFocusReason);
        // The control left sent the user elsewhere (back to a field to correct).
        if (button->window()->focusWidget() != button) return;
    }
    if (!button->isVisible() || !button->isEnabled()) return;
    button->click();
}

void PressOnEnter(QWidget* area, QPushButton* button, EnterPress when) {
    new EnterPresses(area, button, when);
}

void SetDefaultButton(QWidget* area, QPushButton* button) {
    // Every button of the area presses itself on Enter when it has the focus.
    for (QPushButton* b : area->findChildren<QPushButton*>()) b->setAutoDefault(true);
    // Outside a dialog Qt takes the default away from an auto-default button
    // when it loses the focus; the default button presses itself on Enter
    // without being auto-default, so it stays the default.
    button->setAutoDefault(false);
    button->setDefault(true);
    PressOnEnter(area, button, EnterPress::WhileDefault);
}

}  // namespace tallora::widgets
