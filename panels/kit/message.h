// The panels' message box: modal, title "Tallora", the text, one OK button,
// no icon. Tests put a recorder in its place, so no test waits on a dialog.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace tallora::panelkit {

using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

void ShowMessage(QWidget* parent, const QString& text);

// Puts shower in the box's place (an empty one brings the box back); returns the one it replaced.
MessageShower SetMessageShower(MessageShower shower);

}  // namespace tallora::panelkit
