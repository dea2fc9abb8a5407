#include "changed_line.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>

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

// What SetLineText measured last, so a tick shapes the long line once, not twice.
constexpr char kMeasured[] = "_tallora_measured_line";  // {text, font, width}

int LineWidth(const QLabel* label, const QFontMetrics& fm, const QString& text) {
    const QVariantList measured = label->property(kMeasured).toList();
    if (measured.size() == 3 && measured[0].toString() == text && measured[1].value<QFont>() == label->font())
        return measured[2].toInt();
    return fm.horizontalAdvance(text);
}

// ChangedLinePart, and the width of `after` when it was measured (else -1).
QRect Part(const QLabel* label, const QString& before, const QString& after, int* afterWidth) {
    *afterWidth = -1;
    if (before == after) return {};
    const QRect all = label->contentsRect();
    if (!StartStaysPut(label, before, after)) return all;
    const QFontMetrics fm(label->font());
    const int width = fm.horizontalAdvance(after);
    *afterWidth = width;
    if (LineWidth(label, fm, before) != width) return all;  // the line moves or grows

    qsizetype same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
    if (same > 0 && after[same - 1].isHighSurrogate()) --same;  // never half a character

    const QRect room = all.adjusted(label->margin(), 0, -label->margin(), 0);
    // A centred line starts where the label puts it; a left one at the left
    // edge or after its indent, so starting at the edge is never too late.
    const int start =
        (label->alignment() & Qt::AlignHCenter) ? room.left() + (room.width() - width) / 2 : room.left();
    // Where the changed tail begins, from the short tail rather than the long
    // head; rounding, kerning and glyphs reaching past their advance get a
    // character's width of room on the left.
    const int slack = fm.averageCharWidth() + 2;
    const int left = std::max(all.left(), start + width - fm.horizontalAdvance(after.mid(same)) - slack);
    return QRect(QPoint(left, all.top()), all.bottomRight());
}

}  // namespace

QRect ChangedLinePart(const QLabel* label, const QString& before, const QString& after) {
    int width = -1;
    return Part(label, before, after, &width);
}

void SetLineText(QLabel* label, const QString& text) {
    const QString before = label->text();
    if (before == text) return;
    int width = -1;
    const QRect part = Part(label, before, text, &width);
    label->setProperty(kMeasured, width < 0 ? QVariant() : QVariantList{text, label->font(), width});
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
