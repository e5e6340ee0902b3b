// The simple edition's one-line calculation: clean-up, evaluation, the 15-digit reduction and the history line.
#pragma once

#include <string>
#include <string_view>

#include "common/CalculationFault.h"

class TKelParser;

struct TSimpleOptions {
    bool ClearInputAndResult = false;
    bool AutoAdd = true;
    bool AutoCopy = true;
    // Applies the shared comma rule once more to the engine text; that rule leaves its own output as it is,
    // so the option never changes a result and never removes the separator of a two-argument call.
    bool FiltrateComma = false;
    bool KeepSpace = false;
};

enum class TSimpleOutcomeKind {
    EmptyEcho,  // nothing to calculate: the window changes nothing and shows no message
    Invalid,    // the result box shows "0" and the invalid-expression message is shown
    Ok,
};

struct TSimpleOutcome {
    TSimpleOutcomeKind Kind = TSimpleOutcomeKind::EmptyEcho;
    std::string EchoText;     // the typed text after the first clean-up; the history shows it
    std::string EngineText;   // what the parser received (empty for EmptyEcho)
    std::string ResultText;   // the formatted, reduced value (Ok only)
    std::string HistoryLine;  // echo, "=" or " = ", result (Ok only, whatever AutoAdd says)
    // Why the calculation has no proper value (Ok only): a division by zero, a domain error, an overflow. The
    // window then names the fault and shows "0", adds no history line and copies nothing; numlet-cli reports
    // the fault instead of a number.
    TCalculationFault Fault = TCalculationFault::None;
    // What the window does with the outcome (Ok only, from the options).
    std::string ResultBoxText;  // "0" when cleared or invalid, else the result text
    bool ClearInput = false;
    bool AppendHistory = false;
    bool CopyResult = false;
};

// Trimmed, then "=", ",", "，" and "　" removed (commas by the shared comma rule) and "、" made "/".
std::string SimpleEchoText(std::string_view typed);
// Leading sign fixed, CR, LF and spaces removed, the comma option, PI, LE and percent replaced.
std::string SimpleEngineText(std::string_view echo, bool filtrateComma);
// The value as its general decimal text with `digits` significant digits reads back, rounded half away from
// zero on the expansion cut to 18 significant digits. A value whose rounded text lies beyond the largest
// double is left as it is.
double ReduceToSignificantDigits(double value, int digits = 15);

// The whole command for one typed text with the given options and decimals text.
TSimpleOutcome SimpleCalculate(TKelParser& parser, std::string_view typed, const TSimpleOptions& options,
                               std::string_view decimals);
