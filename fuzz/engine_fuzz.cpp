// Compiles and evaluates arbitrary bytes as an expression through the parser component, with both
// number formats; the engine's own exceptions are the expected way for bad input to end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "KelParser10.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the number format and the value of X; the rest is the expression.
    const std::uint8_t control = data[0];
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    TKelParser parser;
    parser.SetFixedNumberFormat((control & 1) == 0);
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
