// The tape on paper or in a PDF: the date and time on top, then the tape's
// lines as the text export writes them, page after page.
#pragma once

#include <QDateTime>
#include <QPagedPaintDevice>
#include <vector>

#include "panels/ledgpane/ledger_types.h"

namespace tallora::ledgpane {

// Paints the tape on the device (a printer set up by the caller); false when
// the device could not be painted on.
bool PaintTape(QPagedPaintDevice& device, const std::vector<TapeLine>& tape, const QDateTime& when);

}  // namespace tallora::ledgpane
