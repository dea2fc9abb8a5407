#include "panels/kit/message.h"

#include <QMessageBox>
#include <utility>

namespace tallora::panelkit {
namespace {

MessageShower& Shower() {
    static MessageShower shower;
    return shower;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) {
    if (Shower()) return Shower()(parent, text);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tallora"), text, QMessageBox::Ok, parent);
    box.exec();
}

MessageShower SetMessageShower(MessageShower shower) { return std::exchange(Shower(), std::move(shower)); }

}  // namespace tallora::panelkit
