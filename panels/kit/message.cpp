#include "panels/kit/message.h"

#include <QMessageBox>
#include <utility>

#include "panels/kit/seam.h"

namespace tallora::panelkit {

void ShowMessage(QWidget* parent, const QString& text) {
    if (const MessageShower& shower = Seam<MessageShower>()) return shower(parent, text);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tallora"), text, QMessageBox::Ok, parent);
    box.exec();
}

MessageShower SetMessageShower(MessageShower shower) { return ReplaceSeam(std::move(shower)); }

}  // namespace tallora::panelkit
