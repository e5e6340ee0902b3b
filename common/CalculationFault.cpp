// The reasons a calculation that the engine accepts has no proper value, and their texts.
#include "common/CalculationFault.h"

#include "engine/KelParser10.h"

std::string CalculationFaultText(TCalculationFault fault) {
    switch (fault) {
        case TCalculationFault::None: return {};
        case TCalculationFault::DivisionByZero: return "除数为零";
        case TCalculationFault::InvalidOperation: return "无效运算";
        case TCalculationFault::Overflow: return "溢出";
        case TCalculationFault::DomainError: return "定义域错误";
    }
    return {};
}

TCalculationFault DomainFaultOf(const TKelCustomParser& parser) {
    const TKelOperationList* list = parser.OperationList();
    // Every operation before the one that stopped the evaluation has run with its flag cleared.
    for (const TKelOperation* op = list ? list->Head() : nullptr; op; op = op->next) {
        if (!op->error) continue;
        const bool divisor = op->kind == kkQuotient || op->kind == kkIntQuotient || op->kind == kkRemainder;
        return divisor ? TCalculationFault::DivisionByZero : TCalculationFault::DomainError;
    }
    return TCalculationFault::DomainError;
}

TCalculationFault FaultOfException(const Exception& e) {
    if (dynamic_cast<const EZeroDivide*>(&e)) return TCalculationFault::DivisionByZero;
    if (dynamic_cast<const EInvalidOp*>(&e)) return TCalculationFault::InvalidOperation;
    if (dynamic_cast<const EOverflow*>(&e)) return TCalculationFault::Overflow;
    return TCalculationFault::None;
}
