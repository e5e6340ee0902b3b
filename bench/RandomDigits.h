// Operands for the long-integer benchmarks: n random decimal digits without a leading zero, the same for a seed.
#pragma once

#include <cstddef>
#include <random>
#include <string>

inline std::string Digits(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '0');
    for (auto& c : s) c = static_cast<char>('0' + rng() % 10);
    s[0] = static_cast<char>('1' + rng() % 9);
    return s;
}
