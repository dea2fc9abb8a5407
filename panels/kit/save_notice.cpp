#include "panels/kit/save_notice.h"

#include <QDir>

#include "common/widgets/look.h"
#include "readout.h"

namespace tallora::panelkit {

QString SaveFailureText(const QString& what, const QString& reason, const QString& folder) {
    return QStringLiteral("未能保存%1：%2。文件夹：%3。屏幕上的内容仍在，下次更改时会再试。")
        .arg(what, reason, QDir::toNativeSeparators(folder));
}

SaveNotice::SaveNotice(QWidget* parent, const QString& objectName, QString what)
    : QLabel(parent), what_(std::move(what)) {
    setObjectName(objectName);
    setAccessibleName(QStringLiteral("保存提示"));
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setStyleSheet(
        QStringLiteral("QLabel { background: rgb(253, 236, 234); border: 1px solid rgb(232, 170, 160); "
                       "padding: 1px 4px; font-size: 9pt; }"));
    look::SetTextColor(this, look::kRed);
    panels::MarkReadout(this);
    hide();
}

void SaveNotice::Report(const SaveResult& result, const QString& folder) {
    if (result.ok) {
        if (failing_) PutTold();
        failing_ = false;
        return;
    }
    failing_ = true;
    // Two short lines; the whole text is the tooltip and what a screen reader reads.
    const QFontMetrics metrics(font());
    const int room = width() - 10;
    // What was not saved goes first when there is room; the reason always shows.
    QString first = QStringLiteral("未能保存%1：%2").arg(what_, result.reason);
    if (metrics.horizontalAdvance(first) > room) first = QStringLiteral("未能保存：") + result.reason;
    const QString shortText =
        metrics.elidedText(first, Qt::ElideRight, room) + QLatin1Char('\n') +
        metrics.elidedText(QStringLiteral("文件夹：") + QDir::toNativeSeparators(folder), Qt::ElideMiddle,
                           room);
    Put(shortText, SaveFailureText(what_, result.reason, folder));
}

void SaveNotice::Tell(const QString& text) {
    told_ = text;
    if (!failing_) PutTold();
}

void SaveNotice::PutTold() {
    // Cut in two lines where it is longest; the whole text is the tooltip.
    const QFontMetrics metrics(font());
    const int room = width() - 10;
    QString first = told_, second;
    if (const qsizetype colon = told_.indexOf(QStringLiteral("：")); colon > 0) {
        first = told_.left(colon + 1);
        second = told_.mid(colon + 1);
    }
    QString shown = metrics.elidedText(first, Qt::ElideRight, room);
    if (!second.isEmpty()) shown += QLatin1Char('\n') + metrics.elidedText(second, Qt::ElideMiddle, room);
    Put(told_.isEmpty() ? QString() : shown, told_);
}

void SaveNotice::Put(const QString& shortText, const QString& fullText) {
    if (fullText.isEmpty()) {
        panels::SetReadout(this, QString());
        setToolTip(QString());
        setAccessibleDescription(QString());
        hide();
        return;
    }
    setToolTip(fullText);
    setAccessibleDescription(fullText);
    // Announced when it appears or its reason changes, not at every keystroke.
    if (text() != shortText) panels::SetReadout(this, shortText, panels::Announce::Alert);
    show();
    raise();
}

}  // namespace tallora::panelkit
