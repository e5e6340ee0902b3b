// CalculateLines: the road of F5 and of the live result, from lines to a value or a located error.
#include "common/DocumentCalculation.h"

#include "common/U_CommonFunction.h"

TLinesOutcome CalculateLines(const std::vector<std::string>& lines, TKelParser& parser) {
    TLinesOutcome outcome;
    const std::string text = BuildCalculationText(lines);
    if (ExpressionIsValid(parser, text))
        outcome.value = EvaluateExpression(parser, text);
    else
        outcome.error = LocateErrorOfInvalid(lines, parser);
    return outcome;
}

bool IsLongCalculation(const std::vector<std::string>& lines) {
    std::size_t length = 0;
    for (const std::string& line : lines) length += line.size();
    return length >= kLongCalculationText;
}
