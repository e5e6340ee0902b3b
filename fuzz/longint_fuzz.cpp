// Fuzzes the tools' text readers: the long-integer operations against the digit-by-digit reference on
// short operands and against their own inverses on longer ones, plus base conversion and number reading.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Exception.h"
#include "tests/tools/LongIntReference.h"
#include "tools/core/BaseConversion.h"
#include "tools/core/FloatText.h"
#include "tools/core/Measurement.h"
#include "tools/core/qlLongIntCalc.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The reference reads only the first point as a separator, like the real operations, but places any
// further point as a column marker; compare only where that cannot matter.
bool AtMostOnePoint(std::string_view s) { return s.find('.') == s.rfind('.'); }

}  // namespace

// Input: a budget byte, then operand A, a newline, operand B.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const long budget = data[0] % 60 + 1;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.find('\n');
    const std::string a(rest.substr(0, split));
    const std::string b(split == std::string_view::npos ? std::string_view() : rest.substr(split + 1));

    const std::string sum = tools::LongIntAdd(a, b);
    const std::string product = tools::LongIntMultiply(a, b);
    const std::string quotient = tools::LongIntDivide(a, b, budget);
    Require(tools::LongIntSubtract(sum, b) == tools::LongIntAdd(a, ""));
    const std::string ab = tools::LongIntSubtract(a, b), ba = tools::LongIntSubtract(b, a);
    Require(ab == "0" ? ba == "0" : ab[0] == '-' ? ba == ab.substr(1) : ba == "-" + ab);
    if (a.size() <= 40 && b.size() <= 40 && AtMostOnePoint(a) && AtMostOnePoint(b)) {
        Require(sum == reference::Add(a, b));
        Require(ab == reference::Subtract(a, b));
        Require(product == reference::Multiply(a, b));
        Require(quotient == reference::Divide(a, b, budget));
    }

    for (const auto& mode : tools::base::Modes()) tools::base::ConvertBase(mode.Code, rest);
    if (tools::IsValidFloat(rest)) {
        try {
            tools::measurement::ConvertMeasurement(budget % 42, rest);
        } catch (const EConvertError&) {
        } catch (const EMathError&) {
        }
    } else {
        try {
            tools::ReadFloat(rest);
            std::abort();
        } catch (const EConvertError&) {
        }
    }
    return 0;
}
