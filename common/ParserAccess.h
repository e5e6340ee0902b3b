// The only path from a normalised text to the parser: is it valid, and its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TKelParser;

// The text of EOutOfMemory when a calculation runs out of memory.
inline constexpr std::string_view kOutOfMemoryMessage = "内存不足，无法完成计算。";

// True when the parser compiles and evaluates the normalised text without raising. Running out of memory
// says nothing about the text: it raises EOutOfMemory with kOutOfMemoryMessage for the general error report,
// and an evaluation cancelled through the parser's flag raises EEvaluationCancelled.
bool ExpressionIsValid(TKelParser& parser, std::string_view text);
// Why the parser refuses a text, where the reason is not the text's syntax but one of its limits.
enum class TInvalidReason {
    Syntax,            // not an expression, or an error the engine does not tell apart
    TooManyTerms,      // deeper than the 2,048 nesting levels: more than 2,049 terms, or brackets that deep
    NumberOutOfRange,  // a number or a value beyond the largest 80-bit value
    TooLong,           // a text beyond what the compiler takes
};

// ExpressionIsValid, with the reason when it is not.
std::optional<TInvalidReason> WhyInvalid(TKelParser& parser, std::string_view text);
// The reason in the words the windows and numlet-cli use; empty for Syntax, which needs no more words than
// "表达式无效".
std::string InvalidReasonText(TInvalidReason reason);

// The value of the normalised text as a double; 0 when the parser raises or the value is not a finite
// double (beyond the range of a double, an infinity or not-a-number). Raises EOutOfMemory as above.
double EvaluateExpression(TKelParser& parser, std::string_view text);
