#include "message.h"

#include <QApplication>
#include <QLabel>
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
    // Room around the text: a short message would otherwise sit tight
    // against the box's edges and its one button.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setContentsMargins(12, 10, 12, 10);
        label->setMinimumWidth(240);
    }
    box.exec();
}

MessageSink SetMessageSink(MessageSink sink) {
    MessageSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

}  // namespace tallora
