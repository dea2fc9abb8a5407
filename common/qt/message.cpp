#include "message.h"

#include <QApplication>
#include <QMessageBox>

namespace tallora {
namespace {
MessageSink g_sink;
}

void ShowMessage(const QString& text) {
    if (g_sink) {
        g_sink(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tallora"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

MessageSink SetMessageSink(MessageSink sink) {
    MessageSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

}  // namespace tallora
