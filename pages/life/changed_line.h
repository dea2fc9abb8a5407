// A label whose one line changes often (the lifespan countdown, once a
// second) repaints only the part of the line that changed. Each repaint of a
// window goes to the display server as an image of the repainted area; a
// whole line every second is enough to fill the connection to the server,
// which then wakes the program a second time to send the rest.
#pragma once

#include <QRect>
#include <QString>

class QLabel;

namespace tallora {

// The part of the label to repaint when its text goes from `before` to
// `after`: empty when they are equal; from the first changed character (or
// the start of its run of digits or other characters, for a line drawn from
// runs) to the end of the line when the line keeps its width and its start (a
// single plain line, aligned left or centred); else the whole label.
QRect ChangedLinePart(const QLabel* label, const QString& before, const QString& after);

// Sets the label's text and repaints only ChangedLinePart of it, at once. From
// the first call on, the label draws a plain one-line text itself from runs
// laid out once (through a filter on its paint events).
void SetLineText(QLabel* label, const QString& text);

}  // namespace tallora
