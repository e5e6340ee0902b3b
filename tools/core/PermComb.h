// Permutations P(N, M) and combinations C(N, M) as exact digit texts.
#pragma once

#include <string>
#include <string_view>

#include "engine/KelCancel.h"

namespace tools {

inline constexpr std::string_view kMGreaterThanNMessage = "M只能小于或者等于N。";

// N × (N-1) × ... × (N-M+1); "1" for M = 0 and "0" when M > N (the factors run through 0). Looks at cancel
// before each factor (EEvaluationCancelled once it is set).
std::string Permutation(int n, int m, TKelCancel cancel = nullptr);
// P(N, M) / M!, exact however many digits it has; cancel as above, up to the one division.
std::string Combination(int n, int m, TKelCancel cancel = nullptr);

}  // namespace tools
