// The built-in functions and the operator routines MOD, DIV, integer power and power, in Extended.
// Floating-point faults come from the arithmetic itself: the evaluation loop reads the status flags
// after every routine, so a routine only has to perform the faulting operation.
#include "engine/KelFunctions.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/KelRandom.h"

namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288L;
constexpr Extended kHalfPi = kPi / 2;
constexpr Extended kTwoPi = kPi * 2;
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

// A positive finite x as odd × 2^exponent, read from its bits: no rounding and no floating-point flag.
struct TOddAndExponent {
    std::uint64_t odd;
    long exponent;
};

TOddAndExponent OddAndExponent(Extended x) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::uint64_t significand;
    std::uint16_t biased;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&biased, bytes + sizeof significand, sizeof biased);
    biased &= 0x7FFF;
    // x = significand × 2^(biased - 16383 - 63); a subnormal number has the exponent of the smallest normal one.
    long exponent = (biased == 0 ? 1 : biased) - 16383L - 63;
    const int zeros = __builtin_ctzll(significand);
    return {significand >> zeros, exponent + zeros};
}

// Whether a^n = b exactly (a, b positive and finite): with a = p·2^i and b = q·2^j for odd p and q, when
// p^n = q and n·i = j. A negative n leaves p^n whole only for p = 1.
bool IsExactPower(Extended a, Extended b, long long n) {
    const TOddAndExponent base = OddAndExponent(a), power = OddAndExponent(b);
    if (n < 0) {
        if (base.odd != 1 || power.odd != 1) return false;
    } else if (base.odd != 1) {
        std::uint64_t p = 1;
        for (long long k = 0; k < n; ++k)
            if (__builtin_mul_overflow(p, base.odd, &p) || p > power.odd) return false;
        if (p != power.odd) return false;
    } else if (power.odd != 1) {
        return false;
    }
    return n * base.exponent == power.exponent;
}

// The logarithm r of b to the base a as computed, or the whole number next to it when a to that power is b
// exactly: the library's logarithms of exact powers can be one unit off, and CEIL(LOG10(1000)) must be 3.
Extended WholeWhenExactPower(Extended a, Extended b, Extended r) {
    if (!(fabsl(r) < 0x1p31L)) return r;
    const Extended whole = roundl(r);
    if (whole == r) return r;
    return IsExactPower(a, b, static_cast<long long>(whole)) ? whole : r;
}

Extended Int(Extended x) { return truncl(x); }
Extended Frac(Extended x) { return x - truncl(x); }

Extended ArcSin(Extended x) { return atan2l(x, SqrtOrFault(1 - x * x)); }
// 1 - x² as (1 - x)(1 + x): near x = ±1 one factor is exact, so the result keeps its digits.
Extended ArcCos(Extended x) { return atan2l(SqrtOrFault((1 - x) * (1 + x)), x); }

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

// expl raises overflow itself when e^x or e^-x is too large. Below 1 in magnitude, e^x - e^-x would cancel:
// with u = e^|x| - 1, sinh |x| = (u + u / (u + 1)) / 2, whose terms keep their digits near zero.
void Sinh(TKelOperation& op) {
    const Extended x = *op.first;
    if (fabsl(x) < 1) {
        const Extended u = expm1l(fabsl(x));
        const Extended s = (u + u / (u + 1)) * 0.5L;
        *op.result = x < 0 ? -s : s;
        return;
    }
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

// arccos(1/x) as the angle of the point (±1, √(x² - 1)): rounding 1/x would cost the digits near x = ±1. The
// root is taken as √(|x| - 1)·√(|x| + 1), which neither cancels nor overflows; |x| < 1 raises invalid operation.
void ArcSec(TKelOperation& op) {
    const Extended x = *op.first;
    if (fabsl(x) <= kEpsilon) {
        *op.result = kInfinity;
        return;
    }
    const Extended a = fabsl(x);
    *op.result = atan2l(SqrtOrFault(a - 1) * sqrtl(a + 1), x < 0 ? -1 : 1);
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
    *op.result = WholeWhenExactPower(10, x, log10l(x));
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

// Reduces an angle to the range from -π to π. Within half a turn, x / 2π × 2π: one rounding from x, and PI
// stays PI. Beyond, x / 2π would lose the fraction of turns as x grows: sinl and cosl reduce their argument
// exactly, so the angle of (cos x, sin x) is right for any finite x.
void Ph(TKelOperation& op) {
    const Extended x = *op.first;
    *op.result = fabsl(x) <= kPi ? x / kTwoPi * kTwoPi : atan2l(sinl(x), cosl(x));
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

// log₂b ÷ log₂a, or the whole number when b is a whole power of a; a = 1 divides by zero (0 ÷ 0, an invalid
// operation, when b = 1 too).
void LogN(TKelOperation& op) {
    const Extended a = *op.first, b = *op.second;
    if (a <= 0 || b <= 0) {
        op.error = 1;
        return;
    }
    *op.result = WholeWhenExactPower(a, b, log2l(b) / log2l(a));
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
