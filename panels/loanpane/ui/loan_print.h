// The plan on paper or in a PDF: the loan's details on top, the monthly
// schedule with its 合计 row, then the yearly summary; a table's header row
// is repeated on each page it runs over, and every page is numbered.
#pragma once

#include <QDate>

#include "engine/loan_plan.h"

class QPrinter;

namespace tallora::loan {

// Lays the plan out on the printer's pages; false when the printer could not
// start (a PDF file that cannot be written, a printer that refused the job).
bool PrintPlan(QPrinter* printer, const PlanDocument& doc, const QDate& made);

}  // namespace tallora::loan
