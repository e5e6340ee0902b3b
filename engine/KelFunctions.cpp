// The built-in functions and the operator routines MOD, DIV, integer power and power, in Extended.
// Floating-point faults come from the arithmetic itself: the evaluation loop reads the status flags
// after every routine, so a routine only has to perform the faulting operation.
#include "engine/KelFunctions.h"

#include <cmath>
#include <limits>

#include "engine/KelRandom.h"

namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288L;
constexpr Extended kHalfPi = kPi / 2;
constexpr Extended kTwoPi = kPi * 2;
constexpr Extended kLog10Of2 = 0.301029995663981195213738894724493027L;
constexpr Extended kEpsilon = 1E-16L;
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
constexpr Extended kMaxInt32 = 2147483647;

// The faults below are raised with x87 arithmetic on volatile operands, which the optimiser keeps:
// libm signals some of them (the logarithm of 0 or of a negative number, the square root of a
// negative number) only in the SSE status word.
void RaiseInvalid() {
    volatile Extended zero = 0;
    volatile Extended nan = zero / zero;
    (void)nan;
}

Extended InvalidResult() {
    RaiseInvalid();
    return std::numeric_limits<Extended>::quiet_NaN();
}

Extended NegativeInfinityByZeroDivide() {
    volatile Extended zero = 0;
    return -1 / zero;
}

// √t, raising invalid operation for t < 0.
Extended SqrtOrFault(Extended t) { return t < 0 ? InvalidResult() : sqrtl(t); }

// ln a, raising invalid operation for a < 0 and division by zero for a = 0.
Extended LnOrFault(Extended a) {
    if (a < 0) return InvalidResult();
    if (a == 0) return NegativeInfinityByZeroDivide();
    return logl(a);
}

Extended Int(Extended x) { return truncl(x); }
Extended Frac(Extended x) { return x - truncl(x); }

Extended ArcSin(Extended x) { return atan2l(x, SqrtOrFault(1 - x * x)); }
Extended ArcCos(Extended x) { return atan2l(SqrtOrFault(1 - x * x), x); }

void Sin(TKelOperation& op) { *op.result = sinl(*op.first); }
void Cos(TKelOperation& op) { *op.result = cosl(*op.first); }

void Tan(TKelOperation& op) {
    const Extended x = *op.first;
    const Extended c = cosl(x);
    if (c == 0) {
        op.error = 1;
        return;
    }
    *op.result = sinl(x) / c;
}

void Cot(TKelOperation& op) { *op.result = 1 / tanl(*op.first); }
void Sec(TKelOperation& op) { *op.result = 1 / cosl(*op.first); }
void Csc(TKelOperation& op) { *op.result = 1 / sinl(*op.first); }

// expl raises overflow itself when e^x or e^-x is too large.
void Sinh(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = (expl(x) - expl(-x)) * 0.5L;
}

void Cosh(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = (expl(x) + expl(-x)) * 0.5L;
}

void ArcSinRoutine(TKelOperation& op) { *op.result = ArcSin(*op.first); }
void ArcCosRoutine(TKelOperation& op) { *op.result = ArcCos(*op.first); }
void ArcTan(TKelOperation& op) { *op.result = atanl(*op.first); }

void ArcCot(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = fabsl(x) <= kEpsilon ? kHalfPi : atanl(1 / x);
}

void ArcSec(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = fabsl(x) <= kEpsilon ? kInfinity : ArcCos(1 / x);
}

void ArcCsc(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = fabsl(x) <= kEpsilon ? kInfinity : ArcSin(1 / x);
}

void Cotan(TKelOperation& op) {
    const Extended x = *op.first;
    if (x == 0) {
        op.error = 1;
        return;
    }
    *op.result = 1 / tanl(x);
}

void Exp(TKelOperation& op) { *op.result = expl(*op.first); }

void Ln(TKelOperation& op) {
    const Extended x = *op.first;
    if (x <= 0) {
        op.error = 1;
        return;
    }
    *op.result = logl(x);
}

void Log10(TKelOperation& op) {
    const Extended x = *op.first;
    if (x <= 0) {
        op.error = 1;
        return;
    }
    *op.result = log2l(x) * kLog10Of2;
}

void Log2(TKelOperation& op) {
    const Extended x = *op.first;
    if (x <= 0) {
        op.error = 1;
        return;
    }
    *op.result = log2l(x);
}

void Sqr(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = x * x;
}

void Sqrt(TKelOperation& op) {
    const Extended x = *op.first;
    if (x < 0) {
        op.error = 1;
        return;
    }
    *op.result = sqrtl(x);
}

void Abs(TKelOperation& op) { *op.result = fabsl(*op.first); }
void Trunc(TKelOperation& op) { *op.result = Int(*op.first); }
// The same value as TRUNC; a routine of its own so that a listing can tell the two names apart.
void IntRoutine(TKelOperation& op) { *op.result = Int(*op.first); }

// The step of 1 is added after cutting: x + 1 itself could round up to the next whole number when x lies
// within half a unit of the last place below it (CEIL(1 - 2^-64) would give 2). A fractional x is below
// 2^63 in magnitude, so Int(x) ± 1 is exact.
void Ceil(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = Frac(x) > 0 ? Int(x) + 1 : Int(x);
}

void Floor(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = Frac(x) >= 0 ? Int(x) : Int(x) - 1;
}

void Heav(TKelOperation& op) { *op.result = *op.first >= 0 ? 1 : 0; }

void Sign(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = x < 0 ? -1 : (x == 0 ? 0 : 1);
}

void Zero(TKelOperation& op) { *op.result = *op.first == 0 ? 0 : 1; }

// Reduces an angle to the range from -π to π: y = x / 2π, then (y - Round(y)) × 2π. Round is done in
// Extended with halves to even, which equals the 64-bit integer rounding wherever that exists and
// needs no range limit, so PH never raises on a finite argument.
void Ph(TKelOperation& op) {
    const Extended y = *op.first / kTwoPi;
    *op.result = (y - roundevenl(y)) * kTwoPi;
}

void Rnd(TKelOperation& op) { *op.result = Int(*op.first) * KelRandomDraw(); }

// The argument has been computed by earlier operations and is ignored here.
void Random(TKelOperation& op) { *op.result = KelRandomDraw(); }

void Max(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    *op.result = b > a ? b : a;
}

void Min(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    *op.result = b > a ? a : b;
}

// log₂b ÷ log₂a; a = 1 divides by zero (0 ÷ 0, an invalid operation, when b = 1 too).
void LogN(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    if (a <= 0 || b <= 0) {
        op.error = 1;
        return;
    }
    *op.result = log2l(b) / log2l(a);
}

// The angle of the point (x, y), with x first: atan(y ÷ x), moved by π for x < 0.
void Arg(TKelOperation& op) {
    const Extended x = *op.first, y = *op.second;
    if (x < 0)
        *op.result = atanl(y / x) + kPi;
    else if (x > 0)
        *op.result = atanl(y / x);
    else
        *op.result = y > 0 ? kHalfPi : -kHalfPi;
}

// MOD and DIV truncate b first: only a non-zero Trunc(b) leads to truncating a. A Trunc that raises ends
// the routine without a result or a domain flag.
template <class Combine>
void IntegerDivision(TKelOperation& op, Combine combine) {
    const auto b = KelTrunc(*op.second);
    if (!b) return;
    if (*b == 0) {
        op.error = 1;
        return;
    }
    const auto a = KelTrunc(*op.first);
    if (!a) return;
    *op.result = static_cast<Extended>(combine(*a, *b));
}

void Remainder(TKelOperation& op) {
    IntegerDivision(op, [](std::int64_t a, std::int64_t b) { return a % b; });
}

void IntQuotient(TKelOperation& op) {
    IntegerDivision(op, [](std::int64_t a, std::int64_t b) { return a / b; });
}

void IntPowerRoutine(TKelOperation& op) {
    const auto n = KelTrunc(*op.second);
    if (!n) return;
    // The exponent is the low 32 bits of the truncation, read as a signed number.
    *op.result = KelIntPower(*op.first, static_cast<std::int32_t>(static_cast<std::uint32_t>(*n)));
}

void Power(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    const bool whole = truncl(b) == b;
    if (a <= 0 && (!whole || b > kMaxInt32)) {
        op.error = 1;
        return;
    }
    if (b == 0)
        *op.result = 1;
    else if (a == 0 && b > 0)
        *op.result = 0;
    else if (whole && fabsl(b) <= kMaxInt32)
        *op.result = KelIntPower(a, static_cast<std::int32_t>(b));
    else
        *op.result = expl(b * LnOrFault(a));
}

constexpr TKelFunctionEntry kFunctions1[] = {
    {"SIN", Sin},
    {"COS", Cos},
    {"TAN", Tan},
    {"COT", Cot},
    {"SEC", Sec},
    {"CSC", Csc},
    {"SINH", Sinh},
    {"COSH", Cosh},
    {"ARCSIN", ArcSinRoutine},
    {"ARCCOS", ArcCosRoutine},
    {"ARCTAN", ArcTan},
    {"ARCCOT", ArcCot},
    {"ARCSEC", ArcSec},
    {"ARCCSC", ArcCsc},
    {"COTAN", Cotan},
    {"EXP", Exp},
    {"LN", Ln},
    {"LOG10", Log10},
    {"LOG2", Log2},
    {"SQR", Sqr},
    {"SQRT", Sqrt},
    {"ABS", Abs},
    {"TRUNC", Trunc},
    {"INT", IntRoutine},
    {"CEIL", Ceil},
    {"FLOOR", Floor},
    {"HEAV", Heav},
    {"SIGN", Sign},
    {"ZERO", Zero},
    {"PH", Ph},
    {"RND", Rnd},
    {"RANDOM", Random},
};

constexpr TKelFunctionEntry kFunctions2[] = {
    {"MAX", Max}, {"MIN", Min}, {"POWER", Power}, {"INTPOWER", IntPowerRoutine}, {"LOGN", LogN}, {"ARG", Arg},
};

}  // namespace

std::optional<std::int64_t> KelTrunc(Extended x) {
    if (!(fabsl(x) < 0x1p63L)) {
        RaiseInvalid();
        return std::nullopt;
    }
    return static_cast<std::int64_t>(x);
}

Extended KelIntPower(Extended a, std::int32_t n) {
    std::uint32_t bits = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    Extended result = 1;
    Extended base = a;
    while (bits != 0) {
        if (bits & 1u) result *= base;
        bits >>= 1;
        // Squaring after the last bit could overflow for nothing ("1E3000^1" is 1E3000).
        if (bits != 0) base *= base;
    }
    return n < 0 ? 1 / result : result;
}

TKelRoutine KelSqrtRoutine() { return Sqrt; }

std::span<const TKelFunctionEntry> KelFunctions1() { return kFunctions1; }
std::span<const TKelFunctionEntry> KelFunctions2() { return kFunctions2; }

TKelRoutine KelOperatorRoutine(std::uint8_t kind) {
    switch (kind) {
        case kkRemainder: return Remainder;
        case kkIntQuotient: return IntQuotient;
        case kkIntPower: return IntPowerRoutine;
        case kkPower: return Power;
        default: return nullptr;
    }
}
