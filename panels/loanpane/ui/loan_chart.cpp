#include "loan_chart.h"

#include <QPainter>
#include <algorithm>

#include "loan_look.h"

namespace tallora::loan {

PrincipalInterestChart::PrincipalInterestChart(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void PrincipalInterestChart::SetYears(std::vector<YearSplit> years) {
    years_ = std::move(years);
    update();
}

// Stacked bars, principal below and interest above, scaled to the largest year.
void PrincipalInterestChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(look::kGrey);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect plot = rect().adjusted(8, 26, -8, -18);
    auto legend = [&](int x, const QColor& c, const QString& text) {
        p.fillRect(x, 6, 10, 10, c);
        p.setPen(Qt::black);
        p.drawText(x + 14, 4, 40, 14, Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    legend(width() - 110, look::kBlue, QStringLiteral("本金"));
    legend(width() - 56, look::kInterest, QStringLiteral("利息"));
    if (years_.empty()) {
        p.setPen(look::kGrey);
        p.drawText(plot, Qt::AlignCenter, QStringLiteral("计算后显示每年所还本金与利息"));
        return;
    }
    Fen most = 1;
    for (const YearSplit& y : years_) most = std::max(most, y.principal + y.interest);
    const int n = static_cast<int>(years_.size());
    const double slot = static_cast<double>(plot.width()) / n;
    const double barWidth = std::max(1.0, slot * 0.7);
    for (int i = 0; i < n; ++i) {
        const double x = plot.left() + slot * i + (slot - barWidth) / 2;
        const double hp =
            plot.height() * static_cast<double>(years_[i].principal) / static_cast<double>(most);
        const double hi = plot.height() * static_cast<double>(years_[i].interest) / static_cast<double>(most);
        p.fillRect(QRectF(x, plot.bottom() - hp, barWidth, hp), look::kBlue);
        p.fillRect(QRectF(x, plot.bottom() - hp - hi, barWidth, hi), look::kInterest);
    }
    p.setPen(Qt::black);
    p.drawText(plot.left(), plot.bottom() + 2, 80, 14, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("第1年"));
    if (n > 1)
        p.drawText(plot.right() - 80, plot.bottom() + 2, 80, 14, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("第%1年").arg(n));
}

}  // namespace tallora::loan
