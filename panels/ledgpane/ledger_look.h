// The panel's look, matching the host window: near-white back, blue captions.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace tallora::ledgpane {

inline constexpr int kPanelWidth = 553;
inline constexpr int kPanelHeight = 483;
inline const QColor kBack(251, 253, 251);
inline const QColor kBlue(6, 108, 210);
inline const QColor kRed(255, 0, 0);
inline const QColor kGrey(128, 128, 128);

inline void PaintBack(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, kBack);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

inline void SetTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    w->setPalette(pal);
}

// A caption at (x, y), its natural size unless w × h is given.
inline QLabel* Caption(QWidget* parent, const QString& text, const QColor& color, int x, int y, int w = -1,
                       int h = -1) {
    auto* l = new QLabel(text, parent);
    SetTextColor(l, color);
    if (w > 0 && h > 0) {
        l->setGeometry(x, y, w, h);
    } else {
        l->adjustSize();
        l->move(x, y);
    }
    return l;
}

}  // namespace tallora::ledgpane
