// Fuzzes the document and one-line calculations: text rules, the comma rule, the parser path, formatting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/SimpleCalculation.h"
#include "common/U_CommonFunction.h"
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
    TSimpleOptions options;
    options.FiltrateComma = data[0] & 1;
    TSimpleOutcome outcome = SimpleCalculate(parser, text, options, decimals);
    if (outcome.Kind == TSimpleOutcomeKind::Ok && outcome.ResultText.empty()) std::abort();
    return 0;
}
