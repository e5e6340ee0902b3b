// The decimal expansion of a double cut to 18 significant digits, on which all result rounding is decided.
#pragma once

#include <string>

struct TDecimalExpansion {
    bool Negative = false;
    std::string Digits;  // exactly 18 digits, the first not 0 (all 0 for a zero)
    int Exponent = 0;    // the first digit's weight is 10^Exponent
};

// For a finite value only.
TDecimalExpansion DecimalExpansion18(double value);

// Adds one to a string of decimal digits ("999" gives "1000").
void IncrementDigits(std::string& digits);
