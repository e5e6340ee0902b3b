// Base conversion of 32-bit integers with wrap-around arithmetic.
#include "tools/core/qlDigitally.h"

namespace tools {

int DigitValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const size_t position = kDigitAlphabet.find(c);
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

int32_t PowerOf(int32_t base, int count) {
    uint32_t result = 1;
    for (int i = 0; i < count; ++i) result *= static_cast<uint32_t>(base);
    return static_cast<int32_t>(result);
}

int32_t BaseToInt(std::string_view text, int base) {
    // The weight is carried from one position to the next rather than recomputed, so a long text
    // costs one pass; the sums are the same modulo 2^32.
    uint32_t sum = 0;
    uint32_t weight = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        sum += static_cast<uint32_t>(DigitValue(*it)) * weight;
        weight *= static_cast<uint32_t>(base);
    }
    return static_cast<int32_t>(sum);
}

std::string IntToBase(uint32_t value, int base, int width) {
    const auto b = static_cast<uint32_t>(base);
    std::string text;
    while (value >= b) {
        text.insert(text.begin(), kDigitAlphabet[value % b]);
        value /= b;
    }
    text.insert(text.begin(), kDigitAlphabet[value]);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

}  // namespace tools
