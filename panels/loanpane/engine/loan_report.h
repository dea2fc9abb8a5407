// The export of a computed loan: one method's plan with the loan's details on
// top, the same for the CSV file and the printed or PDF page.
#pragma once

#include <string>

#include "loan_form.h"
#include "loan_plan.h"

namespace tallora::loan {

// How the totals are reached, shown under them and printed with the plan.
std::string InterestNote();

// The plan of method index `method` (0 等额本息, 1 等额本金) of a successful evaluation.
PlanDocument MakePlanDocument(const Evaluation& e, int method);

}  // namespace tallora::loan
