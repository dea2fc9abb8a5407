#include "loan_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "loan_look.h"

namespace tallora::loan {
namespace {

const QColor kPrepaidColor(70, 160, 90);

Fen Regular(const YearSummary& y) { return y.paid - y.prepaid; }

}  // namespace

Fen AxisStepFor(Fen most, int ticks) {
    Fen power = 1;
    for (;;) {
        for (Fen m : {1, 2, 5})
            if (m * power * ticks >= most) return m * power;
        power *= 10;
    }
}

QString AxisText(Fen fen) {
    QString s = QString::fromStdString(YuanText(fen));
    if (s.endsWith(QStringLiteral(".00"))) s.chop(3);
    return s;
}

PrincipalInterestChart::PrincipalInterestChart(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void PrincipalInterestChart::SetYears(std::vector<YearSummary> years, bool calendar) {
    years_ = std::move(years);
    calendar_ = calendar;
    Fen most = 0;
    for (const YearSummary& y : years_) most = std::max(most, Regular(y));
    axisStep_ = most > 0 ? AxisStepFor(most, 5) : 0;
    axisTop_ = axisStep_ > 0 ? (most + axisStep_ - 1) / axisStep_ * axisStep_ : 0;
    update();
}

void PrincipalInterestChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(look::kGrey);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics fm = fontMetrics();
    auto legend = [&](int x, const QColor& c, const QString& text) {
        p.fillRect(x, 8, 10, 10, c);
        p.setPen(Qt::black);
        p.drawText(x + 14, 4, 60, 18, Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    legend(width() - 210, look::kBlue, QStringLiteral("本金"));
    legend(width() - 156, look::kInterest, QStringLiteral("利息"));
    legend(width() - 102, kPrepaidColor, QStringLiteral("提前还款"));
    p.setPen(Qt::black);
    p.drawText(8, 4, 120, 18, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("每年还款（元）"));
    if (years_.empty() || axisTop_ <= 0) {
        p.setPen(look::kGrey);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("计算后显示每年所还本金与利息"));
        return;
    }
    // Room for the axis labels on the left and the prepayment labels on top.
    const int labelWidth = fm.horizontalAdvance(AxisText(axisTop_)) + 8;
    const QRect plot = rect().adjusted(labelWidth + 6, 44, -10, -22);
    auto yOf = [&](Fen v) {
        return plot.bottom() - plot.height() * static_cast<double>(v) / static_cast<double>(axisTop_);
    };
    for (Fen v = 0; v <= axisTop_; v += axisStep_) {
        const int y = static_cast<int>(yOf(v));
        p.setPen(QColor(225, 225, 225));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(Qt::black);
        p.drawText(2, y - 8, labelWidth, 16, Qt::AlignRight | Qt::AlignVCenter, AxisText(v));
    }
    p.setPen(Qt::black);
    p.drawLine(plot.left(), plot.top() - 4, plot.left(), plot.bottom());

    const int n = static_cast<int>(years_.size());
    const double slot = static_cast<double>(plot.width()) / n;
    const double barWidth = std::max(2.0, slot * 0.7);
    // Year labels far enough apart not to touch: every 1, 2, 5 or 10 years, and the last.
    const int gap = static_cast<int>(std::ceil(64.0 / slot));
    int labelEvery = 1;
    for (int step : {1, 2, 5, 10, 20, 50})
        if (step >= gap) {
            labelEvery = step;
            break;
        }
    for (int i = 0; i < n; ++i) {
        const YearSummary& y = years_[static_cast<std::size_t>(i)];
        const double x = plot.left() + slot * i + (slot - barWidth) / 2;
        const Fen principal = y.principal - y.prepaid;
        const double top = yOf(principal);
        p.fillRect(QRectF(x, top, barWidth, plot.bottom() - top), look::kBlue);
        const double interestTop = yOf(principal + y.interest);
        p.fillRect(QRectF(x, interestTop, barWidth, top - interestTop), look::kInterest);
        if (y.prepaid > 0) {
            // The prepayment sits on the bar up to the top of the axis; what does
            // not fit is cut with a break mark, and the amount is written above.
            const double want = yOf(principal + y.interest + y.prepaid);
            const double prepaidTop = std::max(want, static_cast<double>(plot.top()));
            p.fillRect(QRectF(x, prepaidTop, barWidth, interestTop - prepaidTop), kPrepaidColor);
            if (want < plot.top()) {
                p.setPen(QPen(Qt::white, 2));
                const double mid = plot.top() + 8;
                p.drawLine(QPointF(x - 1, mid + 3), QPointF(x + barWidth + 1, mid - 3));
            }
            p.setPen(kPrepaidColor.darker(130));
            const QString wan = QString::fromStdString(WanText(y.prepaid)) + QStringLiteral("万");
            p.drawText(QRectF(x + barWidth / 2 - 40, plot.top() - 20, 80, 16), Qt::AlignCenter, wan);
        }
        const bool last = i == n - 1;
        if ((i % labelEvery == 0 && (last || n - 1 - i >= gap)) || last) {
            p.setPen(Qt::black);
            const QString label = calendar_ ? QString::number(y.year) : QStringLiteral("第%1年").arg(y.year);
            p.drawText(QRectF(x + barWidth / 2 - 30, plot.bottom() + 3, 60, 16), Qt::AlignCenter, label);
        }
    }
}

}  // namespace tallora::loan
