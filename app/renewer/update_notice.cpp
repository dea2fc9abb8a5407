#include "update_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace renewer {

UpdateNotice::UpdateNotice(const QString& offered, const QString& running, const QString& notes, QUrl page,
                           std::function<void(const QUrl&)> openPage, QWidget* parent)
    : QDialog(parent), page_(std::move(page)), openPage_(std::move(openPage)) {
    setObjectName(QStringLiteral("Renewer_Notice"));
    setWindowTitle(QStringLiteral("Tallora"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    // An open notice never keeps the program running once its window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    QString text = QStringLiteral("Tallora 有新版本 %1 可以下载（当前版本 %2）。").arg(offered, running);
    // The notes arrive cleaned and cut to length (ShownNotes).
    if (!notes.isEmpty()) text += QLatin1Char('\n') + notes;
    text += QStringLiteral("\n是否打开下载页面？");

    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Label_Notice"));
    // What the manifest says is shown as it is, never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);

    Command_Open = new QPushButton(QStringLiteral("打开下载页面"), this);
    Command_Open->setObjectName(QStringLiteral("Command_Open"));
    Command_Open->setAccessibleName(Command_Open->text());
    Command_Open->setDefault(true);
    Command_Later = new QPushButton(QStringLiteral("以后再说"), this);
    Command_Later->setObjectName(QStringLiteral("Command_Later"));
    Command_Later->setAccessibleName(Command_Later->text());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command_Open);
    buttons->addWidget(Command_Later);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(Command_Open, &QPushButton::clicked, this, [this] {
        if (openPage_) openPage_(page_);
        close();
    });
    connect(Command_Later, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace renewer
