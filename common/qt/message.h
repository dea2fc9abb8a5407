// The one message box of the program: modal, title "Tallora", the text, one
// OK button, no icon. Tests replace it with a recorder so nothing blocks.
#pragma once

#include <QString>
#include <functional>

namespace tallora {

using MessageSink = std::function<void(const QString& text)>;

void ShowMessage(const QString& text);

// Replaces the message box (an empty function restores it); returns the old one.
MessageSink SetMessageSink(MessageSink sink);

}  // namespace tallora
