// Compiles and evaluates arbitrary bytes as an expression through the parser component, with both
// number formats; the engine's own exceptions are the expected way for bad input to end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "KelParser10.h"
#include "KelPruningHazards.h"

namespace {

// A long text with a number that raises when read (an overflow, a huge exponent) still compiles in
// quadratic time when the reading reaches that number late; such texts are kept to this length, so that
// the time limit catches anything slower.
constexpr std::size_t kLongestHazardText = 1024;

bool HoldsHazard(const std::string& text, bool fixedNumberFormat) {
    const std::string upper = KelUpperName(text);
    const TKelPruningHazards hazards(upper, fixedNumberFormat, '.');
    return hazards.Touches(0, static_cast<std::int32_t>(upper.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the number format and the value of X; the rest is the expression.
    const std::uint8_t control = data[0];
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool fixedNumberFormat = (control & 1) == 0;
    if (text.size() > kLongestHazardText && HoldsHazard(text, fixedNumberFormat)) text.resize(kLongestHazardText);
    TKelParser parser;
    parser.SetFixedNumberFormat(fixedNumberFormat);
    parser.SetX(static_cast<Extended>(static_cast<int>(control >> 1) - 64) / 4);
    try {
        parser.SetExpression(text);
        parser.Value();
        parser.SetY(1E4000L);  // a second read with other variables must behave as well
        parser.Value();
    } catch (const Exception&) {
    }
    return 0;
}
