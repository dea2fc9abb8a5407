// The tape as text: CSV for spreadsheets and plain text as a printed tape.
// Plain C++, no Qt; the panel writes the texts where the user chose.
#pragma once

#include <string>
#include <vector>

#include "panels/ledgpane/ledger_types.h"

namespace tallora::ledgpane {

// UTF-8 with a byte-order mark (so spreadsheets read the Chinese captions),
// CRLF line ends, a header row "序号,数值,键,结果,备注"; fields are quoted
// when they hold a comma, a quote or a line end.
std::string TapeCsv(const std::vector<TapeLine>& tape);

// One line per tape line, numbers right-aligned in columns, LF line ends.
std::string TapeText(const std::vector<TapeLine>& tape);

}  // namespace tallora::ledgpane
