// What a key press means to the accounting calculator: a calculator key, a
// decimal or rounding setting, copy or paste. Keys of the main keyboard and
// the keypad; Alt and Meta combinations are the window's.
#pragma once

#include <QKeyEvent>

#include "panels/ledgpane/ledger_types.h"

namespace tallora::ledgpane {

struct KeyCommand {
    enum Kind { None, Press, Decimals, Rounding, Copy, Paste };
    Kind kind = None;
    Key key = Key::Equals;  // for Press
    int setting = 0;        // DecimalSetting or Rounding, for Decimals and Rounding
};

KeyCommand CommandFor(const QKeyEvent& event);

}  // namespace tallora::ledgpane
