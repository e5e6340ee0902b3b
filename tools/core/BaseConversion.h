// The twelve conversion modes of the base-conversion tool and the conversion of one text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/core/Checked.h"

namespace tools::base {

// One conversion mode: the record this tool's window names MeasConvType, renamed here so that it is not
// confused with the measurement tool's record of that name.
struct TBaseConvMode {
    std::string_view Title;  // as the drop-down list shows it
    std::string_view Code;   // "2->8" ... "16->10"
};

std::span<const TBaseConvMode> Modes();

inline constexpr std::string_view kEmptySourceMessage = "请输入即将转换的数字。";

// The mode with this code, or null.
const TBaseConvMode* FindMode(std::string_view code);

// The text (UTF-8, blanks around it ignored) read as a whole number in `base` (2, 8, 10 or 16): an
// optional sign and digits of that base only, upper or lower case. Base 10 takes -2147483648 to
// 2147483647; bases 2, 8 and 16 take a 32-bit pattern up to FFFFFFFF (read as two's complement, so
// FFFFFFFF is -1) or, after a "-", a magnitude up to 2^31. Refusals:
//   empty          "请输入即将转换的数字。"
//   a bad digit    "不是有效的16进制数: 0x1F"
//   out of range   "超出32位整数的范围(-80000000～FFFFFFFF): 100000000", the range written in the base read
TChecked<int32_t> ReadBaseValue(int base, std::string_view text);

// The conversion of the window and numlet-cli: ReadBaseValue in the mode's source base, then the value
// written in its target base (a negative value in base 2, 8 or 16 as its 32-bit two's complement).
TChecked<std::string> ConvertBaseChecked(const TBaseConvMode& mode, std::string_view text);

// The lenient reading, kept for callers that want a result for every text: invalid digits take part
// with their alphabet value and sums wrap modulo 2^32. Converts the text (surrounding blanks ignored)
// by the mode with the given code. Negative values
// written in base 2, 8 or 16 appear as their 32-bit two's complement. Empty when the trimmed text is
// empty; std::nullopt for an unknown code.
std::optional<std::string> ConvertBase(std::string_view code, std::string_view text);

using tools::TrimBlanks;

}  // namespace tools::base
