// Evaluation and release of operation lists, and the routines of the single-step operators.
#include "KelOperationList.h"

#include "KelFloatFaults.h"

TKelOperationList::TKelOperationList(std::size_t operationCount, std::size_t slotCount)
    : FOperationCount(operationCount),
      FSlotCount(slotCount),
      FOperations(new TKelOperation[operationCount]),
      FSlots(new Extended[slotCount]()) {}

namespace {

bool SelfChecking(const TKelOperation& op);

// Runs one operation; a routine other than the engine's own single-step ones may fault with a finite
// result, so the flags are read after it.
inline void Run(TKelOperation& op) {
    op.error = 0;
    op.routine(op);
    if (!SelfChecking(op)) KelCheckFloatFaults();
}

}  // namespace

Extended EvaluateOperationList(const TKelOperationList* list, bool& calcError) {
    TKelOperation* op = list ? list->Head() : nullptr;
    if (!op) return 0;
    calcError = false;
    // The flags are sticky: with none up before each operation, one up after it names that operation.
    KelClearFloatFaults();
    while (op->next && !calcError) {
        Run(*op);
        calcError = op->error != 0;
        op = op->next;
    }
    if (!calcError) {
        Run(*op);
        calcError = op->error != 0;
    }
    return *op->result;
}

void FreeOperationList(std::unique_ptr<TKelOperationList>& list, const TKelVariableTable&) {
    // Records, constant and result slots live in the list's own arrays; variable slots are never among them.
    list.reset();
}

namespace {

// The single-step routines test their own result before storing it, so a faulting operation leaves its
// result slot as it was.
inline void Store(TKelOperation& op, Extended r) {
    KelCheckArithmetic(r);
    *op.result = r;
}

void PassThrough(TKelOperation&) {}
// A change of sign never faults.
void Negate(TKelOperation& op) { *op.result = -*op.first; }
void Add(TKelOperation& op) { Store(op, *op.first + *op.second); }
void Subtract(TKelOperation& op) { Store(op, *op.first - *op.second); }
void Multiply(TKelOperation& op) { Store(op, *op.first * *op.second); }

void Divide(TKelOperation& op) {
    if (*op.second == 0)
        op.error = 1;
    else
        Store(op, *op.first / *op.second);
}

void Square(TKelOperation& op) { Store(op, *op.first * *op.first); }

// Overflow in the first product leaves an infinity that the second keeps, so one test at the end suffices.
void Cube(TKelOperation& op) {
    const Extended a = *op.first;
    Store(op, (a * a) * a);
}

void FourthPower(TKelOperation& op) {
    const Extended a = *op.first;
    const Extended square = a * a;
    Store(op, square * square);
}

constexpr TKelRoutine kSelfChecking[16] = {PassThrough, nullptr, Negate, Add, Subtract, Multiply, Divide, nullptr,
                                           nullptr, nullptr, nullptr, Square, Cube, FourthPower, nullptr, nullptr};

bool SelfChecking(const TKelOperation& op) { return op.kind < 16 && op.routine == kSelfChecking[op.kind]; }

}  // namespace

TKelRoutine SimpleOperatorRoutine(std::uint8_t kind) {
    switch (kind) {
        case kkPassThrough: return PassThrough;
        case kkNegation: return Negate;
        case kkSum: return Add;
        case kkDifference: return Subtract;
        case kkProduct: return Multiply;
        case kkQuotient: return Divide;
        case kkSquare: return Square;
        case kkCube: return Cube;
        case kkFourthPower: return FourthPower;
        default: return nullptr;
    }
}
