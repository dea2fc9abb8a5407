#include "look.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tallora::look {
namespace {

class Line : public QWidget {
  public:
    Line(QWidget* parent, bool dotted) : QWidget(parent), dotted_(dotted) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(dotted_ ? kGrey : kLine);
        pen.setStyle(dotted_ ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(0, 0, width(), 0);
    }

  private:
    bool dotted_;
};

}  // namespace

void PaintBack(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, kBack);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void SetTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, color);
        pal.setColor(group, QPalette::Text, color);
    }
    w->setPalette(pal);
}

QLabel* Caption(QWidget* parent, const QString& text, const QColor& color, int x, int y, int w, int h,
                CaptionFit fit) {
    auto* l = new QLabel(text, parent);
    if (fit == CaptionFit::Measured) {
        SetTextColor(l, color);
        if (w <= 0 || h <= 0) l->adjustSize();
        l->setGeometry(x, y, w > 0 ? w : l->width(), h > 0 ? h : l->height());
        return l;
    }
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TranslucentBackground);
    if (w > 0 && h > 0) {
        l->setGeometry(x, y, w, h);
    } else {
        FitCaption(l);
        l->move(x, y);
    }
    return l;
}

QLabel* PageHeading(QWidget* parent, const QString& text, int y, int lineGap) {
    QLabel* l = BoldCaption(Caption(parent, text, kBlue, 12, y));
    DottedLine(parent, y + l->height() + lineGap);
    return l;
}

QWidget* DottedLine(QWidget* parent, int y, int x, int width) {
    auto* w = new Line(parent, true);
    w->setGeometry(x, y, width, 1);
    return w;
}

QWidget* SolidLine(QWidget* parent, int y, int x, int width) {
    auto* w = new Line(parent, false);
    w->setGeometry(x, y, width, 1);
    return w;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& tooltip, int x, int y, int w,
                    int h) {
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(tooltip);
    b->setAccessibleName(caption);  // a screen reader says what the user reads
    b->setGeometry(x, y, w, h);
    return b;
}

void MakeBold(QWidget* w, int pointSize) {
    QFont f = w->font();
    f.setBold(true);
    if (pointSize > 0) f.setPointSize(pointSize);
    w->setFont(f);
}

QLabel* BoldCaption(QLabel* label) {
    MakeBold(label);
    FitCaption(label);
    return label;
}

void FitCaption(QLabel* label) {
    if (label->wordWrap() || label->textFormat() == Qt::RichText) {
        label->adjustSize();
        return;
    }
    const QFont f = label->font();
    // One em in pixels at the screen's logical resolution, taken from the
    // font's size alone (no font engine is loaded for it).
    const qreal dpi = label->logicalDpiY() > 0 ? label->logicalDpiY() : 96;
    const qreal em = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * dpi / 72.0;
    const qreal wide = em * (f.bold() ? 1.15 : 1.05);   // CJK and full-width characters
    const qreal narrow = em * (f.bold() ? 0.95 : 0.9);  // everything else ("%" and "W" are wide)
    qreal widest = 0;
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        qreal w = 0;
        for (QChar c : line) w += c.unicode() >= 0x1100 ? wide : narrow;
        widest = std::max(widest, w);
    }
    const QMargins m = label->contentsMargins();
    label->resize(int(std::ceil(widest)) + 4 + m.left() + m.right(),
                  int(std::ceil(em * 1.5 * lines.size())) + 2 + m.top() + m.bottom());
}

QString AccessibleFromCaption(const QString& caption) {
    QString s = caption.trimmed();
    if (s.endsWith(QStringLiteral("：")) || s.endsWith(QLatin1Char(':'))) s.chop(1);
    return s;
}

}  // namespace tallora::look
