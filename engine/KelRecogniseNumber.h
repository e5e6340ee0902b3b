// Number terms of the expression language and the operation kind a numeric exponent gives a power.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/KelTypes.h"

// π rounded to Extended.
constexpr Extended kKelPi = 3.14159265358979323846264338327950288L;

// Reads the whole text as a Number term into value; false when it is none. "PI" and "-PI" are ±π.
// With fixedNumberFormat the text must be [sign] digits [. digits] [E [sign] digits] with "." as the
// point (empty mantissa = 0); otherwise the C library's locale-dependent strtold must consume all of it.
// A number that rounds beyond the largest finite Extended raises EOverflow.
bool KelReadNumber(std::string_view text, bool fixedNumberFormat, Extended& value);
// KelReadNumber for a text that goes on, NUL-terminated, after its last character: strtold then reads in
// place, without copying the text, unless the number it finds runs on past the text's end.
bool KelReadNumberWithin(std::string_view text, bool fixedNumberFormat, Extended& value);

// Kind of a power whose exponent is the number v: 11, 12, 13 for the whole numbers 2, 3, 4, 9 for other
// whole numbers within the signed 32-bit range, 10 otherwise. Raises EInvalidOp when v cannot be
// truncated to a signed 64-bit integer (magnitude 2^63 or more, or not a number).
std::uint8_t KelPowerKind(Extended v);
