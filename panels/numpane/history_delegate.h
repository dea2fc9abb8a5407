// Draws one history row: the expression line in grey above its result in
// bold, both right-aligned, as on the calculator's own display. The row's
// text is "expression\nresult". A line too long for the row is drawn
// smaller, and at the smallest size with its middle left out, never its
// start: the leading digits of a number are the ones that matter.
#pragma once

#include <QStyledItemDelegate>

namespace tallora::numpane {

class HistoryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tallora::numpane
