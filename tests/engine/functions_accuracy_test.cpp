// Accuracy of the built-in functions against values computed once to 50 digits with arbitrary precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

#include "engine/KelFunctions.h"

namespace {

// Searches the table from KelFunctions1 first, then the one from KelFunctions2, and returns the
// routine of the first entry whose name equals the given one. A name present in both tables
// therefore resolves to the first table's routine. An unknown name gives nullptr, which Call
// reports as a failure.
TKelRoutine FindRoutine(std::string_view name) {
    for (const auto table : {KelFunctions1(), KelFunctions2()})
        for (const TKelFunctionEntry& f : table)
            if (name == f.name) return f.routine;
    return nullptr;
}

// Runs one routine on a hand-made operation record; the second operand is there for two-argument names.
Extended Call(std::string_view name, Extended a, Extended b) {
    // The operands are copied into locals so the routine reads and writes through pointers into
    // this frame. The result starts at 0, so a routine that returns without storing anything
    // yields 0.
    Extended first = a, second = b, result = 0;
    TKelOperation op;
    op.first = &first;
    op.second = &second;
    op.result = &result;
    // Every name gets the same kind, one- and two-argument alike; the second operand is filled in
    // either way.
    op.kind = kkFunction1;
    const TKelRoutine routine = FindRoutine(name);
    // A missing routine is a non-fatal failure: the call is skipped and the case goes on to
    // compare the untouched 0 result.
    EXPECT_NE(routine, nullptr) << name;
    if (routine) routine(op);
    // Any error the routine records fails the case, so every accuracy row must use an argument
    // inside its function's domain.
    EXPECT_EQ(op.error, 0) << name;
    return result;
}

// Distance in units of the last place of the expected value.
long double UlpsApart(Extended actual, Extended expected) {
    // Equality is checked first so that matching zeros or infinities give 0 instead of dividing by
    // a zero-based ulp or computing inf - inf.
    if (actual == expected) return 0;
    const Extended magnitude = fabsl(expected);
    // The ulp is the gap from |expected| upward. For expected 1 in the 80-bit type it is 2^-63, so
    // an actual of 1 - 2^-64 scores 0.5. A NaN result makes the quotient NaN, and the later <=
    // check then fails.
    return fabsl(actual - expected) / (nextafterl(magnitude, INFINITY) - magnitude);
}

// One row of a table: the function name, its operands and the reference value.
struct AccuracyCase {
    const char* name;
    Extended a, b;  // b only for functions of two arguments
    Extended expected;
};

// Taking the array by reference lets N be deduced, so each table is passed whole with one
// tolerance that applies to every row.
template <std::size_t N>
void ExpectWithin(const AccuracyCase (&cases)[N], int ulps) {
    for (const AccuracyCase& c : cases) {
        // Each row goes through Call, so the lookup and error checks apply to every case as well
        // as the ulp bound.
        const Extended actual = Call(c.name, c.a, c.b);
        // Operands and result are printed as double, which shows fewer digits than Extended holds.
        // A value such as 1E4000 prints as inf.
        EXPECT_LE(UlpsApart(actual, c.expected), ulps)
            << c.name << "(" << static_cast<double>(c.a) << ", " << static_cast<double>(c.b) << ") gave "
            << static_cast<double>(actual);
    }
}

// Each reference literal carries the L suffix, so it is rounded to the nearest Extended once; that
// half-ulp is part of the four allowed.
TEST(FunctionAccuracy, AgreesWithHighPrecisionValuesWithinFourUlps) {
    // Arguments are exact binary fractions, so the references are the true values at those arguments.
    // PH's reference is the exact reduction x - 2πk.
    const AccuracyCase cases[] = {
        {"SIN", 0.5L, 0L, 0.479425538604203000273287935216L},
        {"SIN", 1L, 0L, 0.841470984807896506652502321630L},
        {"SIN", 2L, 0L, 0.909297426825681695396019865912L},
        {"SIN", -3L, 0L, -0.141120008059867222100744802808L},
        {"SIN", 10L, 0L, -0.544021110889369813404747661851L},
        {"SIN", 100L, 0L, -0.506365641109758793656557610460L},
        {"COS", 0.5L, 0L, 0.877582561890372716116281582604L},
        {"COS", 1L, 0L, 0.540302305868139717400936607443L},
        {"COS", 2L, 0L, -0.416146836547142386997568229501L},
        {"COS", -3L, 0L, -0.989992496600445457271572794731L},
        {"COS", 10L, 0L, -0.839071529076452452258863947824L},
        {"TAN", 0.5L, 0L, 0.546302489843790513255179465780L},
        {"TAN", 1L, 0L, 1.55740772465490223050697480746L},
        {"TAN", -1.25L, 0L, -3.00956967386283128815756389439L},
        {"TAN", 3L, 0L, -0.142546543074277805295635410534L},
        {"COT", 0.5L, 0L, 1.83048772171245191926801943897L},
        {"COT", 1L, 0L, 0.642092615934330703006419986594L},
        {"COT", -2L, 0L, 0.457657554360285763750277410432L},
        {"SEC", 0.5L, 0L, 1.13949392732454912231332776820L},
        {"SEC", 1L, 0L, 1.85081571768092561791175324140L},
        {"SEC", -2L, 0L, -2.40299796172238098975460040142L},
        {"CSC", 0.5L, 0L, 2.08582964293348818577250167546L},
        {"CSC", 1L, 0L, 1.18839510577812121626159945237L},
        {"CSC", -2.5L, 0L, -1.67092154555867992794667687040L},
        {"SINH", 1L, 0L, 1.17520119364380145688238185060L},
        {"SINH", -2L, 0L, -3.62686040784701876766821398280L},
        {"SINH", 0.75L, 0L, 0.822316731935829980703661634447L},
        {"SINH", 10L, 0L, 11013.2328747033933772365245548L},
        {"COSH", 1L, 0L, 1.54308063481524377847790562076L},
        {"COSH", -2L, 0L, 3.76219569108363145956221347777L},
        {"COSH", 0.5L, 0L, 1.12762596520638078522622516140L},
        {"COSH", 10L, 0L, 11013.2329201033231397213760904L},
        {"ARCSIN", 0.5L, 0L, 0.523598775598298873077107230547L},
        {"ARCSIN", 0.25L, 0L, 0.252680255142078653485657436994L},
        {"ARCSIN", -0.75L, 0L, -0.848062078981481008052944338998L},
        {"ARCSIN", 1L, 0L, 1.57079632679489661923132169164L},
        {"ARCCOS", 0.5L, 0L, 1.04719755119659774615421446109L},
        {"ARCCOS", 0.25L, 0L, 1.31811607165281796574566425465L},
        {"ARCCOS", -0.75L, 0L, 2.41885840577637762728426603064L},
        {"ARCCOS", -1L, 0L, 3.14159265358979323846264338328L},
        {"ARCTAN", 1L, 0L, 0.785398163397448309615660845820L},
        {"ARCTAN", 0.5L, 0L, 0.463647609000806116214256231461L},
        {"ARCTAN", -3L, 0L, -1.24904577239825442582991707728L},
        {"ARCTAN", 100L, 0L, 1.56079666010823138102498157543L},
        {"ARCCOT", 1L, 0L, 0.785398163397448309615660845820L},
        {"ARCCOT", 0.5L, 0L, 1.10714871779409050301706546018L},
        {"ARCCOT", -2L, 0L, -0.463647609000806116214256231461L},
        {"ARCCOT", 8L, 0L, 0.124354994546761435031354849164L},
        {"ARCSEC", 2L, 0L, 1.04719755119659774615421446109L},
        {"ARCSEC", -4L, 0L, 1.82347658193697527271697912863L},
        {"ARCSEC", 1.5L, 0L, 0.841068670567930255776525031826L},
        {"ARCCSC", 2L, 0L, 0.523598775598298873077107230547L},
        {"ARCCSC", -4L, 0L, -0.252680255142078653485657436994L},
        {"ARCCSC", 1.5L, 0L, 0.729727656226966363454796659813L},
        {"COTAN", 0.5L, 0L, 1.83048772171245191926801943897L},
        {"COTAN", 1L, 0L, 0.642092615934330703006419986594L},
        {"COTAN", -2L, 0L, 0.457657554360285763750277410432L},
        {"EXP", 1L, 0L, 2.71828182845904523536028747135L},
        {"EXP", -1L, 0L, 0.367879441171442321595523770161L},
        {"EXP", 0.5L, 0L, 1.64872127070012814684865078781L},
        {"EXP", 10L, 0L, 22026.4657948067165169579006453L},
        {"EXP", 100L, 0L, 2.68811714181613544841262555158E+43L},
        {"EXP", 11356L, 0L, 7.04914579998566243846196748834E+4931L},
        {"LN", 2L, 0L, 0.693147180559945309417232121458L},
        {"LN", 10L, 0L, 2.30258509299404568401799145468L},
        {"LN", 0.125L, 0L, -2.07944154167983592825169636437L},
        {"LN", 3L, 0L, 1.09861228866810969139524523692L},
        {"LN", 1000L, 0L, 6.90775527898213705205397436405L},
        {"LOG10", 2L, 0L, 0.301029995663981195213738894724L},
        {"LOG10", 1000L, 0L, 3.00000000000000000000000000000L},
        {"LOG10", 0.5L, 0L, -0.301029995663981195213738894724L},
        {"LOG10", 7L, 0L, 0.845098040014256830712216258593L},
        {"LOG2", 3L, 0L, 1.58496250072115618145373894395L},
        {"LOG2", 10L, 0L, 3.32192809488736234787031942949L},
        {"LOG2", 0.75L, 0L, -0.415037499278843818546261056052L},
        {"LOG2", 1024L, 0L, 10.0000000000000000000000000000L},
        {"SQRT", 2L, 0L, 1.41421356237309504880168872421L},
        {"SQRT", 3L, 0L, 1.73205080756887729352744634151L},
        {"SQRT", 0.5L, 0L, 0.707106781186547524400844362105L},
        {"SQRT", 10L, 0L, 3.16227766016837933199889354443L},
        {"PH", 3L, 0L, 3.00000000000000000000000000000L},
        {"PH", 4L, 0L, -2.28318530717958647692528676656L},
        {"PH", -4L, 0L, 2.28318530717958647692528676656L},
        {"PH", 10L, 0L, -2.56637061435917295385057353312L},
        {"POWER", 2L, 0.5L, 1.41421356237309504880168872421L},
        {"POWER", 10L, 1.5L, 31.6227766016837933199889354443L},
        {"POWER", 0.5L, -2.25L, 4.75682846001088426686999988224L},
        {"POWER", 3L, 7L, 2187.00000000000000000000000000L},
        {"POWER", -2L, 3L, -8.00000000000000000000000000000L},
        {"POWER", 7L, 13L, 9.68890104070000000000000000000E+10L},
        {"INTPOWER", 2L, -10L, 0.000976562500000000000000000000000L},
        {"INTPOWER", 3L, 40L, 1.21576654590569288010000000000E+19L},
        {"INTPOWER", -1.5L, 5L, -7.59375000000000000000000000000L},
        {"INTPOWER", 10L, -3L, 0.00100000000000000000000000000000L},
        {"INTPOWER", 7L, 13L, 9.68890104070000000000000000000E+10L},
        {"LOGN", 2L, 8L, 3.00000000000000000000000000000L},
        {"LOGN", 10L, 1000L, 3.00000000000000000000000000000L},
        {"LOGN", 3L, 81L, 4.00000000000000000000000000000L},
        {"LOGN", 0.5L, 8L, -3.00000000000000000000000000000L},
        {"LOGN", 2.5L, 7L, 2.12368201637836486381421084371L},
        {"ARG", 1L, 1L, 0.785398163397448309615660845820L},
        {"ARG", -1L, 1L, 2.35619449019234492884698253746L},
        {"ARG", -1L, -1L, 3.92699081698724154807830422910L},
        {"ARG", 2L, -1L, -0.463647609000806116214256231461L},
        {"ARG", -3L, 0.5L, 2.97644397617516640018351509364L},
    };
    // The same four-ulp bound holds for rows whose reference is exactly representable, such as
    // LOG10(1000) or INTPOWER(3, 40); those rows need not match exactly here.
    ExpectWithin(cases, 4);
}

// Arguments where a plain formula loses digits: a large angle divided by 2π loses its fraction of turns,
// e^x - e^-x and 1 - x² cancel near 0 and ±1, 1/x rounds away what is left of x near ±1.
TEST(FunctionAccuracy, KeepsTheDigitsThatPlainFormulasLose) {
    // These arguments sit where cancellation or the size of the argument is largest: PH far beyond
    // one turn, SINH at tiny magnitudes, ARCCOS and ARCSEC next to ±1, and LOG10 at exact powers
    // of ten.
    const AccuracyCase cases[] = {
        {"PH", 1E15L, 0L, 2.10969811707011259790338158797L},
        {"PH", 1E19L, 0L, -1.95509080792541048129708238639L},
        {"PH", 1E20L, 0L, -0.701352157715345382194963564174L},
        {"PH", -1E20L, 0L, 0.701352157715345382194963564174L},
        {"PH", 1E30L, 0L, 0.495389424771536860562586001244L},
        {"PH", 1E4000L, 0L, 0.601509824116778538797726056696L},
        {"PH", 7L, 0L, 0.716814692820413523074713233441L},
        {"PH", -100L, 0L, 0.530964914873383630804588264944L},
        {"PH", 1E6L, 0L, -0.357564167085735044015331698563L},
        {"SINH", 1E-15L, 0L, 9.99999999999999999994126620636E-16L},
        {"SINH", -1E-10L, 0L, -1.00000000000000000002004459716E-10L},
        {"SINH", 1E-4000L, 0L, 9.99999999999999999987257660378E-4001L},
        {"SINH", 0.001L, 0L, 0.00100000016666667499995869377753L},
        {"SINH", -0.5L, 0L, -0.521095305493747361622425626411L},
        {"SINH", 0.99L, 0L, 1.15982889066360829929746046815L},
        {"ARCCOS", 0.9999999999L, 0L, 1.4142135622426843850195267729E-5L},
        {"ARCCOS", -0.9999999999L, 0L, 3.14157851145417081161879318801L},
        {"ARCCOS", 0.999999L, 0L, 0.00141421368022426895068197632958L},
        {"ARCSEC", 1.0000000001L, 0L, 1.41421356255529706103525726284E-5L},
        {"ARCSEC", -1.0000000001L, 0L, 3.14157851145416768549203303071L},
        {"ARCSEC", 1.000001L, 0L, 0.00141421297311784131721200190259L},
        {"ARCSEC", 1E4000L, 0L, 1.57079632679489661923132169164L},
        {"LOG10", 1E20L, 0L, 20.0L},
        {"LOG10", 5E-7L, 0L, -6.30102999566398119519799556204L},
        {"LOG10", 1E4000L, 0L, 4000.0L},
    };
    // The bound is tighter than the four ulps of the general table, so these cases must come out
    // nearly correctly rounded.
    ExpectWithin(cases, 2);
}

// PH on generated angles against x - k·2π with 2π in three parts of 40 bits: for k below 2^21 each k·part is exact,
// x - k·part₁ is exact (the two lie within a factor of two), and the other two parts add a rounding each. Within
// half a turn the exact reduction is x itself.
TEST(FunctionAccuracy, PhOfGeneratedAnglesIsTheExactReduction) {
    // The divisor used to find k is kPart1 + kPart2. kPart3 is negative and corrects that sum
    // downward.
    constexpr Extended kPart1 = 0xc90fdaa221p-37L, kPart2 = 0xd18469898dp-78L, kPart3 = -0xeba3f91f19p-120L;
    // The fixed seed makes a failing angle reappear on the next run. The standard fixes the
    // engine's output, but each library maps it through the distributions in its own way.
    std::mt19937_64 random(20261214);
    // At most 2^20 turns keeps |k| below the 2^21 that the exactness argument above needs.
    std::uniform_int_distribution<int> turns(1, 1 << 20);
    // Both ends lie inside (-π, π), so each drawn angle is already within half a turn.
    std::uniform_real_distribution<double> angle(-3.1, 3.1);
    long double worst = 0, worstBeyond = 0;
    Extended worstAt = 0, worstBeyondAt = 0;
    for (int i = 0; i < 20000; ++i) {
        const Extended within = angle(random);
        // For an already reduced angle, PH must return its input to within one ulp.
        const long double ulps = UlpsApart(Call("PH", within, 0), within);
        if (ulps > worst) worst = ulps, worstAt = within;

        // Alternating the sign gives 10000 positive and 10000 negative reductions.
        const int sign = i % 2 == 0 ? 1 : -1;
        // The product and the sum both round, so x is not exactly turns·2π plus the drawn angle.
        // That is why the reference is rebuilt from x instead of taking the drawn angle.
        const Extended x = sign * (turns(random) * (kPart1 + kPart2) + angle(random));
        // Because the added angle stays under 3.1, x divided by the two-part 2π rounds back to the
        // signed turn count. For example, 5 turns plus 1 gives about 5.16, which rounds to 5.
        const Extended k = roundl(x / (kPart1 + kPart2));
        // The parentheses fix the order: the exact large subtraction comes first, then the two
        // small corrections. Grouping the k terms together would round away the digits this
        // reduction keeps.
        const Extended reduced = ((x - k * kPart1) - k * kPart2) - k * kPart3;
        const long double beyond = UlpsApart(Call("PH", x, 0), reduced);
        if (beyond > worstBeyond) worstBeyond = beyond, worstBeyondAt = x;
    }
    EXPECT_LE(worst, 1) << "PH(" << static_cast<double>(worstAt) << ")";
    // Three ulps allow for the two roundings inside the reference plus PH's own rounding.
    EXPECT_LE(worstBeyond, 3) << "PH(" << static_cast<double>(worstBeyondAt) << ")";
}

// Every power of a whole base that the 80-bit type holds exactly has its exponent as logarithm, exactly.
TEST(FunctionAccuracy, LogarithmsOfExactPowersAreWhole) {
    // Each base from 2 to 36 is tried with every exponent whose power fits in 64 bits.
    for (int base = 2; base <= 36; ++base) {
        // The 128-bit accumulator lets power·base pass UINT64_MAX without wrapping, and that ends
        // the loop. For base 2, n runs from 0 to 63.
        unsigned __int128 power = 1;
        for (int n = 0; power <= UINT64_MAX; ++n, power *= base) {
            // Any 64-bit integer fits the 64-bit significand, so the power converts to Extended
            // exactly.
            const Extended b = static_cast<Extended>(static_cast<std::uint64_t>(power));
            // The comparison is exact, with no ulp tolerance. The n = 0 step checks that the
            // logarithm of 1 is 0 in every base.
            EXPECT_EQ(Call("LOGN", base, b), n) << base << "^" << n;
            // LOG10 is also checked at base 10, for 10^0 through 10^19.
            if (base == 10) {
                EXPECT_EQ(Call("LOG10", b, 0), n) << "10^" << n;
            }
        }
    }
    // Powers of two reach the ends of the range; a base below 1 gives negative exponents.
    EXPECT_EQ(Call("LOGN", 2, 0x1p16000L), 16000);
    // 4^-8000 = 2^-16000, the low end of the range.
    EXPECT_EQ(Call("LOGN", 4, 0x1p-16000L), -8000);
    // 0.125 = 2^-3, so (2^-3)^100 = 2^-300, giving the whole exponent 100.
    EXPECT_EQ(Call("LOGN", 0.125L, 0x1p-300L), 100);
    // 1.5^4 = 5.0625 exactly, a whole exponent with a base that is not whole.
    EXPECT_EQ(Call("LOGN", 1.5L, 5.0625L), 4);
    // A number next to a power is no power.
    EXPECT_NE(Call("LOGN", 3, 3486784402.0L), 20);
    // 10^27 = 2^27·5^27 with 5^27 below 2^64, so 1E27L is exact. Its ulp is 2^26, so adding 2^37
    // gives a representable value just above it, whose logarithm must exceed 27.
    EXPECT_GT(Call("LOG10", 1E27L + 0x1p37L, 0), 27);
}

}  // namespace
