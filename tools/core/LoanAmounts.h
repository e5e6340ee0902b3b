// The loan schedules' amounts in exact rational arithmetic, rounded to the cent only when written.
#pragma once

#include <string_view>

#include "engine/KelCancel.h"
#include "tools/core/LoanSchedule.h"

namespace tools::loan {

// Refuses with the message what the rate field holds when it is not a rate the exact amounts can be
// worked out from: not a number, negative, more than 12 decimals. Empty when the rate is fine.
std::string RateRefusal(std::string_view rateText);

// Writes the texts of every amount of a schedule already worked out in floats for the same input
// (which guards against amounts beyond any sensible range) from their exact values. A month at a time, each
// after a look at cancel (EEvaluationCancelled once it is set).
void WriteExactDebx(const LoanInput& input, Schedule& schedule, TKelCancel cancel = nullptr);
void WriteExactDebj(const LoanInput& input, Schedule& schedule, TKelCancel cancel = nullptr);

}  // namespace tools::loan
