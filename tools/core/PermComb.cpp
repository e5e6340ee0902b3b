// Permutations and combinations computed with the long-integer operations.
#include "tools/core/PermComb.h"

#include "tools/core/qlLongIntCalc.h"

namespace tools {

namespace {

// The product of the M factors top, top-1, ...; a factor below zero reads as its digits alone, but
// by then a factor 0 has made the product 0.
std::string FallingProduct(int top, int m) {
    std::string product = "1";
    for (int i = 0; i < m; ++i) product = LongIntMultiply(product, std::to_string(top - i));
    return product;
}

}  // namespace

std::string Permutation(int n, int m) { return FallingProduct(n, m); }

std::string Combination(int n, int m) {
    const std::string numerator = FallingProduct(n, m);
    // The quotient is a whole number no longer than the numerator, so that many digits keep it exact.
    return LongIntDivide(numerator, FallingProduct(m, m), static_cast<long>(numerator.size()));
}

}  // namespace tools
