// Detection of the floating-point faults the engine reports: invalid operation, division by zero, overflow.
#pragma once

#include <cstdint>

#include "engine/KelTypes.h"

// The sticky flag bits, at the same places in the x87 status word and in MXCSR.
constexpr unsigned kKelFaultInvalid = 0x01;
constexpr unsigned kKelFaultZeroDivide = 0x04;
constexpr unsigned kKelFaultOverflow = 0x08;
constexpr unsigned kKelFaultMask = kKelFaultInvalid | kKelFaultZeroDivide | kKelFaultOverflow;
// Underflow, denormal operand and inexact are deliberately ignored.

// The fault flags raised since the last clear (a subset of kKelFaultMask), from both units: the engine
// works in x87 long double, but library routines may use SSE for parts of their work.
inline unsigned KelPendingFloatFaults() {
    std::uint16_t status;
    unsigned csr;
    __asm__ volatile("fnstsw %0\n\tstmxcsr %1" : "=m"(status), "=m"(csr) : : "memory");
    return (status | csr) & kKelFaultMask;
}

// The fault flags of the x87 unit alone, for work that calls no library routine.
inline unsigned KelPendingX87Faults() {
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status) : : "memory");
    return status & kKelFaultMask;
}

// Clears the sticky flags of both units; writing MXCSR is slow, so only when a fault flag is up.
inline void KelClearFloatFaults() {
    if (!KelPendingFloatFaults()) return;
    unsigned csr;
    __asm__ volatile("fnclex\n\tstmxcsr %0" : "=m"(csr) : : "memory");
    csr &= ~0x3Fu;
    __asm__ volatile("ldmxcsr %0" : : "m"(csr) : "memory");
}

// Clears the flags and throws EInvalidOp, EZeroDivide or EOverflow (in this order of precedence).
[[noreturn]] void KelRaiseFloatFault(unsigned faults);

inline void KelCheckFloatFaults() {
    if (unsigned faults = KelPendingFloatFaults()) KelRaiseFloatFault(faults);
}

// Raises the fault of one rounded-to-nearest addition, subtraction, multiplication or division (by a
// non-zero divisor) whose result r is not finite: a NaN from operands that are no NaN is an invalid
// operation, an infinity from finite operands an overflow; otherwise nothing faulted.
void KelRaiseArithmeticFault(Extended r, Extended a, Extended b);

// The fault test of the engine's single-step routines, decided from the values alone: reading the
// status words waits for the x87 pipeline and would cost more than the arithmetic.
inline void KelCheckArithmetic(Extended r, Extended a, Extended b) {
    if (!__builtin_isfinite(r)) KelRaiseArithmeticFault(r, a, b);
}
