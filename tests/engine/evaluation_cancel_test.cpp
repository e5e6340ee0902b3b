// A cancel flag stops a long evaluation in the checked loop and in the quick one, puts back what a later read
// sees, and a flag that is null or never set changes no value, no domain stop and no fault.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/KelFastEvaluation.h"
#include "engine/KelP10Build.h"
#include "engine/KelParser10.h"
#include "engine/KelRandom.h"

namespace {

// A sum of `leaves` copies of `leaf` in balanced brackets, which keeps the nesting low however long it is.
std::string BalancedSum(int leaves, const std::string& leaf) {
    if (leaves == 1) return leaf;
    return "(" + BalancedSum(leaves / 2, leaf) + ")+(" + BalancedSum(leaves - leaves / 2, leaf) + ")";
}

std::string Bits(Extended v) {
    char raw[10];
    std::memcpy(raw, &v, 10);
    return std::string(raw, 10);
}

std::unique_ptr<TKelOperationList> Compile(const std::string& text, const TKelParser& names) {
    auto list = BuildOperationList(text, {names.Variables(), names.Functions1(), names.Functions2()}, true);
    KelAssignOperatorRoutines(*list);
    return list;
}

// Long lists (well beyond kKelCancelInterval operations) of every kind the quick loop runs: inline arithmetic
// only, routine calls, and stops and faults at the end.
struct TLongList {
    const char* name;
    std::string text;
};

std::vector<TLongList> LongLists() {
    return {
        {"inline arithmetic", BalancedSum(2000, "2*3-1*4")},
        {"routine calls", BalancedSum(3000, "SIN(COS(0.5))")},
        {"division and roots", BalancedSum(3000, "SQRT(9)/3")},
        {"domain stop at the end", BalancedSum(3000, "SIN(1)") + "+SQRT(-1)"},
        {"division by zero at the end", BalancedSum(3000, "SIN(1)") + "+1/0"},
        {"overflow at the end", BalancedSum(3000, "EXP(1)") + "+EXP(100000)"},
    };
}

// One read of Value: its bits and CalcError, or the class of its exception.
struct TRead {
    std::string value;
    bool calcError = false;
    std::string fault;
    bool operator==(const TRead&) const = default;
};

TRead Read(TKelParser& parser) {
    TRead read;
    try {
        read.value = Bits(parser.Value());
        read.calcError = parser.CalcError();
    } catch (const Exception& e) {
        read.fault = e.ClassName();
    }
    return read;
}

TEST(EvaluationCancel, ASetFlagStopsBothLoopsOfALongList) {
    TKelParser names;
    for (const TLongList& c : LongLists()) {
        SCOPED_TRACE(c.name);
        const std::atomic_bool cancel{true};
        auto list = Compile(c.text, names);
        ASSERT_GT(list->OperationCount(), kKelCancelInterval);
        bool calcError = false;
        EXPECT_THROW(EvaluateOperationList(list.get(), calcError, &cancel), EEvaluationCancelled);
        TKelFastEvaluation fast(*list);
        bool faulted = false;
        EXPECT_THROW(fast.Run(calcError, faulted, &cancel), EEvaluationCancelled);
    }
}

// The component raises on each read while the flag is up, the first read (the checked loop) and the later
// ones (the quick loop) alike, and reads as before once it is down.
TEST(EvaluationCancel, TheComponentStopsOnEveryReadAndReadsAsBeforeAfterwards) {
    for (const TLongList& c : LongLists()) {
        SCOPED_TRACE(c.name);
        TKelParser reference;
        reference.SetExpression(c.text);
        const TRead first = Read(reference), later = Read(reference);

        TKelParser parser;
        std::atomic_bool cancel{false};
        parser.SetCancel(&cancel);
        parser.SetExpression(c.text);
        cancel = true;
        for (int read = 0; read < 3; ++read) EXPECT_THROW(parser.Value(), EEvaluationCancelled) << "read " << read;
        cancel = false;
        EXPECT_EQ(Read(parser), later);
        EXPECT_EQ(Read(parser), later);

        // Stopped after a quick read has been decoded: the state it puts back gives the same value again.
        TKelParser decoded;
        decoded.SetCancel(&cancel);
        decoded.SetExpression(c.text);
        EXPECT_EQ(Read(decoded), first);
        EXPECT_EQ(Read(decoded), later);
        cancel = true;
        EXPECT_THROW(decoded.Value(), EEvaluationCancelled);
        cancel = false;
        EXPECT_EQ(Read(decoded), later);
    }
}

// Compiling a long text stops as well, and leaves no list; the same text compiles once the flag is down.
TEST(EvaluationCancel, ASetFlagStopsTheCompilation) {
    const std::string text = BalancedSum(3000, "SIN(COS(0.5))");
    TKelParser parser;
    std::atomic_bool cancel{true};
    parser.SetCancel(&cancel);
    parser.OnParserError = [](TKelCustomParser&, const Exception&) { ADD_FAILURE() << "a cancel is no compile error"; };
    EXPECT_THROW(parser.SetExpression(text), EEvaluationCancelled);
    EXPECT_EQ(parser.OperationList(), nullptr);
    cancel = false;
    parser.SetExpression(text);
    EXPECT_NE(parser.OperationList(), nullptr);
}

// No flag, a flag never set and no call at all give the same reads, long and short lists, faults included.
TEST(EvaluationCancel, AFlagNeverSetChangesNothing) {
    std::vector<TLongList> texts = LongLists();
    texts.push_back({"short", "1+2*3"});
    texts.push_back({"short domain stop", "SQRT(-1)+1"});
    texts.push_back({"short fault", "1E300*1E300*1E300*1E300*1E300*1E300*1E300*1E300*1E300*1E300*1E300"});
    texts.push_back({"random draws", BalancedSum(3000, "RANDOM(1)")});
    for (const TLongList& c : texts) {
        SCOPED_TRACE(c.name);
        const std::atomic_bool never{false};
        std::vector<std::vector<TRead>> reads;
        for (const std::optional<const std::atomic_bool*> cancel :
             {std::optional<const std::atomic_bool*>{}, std::optional<const std::atomic_bool*>{nullptr},
              std::optional<const std::atomic_bool*>{&never}}) {
            KelSetRandomState(20260);
            TKelParser parser;
            if (cancel) parser.SetCancel(*cancel);
            parser.SetExpression(c.text);
            reads.push_back({Read(parser), Read(parser), Read(parser)});
        }
        EXPECT_EQ(reads[1], reads[0]);
        EXPECT_EQ(reads[2], reads[0]);
    }
}

}  // namespace
