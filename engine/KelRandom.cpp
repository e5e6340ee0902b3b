// The program-wide random generator: one linear congruential state shared by every component.
#include "engine/KelRandom.h"

namespace {

std::uint32_t randomState = 0;

}  // namespace

Extended KelRandomDraw() {
    randomState = randomState * 134775813u + 1u;  // unsigned arithmetic wraps mod 2^32
    return static_cast<Extended>(randomState) * 0x1p-32L;
}

std::uint32_t KelRandomState() { return randomState; }

void KelSetRandomState(std::uint32_t state) { randomState = state; }
