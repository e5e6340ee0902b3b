// The quick evaluation loop. Each record becomes a step whose code names its arithmetic and where its
// operands come from: a slot, or the accumulator holding the previous step's result, which saves
// reloading an 80-bit value just stored. Every result slot is still written. Faults are not tested per
// step: a fault flag up at the end sends the caller to the checked loop, which raises the same fault
// at the same operation as always.
#include "KelFastEvaluation.h"

#include <vector>

#include "KelFloatFaults.h"
#include "KelRandom.h"

namespace {

// Operand places of a binary step: S a slot, A the accumulator; first letter for the first operand.
enum TKelStepCode : std::uint32_t {
    kscNothing,  // a pass-through writes nothing
    kscCall,     // the record's own routine, which writes its result slot in memory
    kscNegateS,
    kscNegateA,
    kscSquareS,
    kscSquareA,
    kscCubeS,
    kscCubeA,
    kscFourthS,
    kscFourthA,
    kscAddSS,
    kscAddAS,
    kscAddSA,
    kscAddAA,
    kscSubtractSS,
    kscSubtractAS,
    kscSubtractSA,
    kscSubtractAA,
    kscMultiplySS,
    kscMultiplyAS,
    kscMultiplySA,
    kscMultiplyAA,
    kscDivideSS,
    kscDivideAS,
    kscDivideSA,
    kscDivideAA,
};

// The first code of each inline kind; binary kinds have four, unary ones two.
std::uint32_t InlineBase(std::uint8_t kind) {
    switch (kind) {
        case kkNegation: return kscNegateS;
        case kkSquare: return kscSquareS;
        case kkCube: return kscCubeS;
        case kkFourthPower: return kscFourthS;
        case kkSum: return kscAddSS;
        case kkDifference: return kscSubtractSS;
        case kkProduct: return kscMultiplySS;
        case kkQuotient: return kscDivideSS;
        default: return kscCall;
    }
}

bool IsBinary(std::uint8_t kind) {
    return kind == kkSum || kind == kkDifference || kind == kkProduct || kind == kkQuotient;
}

}  // namespace

struct TKelFastEvaluation::TStep {
    const Extended* first;
    const Extended* second;
    Extended* result;
    std::uint32_t code;
};

TKelFastEvaluation::TKelFastEvaluation(TKelOperationList& list)
    : FRecords(list.Operations()), FSteps(new TStep[list.OperationCount()]), FStepCount(list.OperationCount()) {
    std::vector<std::uint32_t> stoppable;
    const Extended* accumulator = nullptr;  // the slot whose value the accumulator holds, if any
    for (std::size_t k = 0; k < FStepCount; ++k) {
        const TKelOperation& op = FRecords[k];
        TStep& step = FSteps[k];
        step = {op.first, op.second, op.result, kscCall};
        const bool simple = op.routine && op.routine == SimpleOperatorRoutine(op.kind);
        if (simple && op.kind == kkPassThrough) {
            step.code = kscNothing;
        } else if (simple) {
            const bool firstFromAccumulator = accumulator && op.first == accumulator;
            const bool secondFromAccumulator = accumulator && op.second == accumulator;
            step.code = InlineBase(op.kind) +
                        (IsBinary(op.kind) ? firstFromAccumulator + 2 * secondFromAccumulator : firstFromAccumulator);
        }
        if (step.code == kscCall) FCallsRoutines = true;
        if (step.code == kscCall || op.kind == kkQuotient) stoppable.push_back(static_cast<std::uint32_t>(k));
        accumulator = step.code == kscCall || step.code == kscNothing ? nullptr : op.result;
    }
    // A stop returns the slot of the record after the one that stopped (its own when it is the last).
    FStoppableCount = stoppable.size();
    FStopErrors.reset(new std::uint8_t*[FStoppableCount]);
    FStopSlots.reset(new Extended*[FStoppableCount]);
    for (std::size_t k = 0; k < FStoppableCount; ++k) {
        const std::uint32_t index = stoppable[k];
        FStopErrors[k] = &FRecords[index].error;
        FStopSlots[k] = FRecords[index + 1 < FStepCount ? index + 1 : index].result;
    }
    FSavedSlots.reset(new Extended[FStoppableCount]);
    FSavedErrors.reset(new std::uint8_t[FStoppableCount]);
}

TKelFastEvaluation::~TKelFastEvaluation() = default;

void TKelFastEvaluation::Save() {
    if (FCallsRoutines) FSavedRandomState = KelRandomState();
    for (std::size_t k = 0; k < FStoppableCount; ++k) {
        FSavedSlots[k] = *FStopSlots[k];
        FSavedErrors[k] = *FStopErrors[k];
    }
}

void TKelFastEvaluation::Restore() {
    if (FCallsRoutines) KelSetRandomState(FSavedRandomState);
    for (std::size_t k = 0; k < FStoppableCount; ++k) {
        *FStopSlots[k] = FSavedSlots[k];
        *FStopErrors[k] = FSavedErrors[k];
    }
}

bool TKelFastEvaluation::Run(Extended& value, bool& calcError) {
    Save();
    const TStep* steps = FSteps.get();
    TKelOperation* records = FRecords;
    const std::size_t count = FStepCount;
    Extended accumulator = 0;
    std::size_t k = 0;

// Each inline step leaves its result in the accumulator and stores it.
#define KEL_BINARY_STEP(NAME, EXPRESSION, CHECK)          \
    case ksc##NAME##SS: {                                 \
        const Extended a = *step.first, b = *step.second; \
        CHECK accumulator = EXPRESSION;                   \
        break;                                            \
    }                                                     \
    case ksc##NAME##AS: {                                 \
        const Extended a = accumulator, b = *step.second; \
        CHECK accumulator = EXPRESSION;                   \
        break;                                            \
    }                                                     \
    case ksc##NAME##SA: {                                 \
        const Extended a = *step.first, b = accumulator;  \
        CHECK accumulator = EXPRESSION;                   \
        break;                                            \
    }                                                     \
    case ksc##NAME##AA: {                                 \
        const Extended a = accumulator, b = accumulator;  \
        CHECK accumulator = EXPRESSION;                   \
        break;                                            \
    }
#define KEL_UNARY_STEP(NAME, EXPRESSION) \
    case ksc##NAME##S: {                 \
        const Extended a = *step.first;  \
        accumulator = EXPRESSION;        \
        break;                           \
    }                                    \
    case ksc##NAME##A: {                 \
        const Extended a = accumulator;  \
        accumulator = EXPRESSION;        \
        break;                           \
    }
#define KEL_NO_CHECK
// A division by zero stops the run with the domain flag; its result slot keeps what it held.
#define KEL_DIVISOR_CHECK     \
    if (b == 0) {             \
        records[k].error = 1; \
        goto stopped;         \
    }                         \
    records[k].error = 0;

    for (; k < count; ++k) {
        const TStep& step = steps[k];
        switch (step.code) {
            case kscNothing: continue;
            case kscCall: {
                TKelOperation& op = records[k];
                op.error = 0;
                op.routine(op);
                if (op.error) goto stopped;
                continue;
            }
                KEL_UNARY_STEP(Negate, -a)
                KEL_UNARY_STEP(Square, a * a)
                KEL_UNARY_STEP(Cube, (a * a) * a)
                KEL_UNARY_STEP(Fourth, (a * a) * (a * a))
                KEL_BINARY_STEP(Add, a + b, KEL_NO_CHECK)
                KEL_BINARY_STEP(Subtract, a - b, KEL_NO_CHECK)
                KEL_BINARY_STEP(Multiply, a * b, KEL_NO_CHECK)
                KEL_BINARY_STEP(Divide, a / b, KEL_DIVISOR_CHECK)
            default: __builtin_unreachable();
        }
        *step.result = accumulator;
    }
#undef KEL_BINARY_STEP
#undef KEL_UNARY_STEP
#undef KEL_NO_CHECK
#undef KEL_DIVISOR_CHECK
    // The last result is read back from its slot only where the accumulator does not hold it: reading
    // an 80-bit value just stored waits for the store.
    if (steps[count - 1].code == kscNothing || steps[count - 1].code == kscCall)
        accumulator = *records[count - 1].result;
    return Finish(accumulator, false, value, calcError);
stopped:
    return Finish(*records[k + 1 < count ? k + 1 : k].result, true, value, calcError);
}

bool TKelFastEvaluation::Finish(Extended last, bool stopped, Extended& value, bool& calcError) {
    // The flags are not cleared before a run, as that costs more than the run: a flag left up by earlier
    // work sends this run to the checked loop once, and is cleared here for the next.
    if (FCallsRoutines ? KelPendingFloatFaults() : KelPendingX87Faults()) {
        Restore();
        KelClearFloatFaults();
        return false;
    }
    value = last;
    calcError = stopped;
    return true;
}
