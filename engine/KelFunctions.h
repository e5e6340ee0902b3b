// The built-in functions and the operator routines whose arithmetic is more than one step.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/KelTypes.h"

// One registered function: its upper-case name and the routine its operations run.
struct TKelFunctionEntry {
    const char* name;
    TKelRoutine routine;
};

// Functions of one argument, in the order of registration.
std::span<const TKelFunctionEntry> KelFunctions1();
// Functions of two arguments, in the order of registration; ARG(x, y) is one of them.
std::span<const TKelFunctionEntry> KelFunctions2();

// Routines of the remainder (7), integer quotient (8), integer power (9) and power (10) kinds;
// nullptr for every other kind.
TKelRoutine KelOperatorRoutine(std::uint8_t kind);

// The routine of SQRT, which the quick evaluation loop runs inline.
TKelRoutine KelSqrtRoutine();

// Shared operations of the routines, exposed for tests.
// Trunc: cut toward zero to a signed 64-bit integer. A value of magnitude 2^63 or more (or NaN) raises
// the invalid-operation fault and gives nothing; the caller then stops without writing its result.
std::optional<std::int64_t> KelTrunc(Extended x);
// a to the whole power n by repeated squaring; a negative n gives the reciprocal (a = 0 divides by zero).
Extended KelIntPower(Extended a, std::int32_t n);
