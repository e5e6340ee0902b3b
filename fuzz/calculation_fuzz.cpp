// Fuzzes the document and one-line calculations: text rules, the comma rule, the parser path, formatting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/DocumentCalculation.h"
#include "common/ParserAccess.h"
#include "common/ResultFormat.h"
#include "common/RunningTotals.h"
#include "common/SimpleCalculation.h"
#include "common/TextHelpers.h"
#include "common/TextRules.h"
#include "engine/KelParser10.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The engine's own speed on long texts is fuzzed by engine_fuzz; short documents keep every input well under the
    // time limit.
    if (size == 0 || size > 1024) return 0;
    std::string decimals(1, static_cast<char>('0' + data[0] % 10));
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }

    std::string once = RemoveGroupingCommas(text);
    if (RemoveGroupingCommas(once) != once) std::abort();

    static TKelParser parser;
    std::string expression = BuildCalculationText(lines);
    if (ExpressionIsValid(parser, expression)) {
        std::string result = FormatResult(EvaluateExpression(parser, expression), decimals);
        if (result.empty()) std::abort();
    }
    // The running total of the last line with code, and of one more line, is what the calculation of the lines
    // through it gives.
    const std::vector<std::optional<double>> totals = RunningTotals(lines, parser);
    std::size_t last = lines.size();
    while (last > 0 && TrimControlsAndSpaces(StripComment(lines[last - 1])).empty()) --last;
    for (std::size_t through : {last, std::size_t(data[0]) % lines.size() + 1}) {
        if (through == 0 || TrimControlsAndSpaces(StripComment(lines[through - 1])).empty()) continue;
        const std::vector<std::string> beginning(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(through));
        // An invalid beginning has no value; only a valid one is calculated (locating an error costs more).
        const std::optional<double> expected = ExpressionIsValid(parser, BuildCalculationText(beginning))
                                                   ? CalculateLines(beginning, parser).value
                                                   : std::nullopt;
        const std::optional<double>& total = totals[through - 1];
        if (total.has_value() != expected.has_value()) std::abort();
        if (total && *total != *expected) std::abort();
    }

    TSimpleOptions options;
    options.FiltrateComma = data[0] & 1;
    TSimpleOutcome outcome = SimpleCalculate(parser, text, options, decimals);
    if (outcome.Kind == TSimpleOutcomeKind::Ok && outcome.ResultText.empty()) std::abort();
    return 0;
}
