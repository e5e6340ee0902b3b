// The quick evaluation loop. Each record becomes a step whose code names its arithmetic and where its
// operands come from: a slot; the accumulator, which holds the previous step's result and saves
// reloading an 80-bit value just stored; or a constant that is exact as a double, which loads faster
// than an 80-bit one. Every result slot is still written. Faults are not tested per step: a sign of one
// at the end sends the caller to the checked loop, which raises the same fault at the same operation as
// always.
#include "engine/KelFastEvaluation.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/KelFloatFaults.h"
#include "engine/KelFunctions.h"
#include "engine/KelRandom.h"

namespace {

// Where an operand comes from: a slot, the accumulator (the previous step's result), the register that
// holds the result of the step before that, or a constant held as a double. A step's code is its form's
// base plus the first operand's place, plus kPlaces times the second's for binary forms.
constexpr std::uint32_t kopSlot = 0, kopAccumulator = 1, kopPrevious = 2, kopConstant = 3;
constexpr std::uint32_t kPlaces = 4;

// The step after the last reads the value: from the accumulator, or from the slot its first operand
// names where the last record wrote its result in memory.
constexpr std::uint32_t kscEndInAccumulator = 0;
constexpr std::uint32_t kscEndInSlot = 1;
constexpr std::uint32_t kscNothing = 2;  // a pass-through writes nothing
constexpr std::uint32_t kscCall = 3;     // the record's own routine, which writes its result slot in memory
constexpr std::uint32_t kscNegate = 4;   // unary forms take a code per place
constexpr std::uint32_t kscSqrt = kscNegate + kPlaces;
constexpr std::uint32_t kscSquare = kscSqrt + kPlaces;
constexpr std::uint32_t kscCube = kscSquare + kPlaces;
constexpr std::uint32_t kscFourth = kscCube + kPlaces;
constexpr std::uint32_t kscAdd = kscFourth + kPlaces;  // binary forms one per pair of places
constexpr std::uint32_t kscSubtract = kscAdd + kPlaces * kPlaces;
constexpr std::uint32_t kscMultiply = kscSubtract + kPlaces * kPlaces;
constexpr std::uint32_t kscDivide = kscMultiply + kPlaces * kPlaces;
// Between records of a long list: a look at the cancel flag.
constexpr std::uint32_t kscCancelPoint = kscDivide + kPlaces * kPlaces;

// The first code of a record's inline form, kscCall when it has none. A product of a slot with itself
// is a square (the same arithmetic, one load less); SQRT is the one library routine run inline, as its
// only fault (a signalling NaN) leaves a NaN, which the run watches for like the arithmetic's faults.
std::uint32_t InlineBase(const TKelOperation& op) {
    if (op.kind == kkFunction1 && op.routine == KelSqrtRoutine()) return kscSqrt;
    if (!op.routine || op.routine != SimpleOperatorRoutine(op.kind)) return kscCall;
    switch (op.kind) {
        case kkPassThrough: return kscNothing;
        case kkNegation: return kscNegate;
        case kkSquare: return kscSquare;
        case kkCube: return kscCube;
        case kkFourthPower: return kscFourth;
        case kkSum: return kscAdd;
        case kkDifference: return kscSubtract;
        case kkProduct: return op.first == op.second ? kscSquare : kscMultiply;
        case kkQuotient: return kscDivide;
        default: return kscCall;
    }
}

bool IsBinary(std::uint32_t base) { return base >= kscAdd; }

// An 80-bit constant that a double holds exactly, bit for bit.
bool FitsDouble(Extended value) {
    const Extended widened = static_cast<double>(value);
    return std::memcmp(&widened, &value, 10) == 0;
}

}  // namespace

struct TKelFastEvaluation::TStep {
    union TOperand {
        const Extended* slot;
        double constant;
    };
    TOperand first, second;
    Extended* result;
    std::uint32_t code;
    std::uint32_t record;  // the index of the record decoded
};

TKelFastEvaluation::TKelFastEvaluation(TKelOperationList& list)
    : FRecords(list.Operations()),
      FSteps(new TStep[list.OperationCount() + list.OperationCount() / kKelCancelInterval + 1]),
      FStepCount(list.OperationCount()) {
    // Owned slots that no record writes are constants: their values never change.
    const Extended* slots = list.Slots();
    std::vector<bool> written(list.SlotCount());
    for (std::size_t k = 0; k < FStepCount; ++k) {
        const Extended* result = FRecords[k].result;
        if (result >= slots && result < slots + list.SlotCount()) written[result - slots] = true;
    }
    // The slots whose values the two registers hold, if any.
    const Extended* accumulator = nullptr;
    const Extended* previous = nullptr;
    auto operand = [&](const Extended* slot, TStep::TOperand& place) -> std::uint32_t {
        if (accumulator && slot == accumulator) return kopAccumulator;
        if (previous && slot == previous) return kopPrevious;
        const bool owned = slot >= slots && slot < slots + list.SlotCount();
        if (owned && !written[slot - slots] && FitsDouble(*slot)) {
            place.constant = static_cast<double>(*slot);
            return kopConstant;
        }
        place.slot = slot;
        return kopSlot;
    };
    std::size_t next = 0;  // the next step to write
    for (std::size_t k = 0; k < FStepCount; ++k) {
        if (k > 0 && k % kKelCancelInterval == 0) {
            FSteps[next].code = kscCancelPoint;
            FSteps[next++].record = static_cast<std::uint32_t>(k);
        }
        const TKelOperation& op = FRecords[k];
        TStep& step = FSteps[next++];
        const std::uint32_t base = InlineBase(op);
        step.first.slot = op.first;
        step.second.slot = op.second;
        step.result = op.result;
        step.code = base;
        step.record = static_cast<std::uint32_t>(k);
        if (base != kscCall && base != kscNothing) {
            step.code += operand(op.first, step.first);
            if (IsBinary(base)) step.code += kPlaces * operand(op.second, step.second);
        }
        if (base == kscCall) FCallsRoutines = true;
        // A stop returns the slot of the record after the one that stopped (its own when it is the last).
        if (base == kscCall || base == kscDivide || base == kscSqrt)
            FStops.push_back({&FRecords[k].error, FRecords[k + 1 < FStepCount ? k + 1 : k].result, 0, {}});
        // A pass-through leaves both registers alone; a call may change what they hold.
        if (base == kscCall) accumulator = previous = nullptr;
        if (base == kscCall || base == kscNothing) continue;
        previous = accumulator;
        accumulator = op.result;
    }
    TStep& end = FSteps[next];
    const bool lastInMemory = next == 0 || FSteps[next - 1].code == kscNothing || FSteps[next - 1].code == kscCall;
    end.code = lastInMemory ? kscEndInSlot : kscEndInAccumulator;
    end.first.slot = FStepCount ? FRecords[FStepCount - 1].result : nullptr;
    end.record = static_cast<std::uint32_t>(FStepCount);
    // Long lists read the status word once instead of watching each result.
    FWatchValues = !FCallsRoutines && FStepCount <= kWatchedStepsAtMost;
}

TKelFastEvaluation::~TKelFastEvaluation() = default;

void TKelFastEvaluation::Save() {
    if (FCallsRoutines) FSavedRandomState = KelRandomState();
    for (TStopPoint& stop : FStops) {
        std::memcpy(stop.savedSlot, stop.slot, sizeof stop.savedSlot);
        stop.savedError = *stop.error;
    }
}

void TKelFastEvaluation::Restore() {
    if (FCallsRoutines) KelSetRandomState(FSavedRandomState);
    for (const TStopPoint& stop : FStops) {
        std::memcpy(stop.slot, stop.savedSlot, sizeof stop.savedSlot);
        *stop.error = stop.savedError;
    }
}

namespace {

// What sqrtl computes, without its call for setting errno.
inline Extended SquareRoot(Extended a) {
    __asm__("fsqrt" : "+t"(a));
    return a;
}

// Only a finite value less itself is zero.
inline bool IsFinite(Extended value) { return value - value == 0; }

// Runs the steps from the first; gives the value the run reads and whether it stopped on a domain error.
// With kWatchValues it also notes any result that is not finite: every fault of the inline arithmetic
// leaves one (an overflow an infinity, an invalid operation a NaN), so a list without routine calls needs
// no status word, which costs more to read than a short list to run. The results are summed for that, one
// addition a step: a sum that met an infinity or a NaN never turns finite again. A sum that overflows on
// finite results only sends the run to the checked loop, which gives the same value.
template <bool kWatchValues>
[[gnu::always_inline]] inline Extended RunSteps(const TKelFastEvaluation::TStep* steps, TKelOperation* records,
                                                std::size_t count, TKelCancel cancel, bool& stopped, bool& suspect,
                                                bool& cancelled) {
    Extended accumulator = 0, previous = 0;
    Extended watched = 0;
    const TKelFastEvaluation::TStep* step = steps;

// Each inline step leaves its result in the accumulator and stores it.
#define KEL_OPERAND(PLACE, WHICH)                    \
    ((PLACE) == kopSlot          ? *step->WHICH.slot \
     : (PLACE) == kopAccumulator ? accumulator       \
     : (PLACE) == kopPrevious    ? previous          \
                                 : static_cast<Extended>(step->WHICH.constant))
#define KEL_BINARY_CASE(BASE, FIRST, SECOND, EXPRESSION, CHECK)                        \
    case BASE + FIRST + kPlaces* SECOND: {                                             \
        const Extended a = KEL_OPERAND(FIRST, first), b = KEL_OPERAND(SECOND, second); \
        CHECK previous = accumulator;                                                  \
        accumulator = EXPRESSION;                                                      \
        break;                                                                         \
    }
#define KEL_BINARY_ROW(BASE, FIRST, EXPRESSION, CHECK)              \
    KEL_BINARY_CASE(BASE, FIRST, kopSlot, EXPRESSION, CHECK)        \
    KEL_BINARY_CASE(BASE, FIRST, kopAccumulator, EXPRESSION, CHECK) \
    KEL_BINARY_CASE(BASE, FIRST, kopPrevious, EXPRESSION, CHECK)    \
    KEL_BINARY_CASE(BASE, FIRST, kopConstant, EXPRESSION, CHECK)
#define KEL_BINARY_STEP(BASE, EXPRESSION, CHECK)            \
    KEL_BINARY_ROW(BASE, kopSlot, EXPRESSION, CHECK)        \
    KEL_BINARY_ROW(BASE, kopAccumulator, EXPRESSION, CHECK) \
    KEL_BINARY_ROW(BASE, kopPrevious, EXPRESSION, CHECK)    \
    KEL_BINARY_ROW(BASE, kopConstant, EXPRESSION, CHECK)
#define KEL_UNARY_CASE(BASE, PLACE, EXPRESSION, CHECK) \
    case BASE + PLACE: {                               \
        const Extended a = KEL_OPERAND(PLACE, first);  \
        CHECK previous = accumulator;                  \
        accumulator = EXPRESSION;                      \
        break;                                         \
    }
#define KEL_UNARY_STEP(BASE, EXPRESSION, CHECK)             \
    KEL_UNARY_CASE(BASE, kopSlot, EXPRESSION, CHECK)        \
    KEL_UNARY_CASE(BASE, kopAccumulator, EXPRESSION, CHECK) \
    KEL_UNARY_CASE(BASE, kopPrevious, EXPRESSION, CHECK)    \
    KEL_UNARY_CASE(BASE, kopConstant, EXPRESSION, CHECK)
#define KEL_NO_CHECK
// A division by zero or the root of a negative number stops the run with the domain flag, as their
// routines do; the result slot keeps what it held.
#define KEL_STOP_IF(CONDITION)           \
    if (CONDITION) {                     \
        records[step->record].error = 1; \
        goto stopped;                    \
    }                                    \
    records[step->record].error = 0;

    for (;; ++step) {
        switch (step->code) {
            case kscEndInAccumulator: goto finished;
            case kscEndInSlot: accumulator = *step->first.slot; goto finished;
            case kscNothing: continue;
            case kscCancelPoint:
                if (KelCancelled(cancel)) [[unlikely]]
                    goto cancelledHere;
                continue;
            case kscCall: {
                // Never in a watched run, which then calls nothing and needs no registers saved.
                if constexpr (kWatchValues) __builtin_unreachable();
                TKelOperation& op = records[step->record];
                op.error = 0;
                op.routine(op);
                if (op.error) goto stopped;
                continue;
            }
                KEL_UNARY_STEP(kscNegate, -a, KEL_NO_CHECK)
                KEL_UNARY_STEP(kscSqrt, SquareRoot(a), KEL_STOP_IF(a < 0))
                KEL_UNARY_STEP(kscSquare, a * a, KEL_NO_CHECK)
                KEL_UNARY_STEP(kscCube, (a * a) * a, KEL_NO_CHECK)
                KEL_UNARY_STEP(kscFourth, (a * a) * (a * a), KEL_NO_CHECK)
                KEL_BINARY_STEP(kscAdd, a + b, KEL_NO_CHECK)
                KEL_BINARY_STEP(kscSubtract, a - b, KEL_NO_CHECK)
                KEL_BINARY_STEP(kscMultiply, a * b, KEL_NO_CHECK)
                KEL_BINARY_STEP(kscDivide, a / b, KEL_STOP_IF(b == 0))
            default: __builtin_unreachable();
        }
        if constexpr (kWatchValues) watched += accumulator;
        *step->result = accumulator;
    }
#undef KEL_OPERAND
#undef KEL_BINARY_CASE
#undef KEL_BINARY_ROW
#undef KEL_BINARY_STEP
#undef KEL_UNARY_CASE
#undef KEL_UNARY_STEP
#undef KEL_NO_CHECK
#undef KEL_STOP_IF
finished:
    stopped = false;
    suspect = kWatchValues && !IsFinite(watched);
    return accumulator;
cancelledHere:
    cancelled = true;
    stopped = false;
    suspect = false;
    return 0;
stopped:
    stopped = true;
    suspect = kWatchValues && !IsFinite(watched);
    // Like the checked loop, a stop reads the slot of the record after the one that stopped.
    const std::size_t k = step->record;
    return *records[k + 1 < count ? k + 1 : k].result;
}

}  // namespace

template <bool kWatchValues>
Extended TKelFastEvaluation::RunAs(bool& calcError, bool& faulted, TKelCancel cancel) {
    if (!FStops.empty() || FCallsRoutines) Save();
    bool stopped, suspect, cancelled = false;
    const Extended value =
        RunSteps<kWatchValues>(FSteps.get(), FRecords, FStepCount, cancel, stopped, suspect, cancelled);
    if (cancelled) [[unlikely]] {
        Recover();
        throw EEvaluationCancelled();
    }
    // Routines fault in either unit and may do so with a finite result: only the flags tell. They are
    // not cleared before a run, as that costs more than a short run: a flag left up by earlier work
    // sends one run to the checked loop and is cleared then.
    if constexpr (!kWatchValues) suspect = (FCallsRoutines ? KelPendingFloatFaults() : KelPendingX87Faults()) != 0;
    faulted = suspect;
    if (suspect) [[unlikely]]
        return Recover();
    calcError = stopped;
    return value;
}

Extended TKelFastEvaluation::Recover() {
    Restore();
    KelClearFloatFaults();
    return 0;
}

template Extended TKelFastEvaluation::RunAs<true>(bool&, bool&, TKelCancel);
template Extended TKelFastEvaluation::RunAs<false>(bool&, bool&, TKelCancel);
