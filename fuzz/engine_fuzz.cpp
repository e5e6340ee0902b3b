// Compiles and evaluates arbitrary bytes as an expression through the parser component, with both
// number formats; the engine's own exceptions are the expected way for bad input to end. Each read is
// repeated with the checked loop on a second copy of the list: the component's quick loop must give the
// same value bit for bit, the same CalcError, the same exception and the same random state. A text of
// operators and signs alone must not compile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/KelP10Build.h"
#include "engine/KelParser10.h"
#include "engine/KelRandom.h"

namespace {

// What one read gave: the value's bits or the exception's class, then CalcError and the random state.
template <class Read, class CalcError>
std::string ReadOutcome(Read read, CalcError calcError) {
    std::string outcome;
    try {
        const Extended value = read();
        outcome.assign(reinterpret_cast<const char*>(&value), 10);
    } catch (const Exception& e) {
        outcome = e.ClassName();
    }
    outcome += calcError() ? "+error" : "+ok";
    const std::uint32_t state = KelRandomState();
    outcome.append(reinterpret_cast<const char*>(&state), sizeof state);
    return outcome;
}

// Reads the component and the checked loop on its twin from the same random state; aborts on a difference.
void CompareReads(TKelParser& parser, TKelOperationList& twin, bool& twinCalcError) {
    const std::uint32_t state = KelRandomState();
    const std::string quick = ReadOutcome([&] { return parser.Value(); }, [&] { return parser.CalcError(); });
    KelSetRandomState(state);
    const std::string checked =
        ReadOutcome([&] { return EvaluateOperationList(&twin, twinCalcError); }, [&] { return twinCalcError; });
    if (quick != checked) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the number format and the value of X; the rest is the expression.
    const std::uint8_t control = data[0];
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool fixedNumberFormat = (control & 1) == 0;
    TKelParser parser;
    parser.SetFixedNumberFormat(fixedNumberFormat);
    parser.SetX(static_cast<Extended>(static_cast<int>(control >> 1) - 64) / 4);
    std::unique_ptr<TKelOperationList> twin;
    try {
        parser.SetExpression(text);
        twin = BuildOperationList(text, TKelNameTables{parser.Variables(), parser.Functions1(), parser.Functions2()},
                                  fixedNumberFormat);
    } catch (const Exception&) {
        return 0;
    }
    // Operators, signs, brackets and commas alone hold no operand: no such text is an expression.
    if (!text.empty() && text.find_first_not_of("+-*/^(), ") == std::string::npos) std::abort();
    KelAssignOperatorRoutines(*twin);
    bool twinCalcError = false;
    CompareReads(parser, *twin, twinCalcError);
    parser.SetY(1E4000L);  // a second read with other variables must behave as well
    CompareReads(parser, *twin, twinCalcError);
    return 0;
}
