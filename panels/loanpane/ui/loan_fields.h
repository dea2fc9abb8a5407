// The panel's field makers: a caption one field high, the readout across the
// top of a page, a note at its foot, its tables and the fields beside a
// caption, each with its accessible name (the caption without "："), in the
// look every tab shares (common/widgets/look.h).
#pragma once

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QWidget>

#include "common/widgets/look.h"
#include "common/widgets/number_paste.h"
#include "panels/kit/message.h"
#include "readout.h"

namespace tallora::loan::fields {

// A caption one field high at (x, y), as wide as its text unless w is given.
inline QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w = -1,
                       const QColor& color = look::kBlue) {
    return look::Caption(parent, text, color, x, y, w, 22, look::CaptionFit::Measured);
}

// The blue readout across the top of a page, h high: word-wrapped,
// selectable, and read out to screen readers when it changes.
inline QLabel* PageReadout(QWidget* page, const QString& objectName, const QString& accessibleName, int h) {
    QLabel* l = look::Caption(page, QString(), look::kBlue, 10, 2, 515, h, look::CaptionFit::Measured);
    l->setObjectName(objectName);
    l->setAccessibleName(accessibleName);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panels::MarkReadout(l);
    return l;
}

// A grey note of up to two lines across the foot of a page, at y.
inline QLabel* PageNote(QWidget* page, const QString& text, int y) {
    QLabel* l = look::Caption(page, text, look::kGrey, 10, y, 515, 36, look::CaptionFit::Measured);
    l->setWordWrap(true);
    return l;
}

// A read-only table of whole rows, one selected at a time, with its name and
// accessible name.
inline QTableWidget* Table(QWidget* parent, const QString& name, const QString& accessible,
                           const QStringList& headers, int x, int y, int w, int h) {
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setObjectName(name);
    t->setAccessibleName(accessible);
    t->setHorizontalHeaderLabels(headers);
    t->setGeometry(x, y, w, h);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// A cell of such a table: numbers to the right, texts centred.
inline QTableWidgetItem* Cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    return item;
}

inline QLineEdit* Edit(QWidget* parent, const QString& caption, int x, int y, int w,
                       const QString& tip = {}) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, 22);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setAccessibleName(look::AccessibleFromCaption(caption));
    e->setToolTip(tip.isEmpty() ? look::AccessibleFromCaption(caption) : tip);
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
    c->setAccessibleName(look::AccessibleFromCaption(caption));
    c->setToolTip(look::AccessibleFromCaption(caption));
    return c;
}

inline QRadioButton* Radio(QWidget* parent, const QString& caption, int x, int y) {
    auto* r = new QRadioButton(caption, parent);
    r->setAccessibleName(caption);
    r->adjustSize();
    r->move(x, y);
    return r;
}

}  // namespace tallora::loan::fields
