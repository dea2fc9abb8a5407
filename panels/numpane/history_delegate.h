// Draws one history row: the expression line in grey above its result in
// bold, both right-aligned, as on the calculator's own display. The row's
// text is "expression\nresult".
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
