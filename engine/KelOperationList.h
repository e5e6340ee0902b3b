// An operation list: the records in evaluation order plus the constant and result slots they own.
#pragma once

#include <memory>

#include "KelTypes.h"

// Owns its records and its constant and result slots; variable slots belong to the component.
// The storage behind the records is the compiler's business; callers only walk head -> next.
class TKelOperationList {
public:
    TKelOperationList();
    ~TKelOperationList();
    TKelOperationList(const TKelOperationList&) = delete;
    TKelOperationList& operator=(const TKelOperationList&) = delete;

    TKelOperation* Head() const { return FHead; }

    struct Storage;  // defined by the compiler
    Storage& Store() { return *FStorage; }

private:
    friend class TKelListBuilder;
    TKelOperation* FHead = nullptr;
    std::unique_ptr<Storage> FStorage;
};

// Runs the list front to back with the stopping rule of a domain error; returns the value of the
// last visited operation's result slot. An empty (null) list gives 0 and leaves calcError alone.
// Invalid operation, division by zero and overflow raised by any operation throw EInvalidOp,
// EZeroDivide or EOverflow at once (calcError is then false).
Extended EvaluateOperationList(const TKelOperationList* list, bool& calcError);

// Frees everything the list owns (each constant and result slot once, no variable slot) and leaves
// the pointer empty.
void FreeOperationList(std::unique_ptr<TKelOperationList>& list, const TKelVariableTable& variables);

// Routines of the kinds whose arithmetic is a single step (0 to 6 and 11 to 13); nullptr for others.
TKelRoutine SimpleOperatorRoutine(std::uint8_t kind);
