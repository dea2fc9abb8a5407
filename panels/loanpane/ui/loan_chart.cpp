#include "loan_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "common/widgets/look.h"

namespace tallora::loan {
namespace {

// The interest, beside the principal in the house blue.
const QColor kInterest(240, 140, 40);
const QColor kPrepaidColor(70, 160, 90);
const QColor kRateColor(200, 40, 40);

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
    const bool rates = ShowsRates();
    if (rates) {
        // The rate is a line, not a block.
        p.setPen(QPen(kRateColor, 2));
        p.drawLine(width() - 272, 13, width() - 262, 13);
        p.setPen(Qt::black);
        p.drawText(width() - 258, 4, 50, 18, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("年利率"));
    }
    legend(width() - 210, look::kBlue, QStringLiteral("本金"));
    legend(width() - 156, kInterest, QStringLiteral("利息"));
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
    // Room on the right for the rate axis when the rates are drawn.
    const int rateWidth = rates ? fm.horizontalAdvance(QStringLiteral("10.00%")) + 6 : 0;
    const QRect plot = rect().adjusted(labelWidth + 6, 44, -10 - rateWidth, -22);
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
        p.fillRect(QRectF(x, interestTop, barWidth, top - interestTop), kInterest);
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
    if (rates) DrawRates(p, plot, slot);
}

bool PrincipalInterestChart::ShowsRates() const {
    bool repriced = false, rated = false;
    for (const YearSummary& y : years_) {
        repriced = repriced || !y.repricingDays.empty();
        rated = rated || y.rate > 0;
    }
    return repriced && rated;
}

// Each year's rate at its end as a step line on its own axis at the right; a
// dot on each repricing year, its rate written where there is room (an
// assumed one in brackets), and the lowest and highest rate on the axis.
void PrincipalInterestChart::DrawRates(QPainter& p, const QRect& plot, double slot) {
    RateUnits lo = years_.front().rate, hi = lo;
    for (const YearSummary& y : years_) {
        lo = std::min(lo, y.rate);
        hi = std::max(hi, y.rate);
    }
    const double span = hi > lo ? static_cast<double>(hi - lo) : static_cast<double>(kRateUnitsPerPercent);
    const double base = hi > lo ? static_cast<double>(lo) : static_cast<double>(lo) - span / 2;
    // The line keeps to the middle band so that it never sits on the axis or the legend.
    auto yOf = [&](RateUnits r) {
        return plot.bottom() - plot.height() * (0.15 + 0.7 * (static_cast<double>(r) - base) / span);
    };
    const QFontMetrics fm = fontMetrics();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    for (std::size_t i = 0; i < years_.size(); ++i) {
        const double x0 = plot.left() + slot * static_cast<double>(i), x1 = x0 + slot;
        const double y = yOf(years_[i].rate);
        if (i == 0)
            path.moveTo(x0, y);
        else
            path.lineTo(x0, y);
        path.lineTo(x1, y);
    }
    p.setPen(QPen(Qt::white, 4));
    p.drawPath(path);
    p.setPen(QPen(kRateColor, 2));
    p.drawPath(path);
    double lastLabel = -1e9;
    RateUnits previous = -1;
    for (std::size_t i = 0; i < years_.size(); ++i) {
        const YearSummary& y = years_[i];
        const double cx = plot.left() + slot * (static_cast<double>(i) + 0.5);
        const double cy = yOf(y.rate);
        if (!y.repricingDays.empty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kRateColor);
            p.drawEllipse(QPointF(cx, cy), 3, 3);
            p.setBrush(Qt::NoBrush);
        }
        // The rate where it changes, where the label has room.
        QString text = QString::fromStdString(PercentText(y.rate));
        if (y.assumed) text = QStringLiteral("(") + text + QStringLiteral(")");
        const double w = fm.horizontalAdvance(text) + 4;
        if (y.rate != previous && cx - w / 2 > lastLabel + 2) {
            // On a light ground, so that it reads over the bars.
            const QRectF box(cx - w / 2, cy - 20, w, 16);
            p.fillRect(box, QColor(255, 255, 255, 225));
            p.setPen(kRateColor.darker(120));
            p.drawText(box, Qt::AlignCenter, text);
            lastLabel = cx + w / 2;
        }
        previous = y.rate;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kRateColor.darker(120));
    for (RateUnits r : {lo, hi}) {
        p.drawText(QRectF(plot.right() + 4, yOf(r) - 8, width() - plot.right() - 4, 16),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(PercentText(r)) + QStringLiteral("%"));
        if (hi == lo) break;
    }
}

}  // namespace tallora::loan
