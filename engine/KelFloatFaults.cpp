// Turning the sticky floating-point flags into the engine's exceptions.
#include "engine/KelFloatFaults.h"

#include "engine/KelExceptions.h"

// Clears the flags before throwing, so later checks start clean; with both invalid and zero-divide
// up (0x05), EInvalidOp wins.
void KelRaiseFloatFault(unsigned faults) {
    KelClearFloatFaults();
    if (faults & kKelFaultInvalid) throw EInvalidOp();
    if (faults & kKelFaultZeroDivide) throw EZeroDivide();
    throw EOverflow();
}

void KelRaiseArithmeticFault(Extended r, Extended a, Extended b) {
    if (__builtin_isnan(r)) {
        // A NaN carried in from a NaN operand is no new fault.
        if (!__builtin_isnan(a) && !__builtin_isnan(b)) throw EInvalidOp();
        return;
    }
    if (__builtin_isfinite(a) && __builtin_isfinite(b)) throw EOverflow();
}
