#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tallora::pictures {

void PaintBackground(QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, 59, Qt::white);
    QLinearGradient g(0, 59, 0, h);
    g.setColorAt(0, QColor(238, 247, 253));
    g.setColorAt(1, QColor(196, 226, 246));
    p.fillRect(0, 59, w, h - 59, g);
}

void PaintBorder(QPainter& p, const QRect& rect) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(path, QColor(251, 253, 251));
    p.setPen(QPen(QColor(73, 184, 227), 1));
    p.drawPath(path);
    p.restore();
}

void BorderImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintBorder(p, rect());
}

QPixmap Tab(bool selected) {
    QPixmap pm(120, 40);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, QColor(252, 254, 255));
    g.setColorAt(1, selected ? QColor(214, 236, 214) : QColor(222, 236, 248));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(190, 214, 232));
    p.drawRect(0, 0, 119, 39);
    if (selected) p.fillRect(0, 0, 6, 40, QColor(46, 160, 67));
    return pm;
}

QIcon Icon() {
    // The PNGs made from the icon's drawing (dist/icons), built into the
    // program. Each size is decoded here, as it is added.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/org.tallora.Tallora.png").arg(size),
                     QSize(size, size));
    return icon;
}

}  // namespace tallora::pictures
