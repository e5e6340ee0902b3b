// The quick evaluation loop against the checked one, which stays its reference: on generated lists
// with faults, domain stops, random draws and flags left up by the caller, both give the same value
// bit for bit, the same CalcError, the same exception, the same random state and the same slots and
// error bytes wherever a later read could see them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/KelFastEvaluation.h"
#include "engine/KelFloatFaults.h"
#include "engine/KelFunctions.h"
#include "engine/KelP10Build.h"
#include "engine/KelParser10.h"
#include "engine/KelRandom.h"

namespace {

std::string Bits(Extended v) {
    char raw[10];
    std::memcpy(raw, &v, 10);
    return std::string(raw, 10);
}

// What one evaluation left behind.
struct Outcome {
    std::string fault;  // the exception's class, "" when none
    std::string value;  // bits of the value read, when no exception
    bool calcError = false;
    std::uint32_t randomState = 0;
    std::vector<std::string> stopSlots;  // the slots a stop returns: the next record's result, or its own at the end
    std::vector<int> errorBytes;
    std::vector<std::string> visitedSlots;  // every result slot written, when no exception

    bool operator==(const Outcome&) const = default;
};

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) text += {digits[c >> 4], digits[c & 15]};
    return text;
}

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "fault '" << o.fault << "' value " << Hex(o.value) << " calcError " << o.calcError << " random "
         << o.randomState << "\n stop slots:";
    for (const std::string& slot : o.stopSlots) *out << ' ' << Hex(slot);
    *out << "\n error bytes:";
    for (int e : o.errorBytes) *out << ' ' << e;
    *out << "\n visited:";
    for (const std::string& slot : o.visitedSlots) *out << ' ' << Hex(slot);
}

bool CanStop(const TKelOperation& op) { return op.kind == kkQuotient || op.routine != SimpleOperatorRoutine(op.kind); }

// A list as the component compiles it, with its names from a TKelParser.
std::unique_ptr<TKelOperationList> Compile(const std::string& text, const TKelParser& names) {
    auto list = BuildOperationList(text, {names.Variables(), names.Functions1(), names.Functions2()}, true);
    KelAssignOperatorRoutines(*list);
    return list;
}

// Runs one evaluation, the quick way (with its fallback, as the component does) or the checked way.
Outcome Evaluate(TKelOperationList& list, TKelFastEvaluation* fast, bool& calcError, bool* finished = nullptr) {
    Outcome outcome;
    try {
        Extended value = 0;
        bool faulted = true;
        if (fast) value = fast->Run(calcError, faulted);
        const bool quick = !faulted;
        if (finished) *finished = quick;
        if (!quick) value = EvaluateOperationList(&list, calcError);
        outcome.value = Bits(value);
    } catch (const Exception& e) {
        outcome.fault = e.ClassName();
    }
    outcome.calcError = calcError;
    outcome.randomState = KelRandomState();
    bool visiting = outcome.fault.empty();
    for (TKelOperation* op = list.Head(); op; op = op->next) {
        if (CanStop(*op)) outcome.stopSlots.push_back(Bits(*(op->next ? op->next : op)->result));
        outcome.errorBytes.push_back(op->error);
        if (visiting && op->error == 0 && op->result) outcome.visitedSlots.push_back(Bits(*op->result));
        if (op->error) visiting = false;
    }
    return outcome;
}

// Expressions mixing every inline form with the routines, in shapes where the previous result is the
// first operand, the second, both or neither.
class Generator {
public:
    explicit Generator(unsigned seed) : FRandom(seed) {}

    // Every tenth expression is long plain arithmetic, for which the loop reads the status word at the end
    // instead of watching each value.
    std::string Expression() {
        if (Pick(10) == 0) {
            std::string text = Leaf();
            for (std::size_t k = 40 + Pick(60); k > 0; --k) text += "+-*/"[Pick(4)] + Leaf();
            return text;
        }
        std::string text = Term(3);
        for (std::size_t k = Pick(3); k > 0; --k) text += Operator() + Term(2);
        return text;
    }

private:
    std::string Leaf() {
        static const char* const leaves[] = {"X", "Y", "A", "0", "1", "2", "0.5", "3", "1E4000", "1E-4000", "7"};
        return leaves[Pick(std::size(leaves))];
    }

    std::string Term(int depth) {
        static const char* const functions1[] = {"SIN", "COS",   "TAN", "LN",    "SQRT",  "EXP",    "SQR",
                                                 "RND", "TRUNC", "INT", "COTAN", "LOG10", "RANDOM", "ARCSIN"};
        static const char* const functions2[] = {"MAX", "MIN", "POWER", "LOGN", "INTPOWER"};
        if (depth == 0 || Pick(4) == 0) return Leaf();
        switch (Pick(6)) {
            case 0: return "(" + Term(depth - 1) + Operator() + Term(depth - 1) + ")";
            case 1: return "(" + Term(depth - 1) + ")^" + std::to_string(2 + Pick(3));
            case 2: return "-(" + Term(depth - 1) + ")";
            case 3: return std::string(functions1[Pick(std::size(functions1))]) + "(" + Term(depth - 1) + ")";
            case 4:
                return std::string(functions2[Pick(std::size(functions2))]) + "(" + Term(depth - 1) + "," +
                       Term(depth - 1) + ")";
            default: return Term(depth - 1) + Operator() + Term(depth - 1);
        }
    }

    std::string Operator() {
        static const char* const operators[] = {"+", "-", "*", "/", "+", "*", "MOD", "DIV", "^"};
        return operators[Pick(std::size(operators))];
    }

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(FRandom); }

    std::mt19937 FRandom;
};

void RaiseX87Invalid() {
    volatile Extended infinity = INFINITY;
    volatile Extended nan = infinity - infinity;
    (void)nan;
}

void RaiseSseOverflow() {
    volatile double big = 1e308;
    volatile double product = big * 10.0;
    (void)product;
}

TEST(FastEvaluation, AgreesWithTheCheckedLoopOnGeneratedLists) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended values[] = {0,
                               -0.0L,
                               1,
                               -1,
                               2.5L,
                               1E4000L,
                               -1E4000L,
                               1E-4000L,
                               std::numeric_limits<Extended>::max(),
                               std::numeric_limits<Extended>::denorm_min(),
                               inf,
                               -inf,
                               std::numeric_limits<Extended>::quiet_NaN(),
                               std::numeric_limits<Extended>::signaling_NaN()};
    TKelParser names;
    Generator generator(20261214);
    std::mt19937 pick(7);
    auto value = [&] { return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(pick)]; };
    const std::uint32_t savedRandom = KelRandomState();
    int compiled = 0, finishedQuickly = 0, fellBack = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string text = generator.Expression();
        std::unique_ptr<TKelOperationList> quickList, checkedList;
        try {
            quickList = Compile(text, names);
            checkedList = Compile(text, names);
        } catch (const Exception&) {
            continue;
        }
        ++compiled;
        TKelFastEvaluation fast(*quickList);
        bool quickCalcError = false, checkedCalcError = false;
        // Several reads in a row, so that what one read leaves behind meets the next.
        for (int read = 0; read < 4; ++read) {
            names.SetX(value());
            names.SetY(value());
            names.SetA(value());
            const int leftUp = static_cast<int>(pick() % 4);  // 1: x87 invalid, 2: SSE overflow, 3: both
            const std::uint32_t random = static_cast<std::uint32_t>(pick());

            KelClearFloatFaults();
            if (leftUp & 1) RaiseX87Invalid();
            if (leftUp & 2) RaiseSseOverflow();
            KelSetRandomState(random);
            bool finished = false;
            const Outcome quickOutcome = Evaluate(*quickList, &fast, quickCalcError, &finished);

            KelClearFloatFaults();
            if (leftUp & 1) RaiseX87Invalid();
            if (leftUp & 2) RaiseSseOverflow();
            KelSetRandomState(random);
            const Outcome checkedOutcome = Evaluate(*checkedList, nullptr, checkedCalcError);

            ASSERT_EQ(quickOutcome.fault, checkedOutcome.fault) << text << " read " << read;
            ASSERT_EQ(quickOutcome, checkedOutcome) << text << " read " << read;
            (finished ? finishedQuickly : fellBack) += 1;
        }
    }
    KelClearFloatFaults();
    KelSetRandomState(savedRandom);
    // The generator must reach both ways out of the quick loop often enough to mean something.
    EXPECT_GT(compiled, 5000);
    EXPECT_GT(finishedQuickly, 5000);
    EXPECT_GT(fellBack, 2000);
}

}  // namespace

namespace {

// Whether a read finished in the quick loop, and its value when it did.
struct QuickRead {
    bool finished;
    Extended value;
};

QuickRead ReadQuickly(TKelFastEvaluation& fast) {
    bool calcError = false, faulted = true;
    const Extended value = fast.Run(calcError, faulted);
    return {!faulted, value};
}

TEST(FastEvaluation, FinishesOnItsOwnUnlessSomethingLooksLikeAFault) {
    TKelParser names;
    names.SetX(3);
    const struct {
        const char* text;
        bool finished;
        Extended value;
    } cases[] = {
        {"X*X+2*X+1", true, 16},         {"SQRT(X*X+16)", true, 5},
        {"(1+X)*(2+X)-(3+X)", true, 14},                    // a result taken from two steps back
        {"SIN(0)+X", true, 3},                              // a routine call: the status words decide
        {"1/(1E4000*1E4000)", false, 0},                    // the overflow vanished from the value but not from the run
        {"(1E4000*X)^2*0", false, 0},    {"1/0", true, 0},  // a domain stop is no fault
        {"3E4931*X-5E4931", false, 0},  // finite results near the largest value: the check cannot tell
    };
    for (const auto& c : cases) {
        auto list = Compile(c.text, names);
        TKelFastEvaluation fast(*list);
        const QuickRead read = ReadQuickly(fast);
        EXPECT_EQ(read.finished, c.finished) << c.text;
        if (c.finished) {
            EXPECT_EQ(read.value, c.value) << c.text;
        }
    }
    KelClearFloatFaults();
}

TEST(FastEvaluation, FlagsLeftUpCostOneCheckedReadAtMost) {
    TKelParser names;
    names.SetX(2);
    auto arithmetic = Compile("X*X+1", names);
    auto calls = Compile("COS(0)+X", names);
    TKelFastEvaluation quickArithmetic(*arithmetic), quickCalls(*calls);

    RaiseX87Invalid();
    RaiseSseOverflow();
    // Plain arithmetic watches its values and never reads the flags.
    EXPECT_TRUE(ReadQuickly(quickArithmetic).finished);
    // A list with calls cannot tell the flags from a fault of its own once, and clears them for the next read.
    EXPECT_FALSE(ReadQuickly(quickCalls).finished);
    const QuickRead again = ReadQuickly(quickCalls);
    EXPECT_TRUE(again.finished);
    EXPECT_EQ(again.value, 3);
}

TEST(FastEvaluation, TheComponentRaisesTheCheckedLoopsFault) {
    TKelParser parser;
    parser.SetExpression("X*X+1/Y");
    parser.SetX(1E3000L);
    parser.SetY(2);
    EXPECT_THROW(parser.Value(), EOverflow);
    EXPECT_FALSE(parser.CalcError());
    parser.SetX(3);
    EXPECT_EQ(parser.Value(), 9.5L);
    parser.SetY(0);  // stops at the quotient and reads the sum's slot from the previous read
    EXPECT_EQ(parser.Value(), 9.5L);
    EXPECT_TRUE(parser.CalcError());

    // Results near the largest value send every read to the checked loop, which finds no fault.
    parser.SetExpression("3E4931*X-5E4931");
    parser.SetX(3);
    for (int read = 0; read < 3; ++read) EXPECT_EQ(parser.Value(), 3E4931L * 3 - 5E4931L);
    EXPECT_FALSE(parser.CalcError());
}

}  // namespace
