#include "history_delegate.h"

#include <QPainter>
#include <utility>

#include "common/widgets/look.h"

namespace tallora::numpane {

namespace {

constexpr int kPadding = 6;

QFont ResultFont(const QFont& base) {
    QFont f = base;
    f.setBold(true);
    f.setPointSizeF(base.pointSizeF() * 1.25);
    return f;
}

// The smallest size a line shrinks to before its middle is elided.
constexpr qreal kSmallestPointSize = 7;

// A whole line in width: the largest size from the font's own down to the
// smallest at which it fits, or at the smallest size with the middle elided.
// A number is never cut at its left, where its leading digits are; the row's
// tooltip holds the whole text.
std::pair<QFont, QString> FitLine(const QString& text, QFont font, int width) {
    for (qreal size = font.pointSizeF(); size > kSmallestPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width) return {font, text};
    }
    font.setPointSizeF(kSmallestPointSize);
    return {font, QFontMetrics(font).elidedText(text, Qt::ElideMiddle, width)};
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
    const auto [expressionFont, expressionText] = FitLine(expression, option.font, r.width());
    painter->setPen(look::kGrey);
    painter->setFont(expressionFont);
    painter->drawText(QRect(r.left(), r.top(), r.width(), small.height()), Qt::AlignRight | Qt::AlignVCenter,
                      expressionText);
    const auto [resultFont, resultText] = FitLine(result, big, r.width());
    painter->setPen(Qt::black);
    painter->setFont(resultFont);
    painter->drawText(QRect(r.left(), r.top() + small.height(), r.width(), bigMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter, resultText);
    painter->setPen(QColor(230, 234, 238));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize HistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const int height = QFontMetrics(option.font).height() + QFontMetrics(ResultFont(option.font)).height();
    return QSize(option.rect.width(), height + kPadding);
}

}  // namespace tallora::numpane
