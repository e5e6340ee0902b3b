// CalculateLines: the road of F5 and of the live result, from lines to a value or a located error.
#include "common/DocumentCalculation.h"

#include "common/ParserAccess.h"
#include "common/TextRules.h"
#include "engine/KelParser10.h"

namespace {

// The parser looks at the caller's flag for the length of one calculation.
class TParserCancel {
public:
    TParserCancel(TKelParser& parser, TKelCancel cancel) : FParser(parser), FSaved(parser.Cancel()) {
        if (cancel) parser.SetCancel(cancel);
    }
    ~TParserCancel() { FParser.SetCancel(FSaved); }
    TParserCancel(const TParserCancel&) = delete;
    TParserCancel& operator=(const TParserCancel&) = delete;

private:
    TKelParser& FParser;
    TKelCancel FSaved;
};

}  // namespace

TLinesOutcome CalculateLines(const std::vector<std::string>& lines, TKelParser& parser,
                             const std::atomic_bool* cancel) {
    const TParserCancel looking(parser, cancel);
    TLinesOutcome outcome;
    const std::string text = BuildCalculationText(lines);
    // Between the steps, each of which reads the whole text once more.
    KelStopIfCancelled(parser.Cancel());
    if (ExpressionIsValid(parser, text)) {
        KelStopIfCancelled(parser.Cancel());
        // The value and the reason it may not be one come from the same (second) evaluation.
        const TCalculationOutcome evaluated = EvaluateWithFault(parser, text);
        outcome.value = evaluated.Value;
        outcome.fault = evaluated.Fault;
    } else {
        KelStopIfCancelled(parser.Cancel());
        outcome.error = LocateErrorOfInvalid(lines, parser);
    }
    return outcome;
}

bool IsLongCalculation(const std::vector<std::string>& lines) {
    std::size_t length = 0;
    for (const std::string& line : lines) length += line.size();
    return length >= kLongCalculationText;
}
