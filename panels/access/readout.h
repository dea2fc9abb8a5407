// Labels that show a number or a message a screen reader must be able to
// read. Such a label keeps its accessible name (the caption, "结果"), and its
// shown text becomes the accessible value and text; every change is announced
// with the accessibility interface's value and text change events.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QString>
#include <functional>

namespace tallora::panels {

// Makes the label a readout. Call once, when the label is built.
void MarkReadout(QLabel* label);

enum class Announce { Normal, Alert };

// Shows text in a readout and announces it when it changed; Alert also
// raises an alert event, for error texts that appear.
void SetReadout(QLabel* label, const QString& text, Announce how = Announce::Normal);

// Sees every announcement as it goes out (the accessibility interface drops
// events while no assistive tool listens, so tests watch here). Returns the
// observer it replaced; each library that links this code has its own.
using AnnounceObserver = std::function<void(QObject* label, QAccessible::Event type, const QString& text)>;
AnnounceObserver SetAnnounceObserver(AnnounceObserver observer);

}  // namespace tallora::panels
