// Why a calculation that the engine accepts has no proper value: the reason behind "计算出错: <reason>".
#pragma once

#include <string>
#include <string_view>

#include "base/Exception.h"

class TKelCustomParser;
class TKelParser;

enum class TCalculationFault {
    None,              // a proper value
    DivisionByZero,    // a divisor of zero ("/", DIV, MOD), or the fault EZeroDivide
    InvalidOperation,  // the fault EInvalidOp, or a value that is not a number
    Overflow,          // the fault EOverflow, or a value beyond the range of a double (an infinity too)
    DomainError,       // an argument outside a function's domain: SQRT(-1), LN(0), POWER(-8,1/3)
};

// The reason as the windows and numlet-cli show it, UTF-8: "除数为零", "无效运算", "溢出", "定义域错误";
// empty for None.
std::string CalculationFaultText(TCalculationFault fault);

// Which domain error stopped the parser's last evaluation (read CalcError first: call only when it is
// true). The operation that set its error flag tells: a quotient, integer quotient or remainder has met a
// divisor of zero; any other routine an argument outside its domain.
TCalculationFault DomainFaultOf(const TKelCustomParser& parser);

// The floating-point faults EZeroDivide, EInvalidOp and EOverflow; None for any other exception.
TCalculationFault FaultOfException(const Exception& e);

struct TCalculationOutcome {
    double Value = 0;  // exactly what EvaluateExpression gives
    TCalculationFault Fault = TCalculationFault::None;
};

// EvaluateExpression together with the reason its value is not the expression's: a domain error, a
// floating-point fault while evaluating, or a value that no double holds. One compilation and one
// evaluation, as EvaluateExpression does. A text that does not compile gives 0 with the fault of its
// exception (None for the compiler's own errors): ExpressionIsValid is what tells invalid texts apart.
// Raises EOutOfMemory as EvaluateExpression does.
TCalculationOutcome EvaluateWithFault(TKelParser& parser, std::string_view text);
