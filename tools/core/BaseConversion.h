// The twelve conversion modes of the base-conversion tool and the conversion of one text.
#pragma once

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

// Converts the text (surrounding blanks ignored) by the mode with the given code. Negative values
// written in base 2, 8 or 16 appear as their 32-bit two's complement. Empty when the trimmed text is
// empty; std::nullopt for an unknown code.
std::optional<std::string> ConvertBase(std::string_view code, std::string_view text);

using tools::TrimBlanks;

}  // namespace tools::base
