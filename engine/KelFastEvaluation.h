// The quick way to evaluate an operation list: the records decoded once into compact steps, the
// previous result kept in a register, and the fault flags read once at the end.
#pragma once

#include <cstdint>
#include <memory>

#include "KelOperationList.h"

// Decoded from a list whose routines are assigned; refers to the list's records and slots, so it is
// rebuilt whenever the list is, and the list must outlive it. One evaluation at a time.
class TKelFastEvaluation {
public:
    explicit TKelFastEvaluation(TKelOperationList& list);
    ~TKelFastEvaluation();
    TKelFastEvaluation(const TKelFastEvaluation&) = delete;
    TKelFastEvaluation& operator=(const TKelFastEvaluation&) = delete;

    // Evaluates as EvaluateOperationList does, with the same values, slots, error bytes, random draws
    // and stopping rule. Gives false when a fault flag is up at the end: everything a later read could
    // see (the random state, the error bytes, the slots a stop returns) has then been put back, and the
    // caller runs the checked loop to raise exactly the fault it raises.
    bool Run(Extended& value, bool& calcError);

    struct TStep;

private:
    // The state a fallback puts back, taken before each run.
    void Save();
    void Restore();
    // Reads the fault flags and gives the run's outcome, or puts everything back on a fault.
    bool Finish(Extended last, bool stopped, Extended& value, bool& calcError);

    TKelOperation* FRecords;
    std::unique_ptr<TStep[]> FSteps;
    std::size_t FStepCount;
    // For each record that can stop the run: its error byte and the slot a stop there returns.
    std::unique_ptr<std::uint8_t*[]> FStopErrors;
    std::unique_ptr<Extended*[]> FStopSlots;
    std::unique_ptr<Extended[]> FSavedSlots;
    std::unique_ptr<std::uint8_t[]> FSavedErrors;
    std::size_t FStoppableCount = 0;
    std::uint32_t FSavedRandomState = 0;
    bool FCallsRoutines = false;
};
