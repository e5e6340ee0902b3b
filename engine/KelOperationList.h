// An operation list: the records in evaluation order plus the constant and result slots they own.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/KelCancel.h"
#include "engine/KelTypes.h"

// Owns its records and its constant and result slots, each in one array, so evaluation walks
// memory front to back; variable slots belong to the component and are only referenced.
class TKelOperationList {
public:
    TKelOperationList(std::size_t operationCount, std::size_t slotCount);
    TKelOperationList(const TKelOperationList&) = delete;
    TKelOperationList& operator=(const TKelOperationList&) = delete;

    TKelOperation* Head() const { return FOperationCount ? FOperations.get() : nullptr; }
    std::size_t OperationCount() const { return FOperationCount; }
    TKelOperation* Operations() { return FOperations.get(); }
    // Constant and result slots, all 0 when the list is created.
    Extended* Slots() { return FSlots.get(); }
    std::size_t SlotCount() const { return FSlotCount; }

private:
    std::size_t FOperationCount;
    std::size_t FSlotCount;
    std::unique_ptr<TKelOperation[]> FOperations;
    std::unique_ptr<Extended[]> FSlots;
};

// Runs the list front to back with the stopping rule of a domain error; returns the value of the
// last visited operation's result slot. An empty (null) list gives 0 and leaves calcError alone.
// Invalid operation, division by zero and overflow raised by any operation throw EInvalidOp,
// EZeroDivide or EOverflow at once (calcError is then false). Every kKelCancelInterval operations it looks
// at cancel, and raises EEvaluationCancelled once it is set.
Extended EvaluateOperationList(const TKelOperationList* list, bool& calcError, TKelCancel cancel = nullptr);

// Frees everything the list owns (each constant and result slot once, no variable slot) and leaves
// the pointer empty.
void FreeOperationList(std::unique_ptr<TKelOperationList>& list, const TKelVariableTable& variables);

// Routines of the kinds whose arithmetic is a single step (0 to 6 and 11 to 13); nullptr for others.
TKelRoutine SimpleOperatorRoutine(std::uint8_t kind);
