#include "panels/ledgpane/tape_print.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStringList>

#include "panels/ledgpane/tape_export.h"

namespace tallora::ledgpane {

bool PaintTape(QPagedPaintDevice& device, const std::vector<TapeLine>& tape, const QDateTime& when) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const int lineHeight = metrics.lineSpacing();
    const int pageHeight = device.height();

    QStringList lines;
    lines << QStringLiteral("财会计算纸带    %1").arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
          << QString();
    lines << QString::fromStdString(TapeText(tape)).split(QLatin1Char('\n'));
    if (tape.empty()) lines << QStringLiteral("（纸带为空）");

    int y = lineHeight;
    for (const QString& line : lines) {
        if (y > pageHeight - lineHeight) {
            device.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    return painter.end();
}

}  // namespace tallora::ledgpane
