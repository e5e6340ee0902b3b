// The quick way to evaluate an operation list: the records decoded once into compact steps, the last two
// results kept in registers, and faults looked for once, at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/KelOperationList.h"

// Decoded from a list whose routines are assigned; refers to the list's records and slots, so it is
// rebuilt whenever the list is, and the list must outlive it. One evaluation at a time.
class TKelFastEvaluation {
public:
    explicit TKelFastEvaluation(TKelOperationList& list);
    ~TKelFastEvaluation();
    TKelFastEvaluation(const TKelFastEvaluation&) = delete;
    TKelFastEvaluation& operator=(const TKelFastEvaluation&) = delete;

    // Evaluates as EvaluateOperationList does, with the same values, slots, error bytes, random draws
    // and stopping rule. Sets faulted at any sign of a fault (in plain arithmetic a result that is not
    // finite, or results too large to sum; else a fault flag up at the end): everything a later read could see (the
    // random state, the error bytes, the slots a stop returns) has then been put back, the value means nothing, and the
    // caller runs the checked loop to raise exactly the fault it raises, or none.
    // The value is returned rather than stored: reading back an 80-bit value just stored is slow.
    // A list longer than kKelCancelInterval looks at cancel every so many steps; once it is set, the state is
    // put back as after a fault and EEvaluationCancelled raised.
    Extended Run(bool& calcError, bool& faulted, TKelCancel cancel = nullptr) {
        return FWatchValues ? RunAs<true>(calcError, faulted, cancel) : RunAs<false>(calcError, faulted, cancel);
    }

    struct TStep;

private:
    template <bool kWatchValues>
    Extended RunAs(bool& calcError, bool& faulted, TKelCancel cancel);
    // The state a fallback puts back, taken before each run.
    void Save();
    void Restore();
    // After a sign of a fault: the saved state put back and the flags cleared.
    [[gnu::cold, gnu::noinline]] Extended Recover();

    TKelOperation* FRecords;
    std::unique_ptr<TStep[]> FSteps;  // a step per record, a look at the cancel flag between, and the end
    std::size_t FStepCount;           // the records decoded
    // Each record that can stop the run: its error byte and the slot a stop there returns, with the values
    // saved before a run. Slots are copied as bytes: an 80-bit load and store pair costs more.
    struct TStopPoint {
        std::uint8_t* error;
        Extended* slot;
        std::uint8_t savedError;
        unsigned char savedSlot[10];
    };
    std::vector<TStopPoint> FStops;
    std::uint32_t FSavedRandomState = 0;
    bool FCallsRoutines = false;
    // Whether the run watches each result for a fault, rather than reading the status words at the end.
    bool FWatchValues = false;
    static constexpr std::size_t kWatchedStepsAtMost = 64;
};
