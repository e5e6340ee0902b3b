// The document calculation: the lines of a document (all, or those of a selection) to one value, or to the place
// where they stop being a valid expression.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/CalculationFault.h"
#include "common/ErrorLocation.h"

class TKelParser;

// What the document calculation gives for lines: their value, or where they fail.
struct TLinesOutcome {
    std::optional<double> value;
    std::optional<TErrorLocation> error;  // set exactly when value is not
    // Why a valid text has no proper value (its value is then EvaluateExpression's 0): a divisor of zero, a
    // domain error, an overflow. None for an invalid text.
    TCalculationFault fault = TCalculationFault::None;
};

// Texts shorter than this are calculated on the window's thread: they take well under a millisecond.
constexpr std::size_t kLongCalculationText = 20000;

// The lines together reach kLongCalculationText: a window calculates them off its own thread.
bool IsLongCalculation(const std::vector<std::string>& lines);

// Raises EOutOfMemory as the calculation does, and EEvaluationCancelled once cancel is set (the parser's own
// flag is put back after).
TLinesOutcome CalculateLines(const std::vector<std::string>& lines, TKelParser& parser,
                             const std::atomic_bool* cancel = nullptr);
