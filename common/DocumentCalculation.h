// The document calculation: the lines of a document (all, or those of a selection) to one value, or to the place
// where they stop being a valid expression.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/ErrorLocation.h"

class TKelParser;

// What the document calculation gives for lines: their value, or where they fail.
struct TLinesOutcome {
    std::optional<double> value;
    std::optional<TErrorLocation> error;  // set exactly when value is not
};

// Raises EOutOfMemory as the calculation does.
TLinesOutcome CalculateLines(const std::vector<std::string>& lines, TKelParser& parser);
