// The long-integer tool's input check and its calculation as the window and numlet-cli run it.
#pragma once

#include <string>
#include <string_view>

#include "tools/core/Checked.h"
#include "tools/core/qlLongIntCalc.h"

namespace tools {

inline constexpr std::string_view kEmptyFirstOperandMessage = "请输入整数一!";
inline constexpr std::string_view kEmptySecondOperandMessage = "请输入整数二!";
inline constexpr std::string_view kDivideByZeroMessage = "除数不能为零";

enum class TLongIntOperation { Add, Subtract, Multiply, Divide };

// One operand, `name` being "整数一" or "整数二" for the messages. Blanks and line ends around the text are
// dropped; what remains must be digits with at most one point and at least one digit. Gives the
// canonical text (leading zeros and trailing fraction zeros dropped). Refusals:
//   empty            "请输入整数一!" / "请输入整数二!"
//   a sign in front  "整数一不能带正负号: -5"
//   anything else    "整数一不是有效的数字: 1,000" (a long text is quoted in part)
TChecked<std::string> ParseLongIntOperand(std::string_view text, std::string_view name);

// The significant digits the tool carries a quotient to: the length of the longer canonical operand,
// so "07" ÷ "2" is carried as far as "7" ÷ "2".
long QuotientDigits(std::string_view a, std::string_view b);

// Both operands checked (the first one first), then the operation. A quotient is carried to `digits`
// significant digits, or to QuotientDigits when `digits` is 0, and says its remainder; the other
// operations give an exact Value with Digits 0. A zero divisor is refused with "除数不能为零".
TChecked<TLongIntResult> CalculateLongInt(TLongIntOperation operation, std::string_view a, std::string_view b,
                                          long digits = 0);

}  // namespace tools
