#include "history_delegate.h"

#include <QPainter>

#include "panels/kit/look.h"

namespace tallora::numpane {

namespace {

constexpr int kPadding = 6;

QFont ResultFont(const QFont& base) {
    QFont f = base;
    f.setBold(true);
    f.setPointSizeF(base.pointSizeF() * 1.25);
    return f;
}

}  // namespace

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    const QString expression = lines.value(0);
    const QString result = lines.value(1);
    painter->save();
    if (option.state & QStyle::State_MouseOver) painter->fillRect(option.rect, QColor(232, 242, 252));
    const QRect r = option.rect.adjusted(kPadding, kPadding / 2, -kPadding, -kPadding / 2);
    const QFontMetrics small(option.font);
    const QFont big = ResultFont(option.font);
    const QFontMetrics bigMetrics(big);
    painter->setPen(panelkit::kGrey);
    painter->setFont(option.font);
    painter->drawText(QRect(r.left(), r.top(), r.width(), small.height()), Qt::AlignRight | Qt::AlignVCenter,
                      small.elidedText(expression, Qt::ElideLeft, r.width()));
    painter->setPen(Qt::black);
    painter->setFont(big);
    painter->drawText(QRect(r.left(), r.top() + small.height(), r.width(), bigMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter,
                      bigMetrics.elidedText(result, Qt::ElideLeft, r.width()));
    painter->setPen(QColor(230, 234, 238));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize HistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const int height = QFontMetrics(option.font).height() + QFontMetrics(ResultFont(option.font)).height();
    return QSize(option.rect.width(), height + kPadding);
}

}  // namespace tallora::numpane
