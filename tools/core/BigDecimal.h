// A GMP integer with a decimal scale: the exact value behind a lenient digit text.
#pragma once

#include <gmp.h>

#include <string>
#include <string_view>

namespace tools {

// value = digits × 10^-scale; a negative scale stands for trailing zeros of an integer.
class BigDecimal {
public:
    BigDecimal();
    ~BigDecimal();
    BigDecimal(const BigDecimal&) = delete;
    BigDecimal& operator=(const BigDecimal&) = delete;

    // Reads a digit text the way the long-integer tool does (see qlLongIntCalc.h).
    static void Read(std::string_view text, BigDecimal& out);
    // The canonical text: "-" for a negative value, no leading or trailing zeros, "0" for zero.
    std::string ToText() const;

    mpz_t digits;
    long scale = 0;
    // Count of decimal digits of |digits| (0 for zero), kept so division need not recount.
    long length = 0;
};

}  // namespace tools
