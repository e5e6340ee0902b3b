// The decimal expansion of a double to 18 significant digits, on which all result rounding is decided.
#pragma once

#include <string>

struct TDecimalExpansion {
    bool Negative = false;
    std::string Digits;  // exactly 18 digits, the first not 0 (all 0 for a zero)
    int Exponent = 0;    // the first digit's weight is 10^Exponent
};

// For a finite value only: the expansion cut after its 18th significant digit.
TDecimalExpansion DecimalExpansion18(double value);
// For a finite value only: the expansion rounded half away from zero to 18 significant digits, as a
// fixed-point conversion at 18 digits gives it (1000000000000000.125 becomes 100000000000000013e-2).
TDecimalExpansion RoundedDecimalExpansion18(double value);

// Adds one to a string of decimal digits ("999" gives "1000").
void IncrementDigits(std::string& digits);
