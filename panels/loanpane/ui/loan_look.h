// The panel's look: the common colours and captions, and small makers
// for its controls, each with its accessible name (the caption beside it
// without "：").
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

#include "common/widgets/look.h"
#include "common/widgets/number_paste.h"
#include "panels/kit/message.h"

namespace tallora::loan::look {

using tallora::look::kBack;
using tallora::look::kBlue;
using tallora::look::kGrey;
using tallora::look::kLine;
using tallora::look::kRed;
using tallora::look::SetTextColor;
// The interest in the chart, beside the principal in blue.
inline const QColor kInterest(240, 140, 40);

// A caption one field high at (x, y), as wide as its text unless w is given.
inline QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w = -1,
                       const QColor& color = kBlue) {
    return tallora::look::Caption(parent, text, color, x, y, w, 22, tallora::look::CaptionFit::Measured);
}

inline QString Accessible(const QString& caption) { return tallora::look::AccessibleFromCaption(caption); }

inline QLineEdit* Edit(QWidget* parent, const QString& caption, int x, int y, int w,
                       const QString& tip = {}) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, 22);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setAccessibleName(Accessible(caption));
    e->setToolTip(tip.isEmpty() ? Accessible(caption) : tip);
    e->setMaxLength(20);
    // Every field holds a number; a pasted one may be signed (加点 can be negative).
    widgets::TakePastesAsNumbers(
        e, {.sign = true, .refuse = [e](const QString& message) { panelkit::ShowMessage(e, message); }});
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
    return tallora::look::Button(parent, caption, tip, x, y, w, 25);
}

}  // namespace tallora::loan::look
