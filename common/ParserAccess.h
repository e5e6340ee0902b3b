// The only path from a normalised text to the parser: is it valid, and its value.
#pragma once

#include <string_view>

class TKelParser;

// The text of EOutOfMemory when a calculation runs out of memory.
inline constexpr std::string_view kOutOfMemoryMessage = "内存不足，无法完成计算。";

// True when the parser compiles and evaluates the normalised text without raising. Running out of memory
// says nothing about the text: it raises EOutOfMemory with kOutOfMemoryMessage for the general error report,
// and an evaluation cancelled through the parser's flag raises EEvaluationCancelled.
bool ExpressionIsValid(TKelParser& parser, std::string_view text);
// The value of the normalised text as a double; 0 when the parser raises or the value is not a finite
// double (beyond the range of a double, an infinity or not-a-number). Raises EOutOfMemory as above.
double EvaluateExpression(TKelParser& parser, std::string_view text);
