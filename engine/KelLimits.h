// The limits on an expression's shape the compiler keeps, for the readers that must stop where it does.
#pragma once

#include <cstddef>

// Operations nest at most this deep: the top operation is level 1.
inline constexpr int kKelMaxLevel = 2048;
// At most this many operations stand on one level.
inline constexpr std::size_t kKelMaxLevelOperations = 5120;
