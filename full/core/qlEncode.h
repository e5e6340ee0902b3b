// Hexadecimal text and the scrambling of one document line with a key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Exception.h"

// The message shown for a scrambled line of odd length.
inline constexpr std::string_view kCipherErrorMessage = "密文错误！";

// Two upper-case hexadecimal digits for every byte.
std::string TextToHex(std::string_view bytes);
// A "0" is appended to an odd-length text; then every pair of digits (either case) becomes one byte.
// Raises EConvertError for a pair that is not two hexadecimal digits.
std::string HexToText(std::string_view hex);
// The bytes of the text, each combined by exclusive or with every byte of the key, as upper-case hex.
std::string ScrambleText(std::string_view bytes, std::string_view key);
// The reverse of ScrambleText; no text (nullopt) for hex of odd length. Raises EConvertError for a pair
// that is not two hexadecimal digits.
std::optional<std::string> UnscrambleText(std::string_view hex, std::string_view key);
