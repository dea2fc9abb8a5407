#include "panels/kit/look.h"

#include <QPalette>

#include "common/widgets/button.h"

namespace tallora::panelkit {

void PaintBack(QWidget* w) { widgets::PaintBack(w); }

void SetTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, color);
        pal.setColor(group, QPalette::Text, color);
    }
    w->setPalette(pal);
}

QLabel* Caption(QWidget* parent, const QString& text, const QColor& color, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    SetTextColor(l, color);
    if (w <= 0 || h <= 0) l->adjustSize();
    l->setGeometry(x, y, w > 0 ? w : l->width(), h > 0 ? h : l->height());
    return l;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& tooltip, int x, int y, int w,
                    int h) {
    return widgets::Button(parent, caption, tooltip, x, y, w, h);
}

QString AccessibleFromCaption(QString caption) {
    caption = caption.trimmed();
    if (caption.endsWith(QStringLiteral("："))) caption.chop(1);
    return caption;
}

}  // namespace tallora::panelkit
