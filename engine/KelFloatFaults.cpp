// Turning the sticky floating-point flags into the engine's exceptions.
#include "KelFloatFaults.h"

#include "KelExceptions.h"

void KelRaiseFloatFault(unsigned faults) {
    KelClearFloatFaults();
    if (faults & kKelFaultInvalid) throw EInvalidOp();
    if (faults & kKelFaultZeroDivide) throw EZeroDivide();
    throw EOverflow();
}
