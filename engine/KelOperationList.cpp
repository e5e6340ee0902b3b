// Evaluation and release of operation lists, and the routines of the single-step operators.
#include "KelOperationList.h"

#include "KelFloatFaults.h"

TKelOperationList::TKelOperationList(std::size_t operationCount, std::size_t slotCount)
    : FOperationCount(operationCount),
      FSlotCount(slotCount),
      FOperations(new TKelOperation[operationCount]),
      FSlots(new Extended[slotCount]()) {}

Extended EvaluateOperationList(const TKelOperationList* list, bool& calcError) {
    TKelOperation* op = list ? list->Head() : nullptr;
    if (!op) return 0;
    calcError = false;
    KelClearFloatFaults();
    // The flags are sticky, so one test after each routine names the operation that faulted.
    while (op->next && !calcError) {
        op->error = 0;
        op->routine(*op);
        KelCheckFloatFaults();
        calcError = op->error != 0;
        op = op->next;
    }
    if (!calcError) {
        op->error = 0;
        op->routine(*op);
        KelCheckFloatFaults();
        calcError = op->error != 0;
    }
    return *op->result;
}

void FreeOperationList(std::unique_ptr<TKelOperationList>& list, const TKelVariableTable&) {
    // Records, constant and result slots live in the list's own arrays; variable slots are never among them.
    list.reset();
}

namespace {

void PassThrough(TKelOperation&) {}
void Negate(TKelOperation& op) { *op.result = -*op.first; }
void Add(TKelOperation& op) { *op.result = *op.first + *op.second; }
void Subtract(TKelOperation& op) { *op.result = *op.first - *op.second; }
void Multiply(TKelOperation& op) { *op.result = *op.first * *op.second; }

void Divide(TKelOperation& op) {
    if (*op.second == 0)
        op.error = 1;
    else
        *op.result = *op.first / *op.second;
}

void Square(TKelOperation& op) { *op.result = *op.first * *op.first; }

void Cube(TKelOperation& op) {
    const Extended a = *op.first;
    *op.result = (a * a) * a;
}

void FourthPower(TKelOperation& op) {
    const Extended a = *op.first;
    *op.result = (a * a) * (a * a);
}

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
