// The program-wide random generator behind RND and RANDOM.
#pragma once

#include <cstdint>

#include "engine/KelTypes.h"

// Advances the shared 32-bit state (state * 134775813 + 1 mod 2^32) and gives state / 2^32, in [0, 1).
// The state starts at 0 with the program and is never reseeded.
Extended KelRandomDraw();

// The raw state, so that tests running in one process can save, reset and restore it.
std::uint32_t KelRandomState();
void KelSetRandomState(std::uint32_t state);
