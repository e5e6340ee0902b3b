// Whole numbers between digit texts of bases 2 to 36 and 32-bit integers, wrapping modulo 2^32.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

inline constexpr std::string_view kDigitAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Position of the upper-cased character in the alphabet, whatever the base; -1 outside it.
int DigitValue(char c);
// base^count wrapping modulo 2^32; 1 when count <= 0.
int32_t PowerOf(int32_t base, int count);
// Sum of digit value × base^position over every character, modulo 2^32 and read as signed.
// No digit is checked against the base, and characters outside the alphabet subtract base^position.
int32_t BaseToInt(std::string_view text, int base);
// Upper-case digit text of the value, with "0" in front up to `width` characters.
std::string IntToBase(uint32_t value, int base, int width = 0);

}  // namespace tools
