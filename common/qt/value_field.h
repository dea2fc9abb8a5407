// The value-field behaviour of the stock, car, home and bank pages, installed
// on a QLineEdit. It turns the field's raw Qt events into the page-level
// events of the binding table (KeyDown, KeyPress, GotFocus, Click, LostFocus)
// and applies the KeyPress answer to every way a character can arrive:
// key events, input-method commits and the paste shortcuts.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <functional>

namespace tallora {

class ValueField : public QObject {
    Q_OBJECT
  public:
    ValueField(QLineEdit* edit, int index);

    // KeyPress with the typed character code; return false to discard the
    // character. Ctrl+V, Shift+Insert and other control shortcuts arrive as
    // their control code (Ctrl+V is 22). Unset: everything passes.
    std::function<bool(int index, char16_t code)> onKeyPress;
    // KeyDown with the key code (46 is the Delete key); never consumes the key.
    std::function<void(int index, int keyCode)> onKeyDown;

    QLineEdit* edit() const { return edit_; }
    int index() const { return index_; }

  signals:
    void gotFocus(int index);
    void clicked(int index);
    void lostFocus(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyPress(char16_t code) { return !onKeyPress || onKeyPress(index_, code); }

    QLineEdit* edit_;
    int index_;
    bool pressed_ = false;
};

// Selection start 0, length the whole text.
void SelectAllText(QLineEdit* box);

// The shared key rule for a field in a page's filtered range: digits, backspace
// and one point pass and are spoken; everything else is discarded silently.
// Returns whether the character may go into the field.
bool FilterAndSpeak(QLineEdit* box, char16_t code);

}  // namespace tallora
