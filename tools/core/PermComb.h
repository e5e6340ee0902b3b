// Permutations P(N, M) and combinations C(N, M) as exact digit texts.
#pragma once

#include <string>
#include <string_view>

namespace tools {

inline constexpr std::string_view kMGreaterThanNMessage = "M只能小于或者等于N。";

// N × (N-1) × ... × (N-M+1); "1" for M = 0 and "0" when M > N (the factors run through 0).
std::string Permutation(int n, int m);
// P(N, M) / M!, exact however many digits it has.
std::string Combination(int n, int m);

}  // namespace tools
