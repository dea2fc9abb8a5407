// The panel's look, the same as the host's pages: near-white back, blue field
// captions, grey notes; and small makers for its controls, each with its
// accessible name (the caption beside it without "：").
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tallora::loan::look {

inline const QColor kBack(251, 253, 251);
inline const QColor kBlue(6, 108, 210);
inline const QColor kRed(255, 0, 0);
inline const QColor kGrey(128, 128, 128);
inline const QColor kLine(73, 184, 227);
inline const QColor kInterest(240, 140, 40);

// Enabled text only: a caption inside a disabled group greys out with it.
inline void SetTextColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, c);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, c);
    w->setPalette(pal);
}

inline QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w = -1,
                       const QColor& color = kBlue) {
    auto* l = new QLabel(text, parent);
    SetTextColor(l, color);
    l->adjustSize();
    l->setGeometry(x, y, w > 0 ? w : l->width(), 22);
    return l;
}

inline QString Accessible(QString caption) {
    caption = caption.trimmed();
    if (caption.endsWith(QStringLiteral("："))) caption.chop(1);
    return caption;
}

inline QLineEdit* Edit(QWidget* parent, const QString& caption, int x, int y, int w,
                       const QString& tip = {}) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, 22);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setAccessibleName(Accessible(caption));
    e->setToolTip(tip.isEmpty() ? Accessible(caption) : tip);
    e->setMaxLength(20);
    return e;
}

inline QComboBox* Combo(QWidget* parent, const QString& caption, const QStringList& items, int x, int y,
                        int w) {
    auto* c = new QComboBox(parent);
    c->addItems(items);
    c->setGeometry(x, y, w, 22);
    c->setAccessibleName(Accessible(caption));
    c->setToolTip(Accessible(caption));
    return c;
}

inline QRadioButton* Radio(QWidget* parent, const QString& caption, int x, int y) {
    auto* r = new QRadioButton(caption, parent);
    r->setAccessibleName(caption);
    r->adjustSize();
    r->move(x, y);
    return r;
}

inline QPushButton* Button(QWidget* parent, const QString& caption, const QString& tip, int x, int y,
                           int w = 72) {
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(tip);
    b->setAccessibleName(caption);
    b->setGeometry(x, y, w, 25);
    return b;
}

}  // namespace tallora::loan::look
