// The simple edition's one-line calculation.
#include "common/SimpleCalculation.h"

#include <cmath>
#include <cstdlib>

#include "common/DecimalExpansion.h"
#include "common/ParserAccess.h"
#include "common/ResultFormat.h"
#include "common/TextHelpers.h"
#include "common/TextRules.h"

// Trimming comes first, and the shared comma rule runs before "，" is dropped, so " 1,000+2= "
// becomes "1000+2".
std::string SimpleEchoText(std::string_view typed) {
    std::string s = ReplaceAll(TrimControlsAndSpaces(typed), "=", "");
    s = RemoveGroupingCommas(s);
    s = ReplaceAll(s, "，", "");
    s = ReplaceAll(s, "、", "/");
    return ReplaceAll(s, "　", "");
}

// Only the first character is looked at: "-5" becomes "0-5", "*3" becomes "3", and "--5" becomes
// "0--5".
std::string SimpleEngineText(std::string_view echo, bool filtrateComma) {
    std::string s(echo);
    if (!s.empty()) {
        char first = s.front();
        if (first == '-')
            s.insert(s.begin(), '0');
        else if (first == '+' || first == '*' || first == '/')
            s.erase(s.begin());
    }
    s = ReplaceAll(s, "\r", "");
    s = ReplaceAll(s, "\n", "");
    s = ReplaceAll(s, " ", "");
    s = ReplaceAll(s, kNul, "");
    if (filtrateComma) s = RemoveGroupingCommas(s);
    return ReplaceConstantsAndPercent(s);
}

double ReduceToSignificantDigits(double value, int digits) {
    if (!std::isfinite(value) || value == 0) return value;
    // Digits below 1 count as 1 and above 18 as 18; at 18 no rounding digit follows the cut.
    if (digits < 1) digits = 1;
    if (digits > 18) digits = 18;
    TDecimalExpansion e = DecimalExpansion18(value);
    std::string kept = e.Digits.substr(0, static_cast<std::size_t>(digits));
    int exponent = e.Exponent;
    // The digit after the cut decides and the sign is applied apart, so rounding is half away from
    // zero: 0.30000000000000004 expands to 300000000000000044, keeps 300000000000000 and reads
    // back as 0.3.
    if (digits < 18 && e.Digits[static_cast<std::size_t>(digits)] >= '5') {
        // For 9.999999999999999 at 15 digits, 999999999999999 grows to 1000000000000000, is cut
        // back to 15 digits and the exponent rises from 0 to 1, giving 10.
        IncrementDigits(kept);
        if (kept.size() > static_cast<std::size_t>(digits)) {  // 999... carried into a new first digit
            kept.pop_back();
            ++exponent;
        }
    }
    std::string text;
    if (e.Negative) text += '-';
    // The text is one digit, a point, the rest and the exponent, as "-1.23e4"; with one digit it
    // is "1.e4", which strtod still reads.
    text += kept[0];
    text += '.';
    text.append(kept, 1);
    text += 'e';
    text += std::to_string(exponent);
    double reduced = std::strtod(text.c_str(), nullptr);
    // Just below the largest double the rounded text can lie beyond it; the value then stays as it was.
    if (std::isinf(reduced)) return value;
    return reduced;
}

TSimpleOutcome SimpleCalculate(TKelParser& parser, std::string_view typed, const TSimpleOptions& options,
                               std::string_view decimals) {
    TSimpleOutcome outcome;
    outcome.EchoText = SimpleEchoText(typed);
    // An echo of only blanks, "=" and removed separators ends here before the parser is used, so
    // EngineText stays empty.
    if (outcome.EchoText.empty()) {
        outcome.Kind = TSimpleOutcomeKind::EmptyEcho;
        return outcome;
    }
    outcome.EngineText = SimpleEngineText(outcome.EchoText, options.FiltrateComma);
    if (!ExpressionIsValid(parser, outcome.EngineText)) {
        outcome.Kind = TSimpleOutcomeKind::Invalid;
        outcome.ResultBoxText.assign(1, '0');
        return outcome;
    }
    const TCalculationOutcome evaluated = EvaluateWithFault(parser, outcome.EngineText);
    // Reducing before formatting keeps noise past 15 digits, as in 0.1+0.2, out of the result
    // text.
    const double value = ReduceToSignificantDigits(evaluated.Value, 15);
    outcome.Kind = TSimpleOutcomeKind::Ok;
    outcome.Fault = evaluated.Fault;
    outcome.ResultText = FormatResult(value, decimals);
    // The history line is built before the fault check and whatever AutoAdd says; only
    // AppendHistory decides whether it is used.
    outcome.HistoryLine = outcome.EchoText + (options.KeepSpace ? " = " : "=") + outcome.ResultText;
    if (outcome.Fault != TCalculationFault::None) {
        // A fault's 0 is no result: it goes to no history line and no clipboard, and the input stays to be
        // corrected.
        outcome.ResultBoxText.assign(1, '0');
        return outcome;
    }
    // Only a faultless result reaches the options; otherwise the flags keep their false defaults.
    outcome.ClearInput = options.ClearInputAndResult;
    outcome.ResultBoxText = options.ClearInputAndResult ? "0" : outcome.ResultText;
    outcome.AppendHistory = options.AutoAdd;
    outcome.CopyResult = options.AutoCopy;
    return outcome;
}
