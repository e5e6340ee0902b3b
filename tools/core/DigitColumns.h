// The column walks behind LongIntAdd and LongIntSubtract: sum and difference of two lenient digit texts.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// Both read operands the way qlLongIntCalc.h describes and give the canonical text; linear in the
// operands' lengths, with no conversion to binary.
std::string AddDigitColumns(std::string_view a, std::string_view b);
std::string SubtractDigitColumns(std::string_view a, std::string_view b);

}  // namespace tools
