// Evaluation and release of operation lists, and the routines of the single-step operators.
#include "engine/KelOperationList.h"

#include "engine/KelFloatFaults.h"

TKelOperationList::TKelOperationList(std::size_t operationCount, std::size_t slotCount)
    : FOperationCount(operationCount),
      FSlotCount(slotCount),
      FOperations(new TKelOperation[operationCount]),
      FSlots(new Extended[slotCount]()) {}

namespace {

bool SelfChecking(const TKelOperation& op);

}  // namespace

Extended EvaluateOperationList(const TKelOperationList* list, bool& calcError, TKelCancel cancel) {
    TKelOperation* op = list ? list->Head() : nullptr;
    if (!op) return 0;
    calcError = false;
    // The engine's single-step routines judge their own results. Any other routine may fault with a
    // finite result, so the sticky flags are cleared before the first of them and read after each:
    // with none up before an operation, one up after it names that operation.
    bool flagsClear = false;
    auto run = [&flagsClear](TKelOperation& current) {
        current.error = 0;
        if (SelfChecking(current)) {
            current.routine(current);
            return;
        }
        if (!flagsClear) {
            KelClearFloatFaults();
            flagsClear = true;
        }
        current.routine(current);
        KelCheckFloatFaults();
    };
    // A fault leaves calcError false; the domain flag is kept in a register until the end.
    bool failed = false;
    std::size_t untilLook = kKelCancelInterval;
    while (op->next && !failed) {
        if (--untilLook == 0) {
            untilLook = kKelCancelInterval;
            KelStopIfCancelled(cancel);
        }
        run(*op);
        failed = op->error != 0;
        op = op->next;
    }
    if (!failed) {
        run(*op);
        failed = op->error != 0;
    }
    calcError = failed;
    return *op->result;
}

void FreeOperationList(std::unique_ptr<TKelOperationList>& list, const TKelVariableTable&) {
    // Records, constant and result slots live in the list's own arrays; variable slots are never among them.
    list.reset();
}

namespace {

// The single-step routines test their own result before storing it, so a faulting operation leaves its
// result slot as it was.
inline void Store(TKelOperation& op, Extended r, Extended a, Extended b) {
    KelCheckArithmetic(r, a, b);
    *op.result = r;
}

void PassThrough(TKelOperation&) {}
// A change of sign never faults.
void Negate(TKelOperation& op) { *op.result = -*op.first; }
void Add(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    Store(op, a + b, a, b);
}

void Subtract(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    Store(op, a - b, a, b);
}

void Multiply(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    Store(op, a * b, a, b);
}

void Divide(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    if (b == 0)
        op.error = 1;
    else
        Store(op, a / b, a, b);
}

void Square(TKelOperation& op) {
    const Extended a = *op.first;
    Store(op, a * a, a, a);
}

// An overflow of the first product leaves an infinity that the second keeps (a is not 0 then), so the
// test of the final result tells the same as a test of each step.
void Cube(TKelOperation& op) {
    const Extended a = *op.first;
    Store(op, (a * a) * a, a, a);
}

void FourthPower(TKelOperation& op) {
    const Extended a = *op.first;
    const Extended square = a * a;
    Store(op, square * square, a, a);
}

constexpr TKelRoutine kSelfChecking[16] = {PassThrough, nullptr,     Negate,  Add,     Subtract, Multiply,
                                           Divide,      nullptr,     nullptr, nullptr, nullptr,  Square,
                                           Cube,        FourthPower, nullptr, nullptr};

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
