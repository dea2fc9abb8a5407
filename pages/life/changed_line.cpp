#include "changed_line.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyleOption>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tallora {

namespace {

// Lines laid out from a fixed start: a changed tail leaves the head in place.
bool StartStaysPut(const QLabel* label, const QString& before, const QString& after) {
    const Qt::Alignment h = label->alignment() & Qt::AlignHorizontal_Mask;
    if (h != Qt::AlignLeft && h != Qt::AlignHCenter) return false;
    if (label->wordWrap() || label->layoutDirection() != Qt::LeftToRight) return false;
    if (label->textFormat() == Qt::RichText || label->textFormat() == Qt::MarkdownText) return false;
    for (const QString* text : {&before, &after}) {
        if (text->contains(QLatin1Char('\n')) || text->isRightToLeft()) return false;
        if (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(*text)) return false;
    }
    return true;
}

// Where a line of the given advance starts in the label: centred in its
// room, or at the room's left edge (a left line's indent only moves it right,
// so the edge is never too late).
qreal LineStartIn(const QLabel* label, qreal advance) {
    const QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    return (label->alignment() & Qt::AlignHCenter) ? room.left() + (room.width() - advance) / 2 : room.left();
}

// Room on either side of a changed stretch for rounding, kerning and glyphs
// that reach past their advance: a character's width.
qreal GlyphRoom(const QFontMetricsF& metrics) { return metrics.averageCharWidth() + 2; }

// A line drawn from runs: each stretch of digits, and each stretch of
// anything else, is laid out once and kept with its advance. A countdown's
// line changes every second, but only by numbers it has shown before, so
// after its first minute a tick lays out no text at all.
class RunLine final : public QObject {
  public:
    explicit RunLine(QLabel* label) : QObject(label), label_(label) { label->installEventFilter(this); }

    // The one for this label, made on first use.
    static RunLine* Of(QLabel* label) {
        if (auto* line = label->findChild<RunLine*>(QString(), Qt::FindDirectChildrenOnly)) return line;
        return new RunLine(label);
    }
    static RunLine* Existing(const QLabel* label) {
        return label->findChild<RunLine*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Whether the label's text is drawn from runs: one plain line without
    // spaces at its ends, centred or left in the middle of a label that has
    // nothing else to draw; anything else is the label's own paint.
    bool Draws(const QString& text) const {
        const QLabel* l = label_;
        if (text.isEmpty() || !l->isEnabled() || l->testAttribute(Qt::WA_StyleSheet)) return false;
        if ((l->alignment() & Qt::AlignVertical_Mask) != Qt::AlignVCenter) return false;
        if (l->frameWidth() != 0 || l->margin() != 0 || l->indent() > 0) return false;
        if (!l->pixmap().isNull() || l->movie() != nullptr) return false;
        if (l->textInteractionFlags() &
            (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
            return false;
        if (text.front().isSpace() || text.back().isSpace()) return false;
        return StartStaysPut(l, text, text);
    }

    // The advance of the whole line.
    qreal Advance(const QString& text) { return LayoutOf(text).advance; }
    // Where the run holding character `at` starts, from the line's start.
    qreal RunStart(const QString& text, qsizetype at) {
        const Layout& layout = LayoutOf(text);
        for (const Piece& piece : layout.pieces)
            if (piece.start + piece.run.length > at) return piece.x;
        return layout.advance;
    }
    // Where the line starts in the label.
    qreal LineStart(const QString& text) { return LineStartIn(label_, Advance(text)); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != label_ || event->type() != QEvent::Paint || !Draws(label_->text())) return false;
        Paint(static_cast<QPaintEvent*>(event)->rect());
        return true;
    }

  private:
    struct Run {
        QStaticText text;
        qreal advance = 0;
        qsizetype length = 0;
    };
    // A line cut into its runs, each placed after the one before it.
    struct Piece {
        Run run;
        qsizetype start = 0;
        qreal x = 0;
    };
    struct Layout {
        bool valid = false;
        QString text;
        std::vector<Piece> pieces;
        qreal advance = 0;
    };

    // Draws the line where the label's own paint puts it: the same pen as
    // the style gives a label's text, centred on the line's height.
    void Paint(const QRect& area) {
        const QString text = label_->text();
        QPainter p(label_);
        QStyleOption option;
        option.initFrom(label_);
        p.setPen(QPen(option.palette.brush(label_->foregroundRole()), p.pen().widthF()));
        const QFontMetricsF metrics(label_->font());
        const QRect r = label_->contentsRect();
        const qreal top = r.y() + (r.height() - (metrics.ascent() + metrics.descent())) / 2;
        const qreal start = LineStart(text);
        // Only the runs that reach into the area asked for (a tick asks for
        // the last few characters).
        const qreal room = GlyphRoom(metrics);
        for (const Piece& piece : LayoutOf(text).pieces) {
            const qreal x = start + piece.x;
            if (x + piece.run.advance + room >= area.left() && x - room <= area.right())
                p.drawStaticText(QPointF(x, top), piece.run.text);
        }
    }

    // The last two lines laid out: a tick compares the line before with the
    // line after, then paints the line after.
    const Layout& LayoutOf(const QString& text) {
        if (label_->font() != font_) {
            runs_.clear();
            font_ = label_->font();
            layouts_[0] = layouts_[1] = Layout();
        }
        for (const Layout& layout : layouts_)
            if (layout.valid && layout.text == text) return layout;
        Layout& layout = layouts_[next_];
        next_ = 1 - next_;
        layout = Layout();
        layout.valid = true;
        layout.text = text;
        qsizetype start = 0;
        while (start < text.size()) {
            const bool digits = text[start].isDigit();
            qsizetype end = start + 1;
            while (end < text.size() && text[end].isDigit() == digits) ++end;
            const Run& run = RunOf(text.mid(start, end - start));
            layout.pieces.push_back(Piece{run, start, layout.advance});
            layout.advance += run.advance;
            start = end;
        }
        return layout;
    }

    const Run& RunOf(const QString& piece) {
        auto it = runs_.constFind(piece);
        if (it != runs_.constEnd()) return *it;
        if (runs_.size() >= kMaxRuns) runs_.clear();  // a line that never repeats: start over
        Run run;
        run.text = QStaticText(piece);
        run.text.setTextFormat(Qt::PlainText);
        run.text.prepare(QTransform(), font_);
        run.advance = QFontMetricsF(font_).horizontalAdvance(piece);
        run.length = piece.size();
        return *runs_.insert(piece, run);
    }

    static constexpr qsizetype kMaxRuns = 512;
    QLabel* label_;
    QFont font_;
    QHash<QString, Run> runs_;
    Layout layouts_[2];
    int next_ = 0;
};

// The advance of a line in the label: from its runs when it draws them,
// else measured.
qreal LineAdvance(const QLabel* label, const QString& text) {
    if (RunLine* line = RunLine::Existing(label); line && line->Draws(text)) return line->Advance(text);
    return QFontMetricsF(label->font()).horizontalAdvance(text);
}

}  // namespace

QRect ChangedLinePart(const QLabel* label, const QString& before, const QString& after) {
    if (before == after) return {};
    const QRect all = label->contentsRect();
    if (!StartStaysPut(label, before, after)) return all;
    const qreal width = LineAdvance(label, after);
    if (LineAdvance(label, before) != width) return all;  // the line moves or grows

    qsizetype same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
    if (same > 0 && after[same - 1].isHighSurrogate()) --same;  // never half a character

    const QFontMetricsF fm(label->font());
    const qreal start = LineStartIn(label, width);
    // Where the changed tail begins: the start of its run when the line is
    // drawn from runs, else measured from the short tail rather than the
    // long head.
    qreal tail = 0;
    if (RunLine* line = RunLine::Existing(label); line && line->Draws(after))
        tail = width - line->RunStart(after, same);
    else
        tail = fm.horizontalAdvance(after.mid(same));
    const qreal slack = GlyphRoom(fm);
    const int left = std::max(all.left(), static_cast<int>(std::floor(start + width - tail - slack)));
    // Nothing changes past the end of a line that keeps its width and start.
    const int right = std::min(all.right(), static_cast<int>(std::ceil(start + width + slack)));
    return QRect(QPoint(left, all.top()), QPoint(right, all.bottom()));
}

void SetLineText(QLabel* label, const QString& text) {
    const QString before = label->text();
    if (before == text) return;
    RunLine::Of(label);
    const QRect part = ChangedLinePart(label, before, text);
    if (part == label->contentsRect() || !label->updatesEnabled()) {
        label->setText(text);
        return;
    }
    // QLabel repaints all of itself for a new text; held back here, and
    // only the changed part is asked for.
    label->setAttribute(Qt::WA_UpdatesDisabled, true);
    label->setText(text);
    label->setAttribute(Qt::WA_UpdatesDisabled, false);
    // Painted now rather than asked for: no event is posted, so the tick
    // that changed the text is the only time the program wakes.
    label->repaint(part);
}

}  // namespace tallora
