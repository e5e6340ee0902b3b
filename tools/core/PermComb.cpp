// Permutations and combinations computed with the long-integer operations.
#include "tools/core/PermComb.h"

#include "tools/core/qlLongIntCalc.h"

namespace tools {

namespace {

// The product of the M factors top, top-1, ...; a factor below zero reads as its digits alone, but
// by then a factor 0 has made the product 0.
std::string FallingProduct(int top, int m, TKelCancel cancel) {
    std::string product = "1";
    for (int i = 0; i < m; ++i) {
        KelStopIfCancelled(cancel);
        product = LongIntMultiply(product, std::to_string(top - i));
    }
    return product;
}

}  // namespace

std::string Permutation(int n, int m, TKelCancel cancel) { return FallingProduct(n, m, cancel); }

std::string Combination(int n, int m, TKelCancel cancel) {
    const std::string numerator = FallingProduct(n, m, cancel);
    const std::string denominator = FallingProduct(m, m, cancel);
    KelStopIfCancelled(cancel);
    // The quotient is a whole number no longer than the numerator, so that many digits keep it exact.
    return LongIntDivide(numerator, denominator, static_cast<long>(numerator.size()));
}

}  // namespace tools
