// CalculateLines: the road of F5 and of the live result, from lines to a value or a located error.
#include "common/DocumentCalculation.h"

#include "common/U_CommonFunction.h"

TLinesOutcome CalculateLines(const std::vector<std::string>& lines, TKelParser& parser) {
    TLinesOutcome outcome;
    const std::string text = BuildCalculationText(lines);
    if (ExpressionIsValid(parser, text)) {
        // The value and the reason it may not be one come from the same (second) evaluation.
        const TCalculationOutcome evaluated = EvaluateWithFault(parser, text);
        outcome.value = evaluated.Value;
        outcome.fault = evaluated.Fault;
    } else
        outcome.error = LocateErrorOfInvalid(lines, parser);
    return outcome;
}

bool IsLongCalculation(const std::vector<std::string>& lines) {
    std::size_t length = 0;
    for (const std::string& line : lines) length += line.size();
    return length >= kLongCalculationText;
}
