// The lists the compiler builds: preparation of the text, operation order and shared slots, the two limits
// and inputs too deep to recurse on.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/KelLimits.h"
#include "engine/KelP10Build.h"
#include "engine/KelParser10.h"

namespace {

// One word per operation in evaluation order: kind(first,second), operands shown as a constant's value,
// a variable's name, "#k" for the result of operation k, "-" for none; "=" marks a result that is the first operand.
std::string Listing(const TKelOperationList& list, const TKelVariableTable& variables) {
    std::string text;
    std::vector<const Extended*> results;
    auto name = [&](const Extended* slot) -> std::string {
        if (!slot) return "-";
        for (const auto& [n, storage] : variables.Names())
            if (storage == slot) return n;
        for (std::size_t k = 0; k < results.size(); ++k)
            if (results[k] == slot) return "#" + std::to_string(k);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%Lg", *slot);
        return buffer;
    };
    for (TKelOperation* op = list.Head(); op; op = op->next) {
        if (!text.empty()) text += ' ';
        text += std::to_string(op->kind) + "(" + name(op->first) + "," + name(op->second) + ")";
        if (op->result == op->first) text += "=";
        results.push_back(op->result);
    }
    return text;
}

class CompilerLists : public ::testing::Test {
protected:
    std::unique_ptr<TKelOperationList> Compile(const std::string& text, bool fixed = true) {
        return BuildOperationList(text, {FNames.Variables(), FNames.Functions1(), FNames.Functions2()}, fixed);
    }
    std::string ListingOf(const std::string& text) { return Listing(*Compile(text), FNames.Variables()); }

    // Class and message of the compilation's failure, "" when it compiles.
    std::string Failure(const std::string& text) {
        try {
            Compile(text);
        } catch (const Exception& e) {
            return std::string(e.ClassName()) + ": " + e.Message();
        }
        return "";
    }

    TKelParser FNames;
};

TEST_F(CompilerLists, OperationsRunDeepestLevelFirst) {
    const struct {
        const char* text;
        const char* listing;
    } cases[] = {
        {"5", "0(5,-)="},
        {"((5))", "0(5,-)="},
        {"X", "0(X,-)="},
        {"1+2*3", "5(2,3) 3(1,#0)"},
        {"SIN(X)+COS(X)", "14(X,-) 14(X,-) 3(#0,#1)"},
        {"-2^2", "11(2,-) 2(#0,-)"},
        {"2^10", "9(2,10)"},
        {"8-4-2", "4(8,4) 4(#0,2)"},
        {"1+2+3", "3(2,3) 3(1,#0)"},
        {"(1+2)*(3-4)/X", "4(3,4) 3(1,2) 6(#0,X) 5(#1,#2)"},
        {"MAX(1,MIN(2,X))", "15(2,X) 15(1,#0)"},
        {"X+X*2", "5(X,2) 3(X,#0)"},
        {"2--3^2", "11(3,-) 2(#0,-) 4(2,#1)"},
        {"x+y", "3(X,Y)"},
        {"  1+2  ", "3(1,2)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ListingOf(c.text), c.listing) << c.text;
}

TEST_F(CompilerLists, CallsTakeTheirRoutineFromTheTables) {
    auto list = Compile("sin(pi)+MAX(1,2)");
    TKelOperation* op = list->Head();
    EXPECT_EQ(op->routine, FNames.Functions1().Find("SIN"));
    EXPECT_EQ(op->next->routine, FNames.Functions2().Find("MAX"));
    EXPECT_EQ(op->next->next->routine, nullptr);  // the component gives the sum its routine
}

TEST_F(CompilerLists, EmptyTablesRefuseNames) {
    TKelVariableTable variables;
    TKelFunctionTable none1, none2;
    EXPECT_NO_THROW(BuildOperationList("(1+2)*3^2-4DIV2", {variables, none1, none2}, true));
    EXPECT_THROW(BuildOperationList("X+1", {variables, none1, none2}, true), ESyntaxError);
    EXPECT_THROW(BuildOperationList("SIN(1)", {variables, none1, none2}, true), ESyntaxError);
}

TEST_F(CompilerLists, PreparationErrors) {
    const struct {
        const char* text;
        const char* failure;
    } cases[] = {
        {"1 + 2", "EExpressionHasBlanks: Expression has blanks"},
        {"   ", "ESyntaxError: Error parsing expression:\r"},
        {"1\t+2", "ESyntaxError: Error parsing expression:\r1\t\r2"},
        {"(1+2", "EMissMatchingBracket: Missing brackets in expression"},
        {"1+2)", "EMissMatchingBracket: Missing brackets in expression"},
        {")1+2(", "ESyntaxError: Error parsing expression:\r)1\r2("},
        {"1+*2", "ESyntaxError: Error parsing expression:\r1+\r2"},
        {"5+", "ESyntaxError: Error parsing expression:\r5+"},
        {"(1)+2x", "ESyntaxError: Error parsing expression:\r1\r2X"},
        {"", "ESyntaxError: Error parsing expression:\r"},
    };
    for (const auto& c : cases) EXPECT_EQ(Failure(c.text), c.failure) << c.text;
}

std::string Chain(int terms, const std::string& op) {
    std::string text = "1";
    for (int k = 1; k < terms; ++k) text += op + "1";
    return text;
}

std::string BalancedSum(int ones) {
    return ones == 1 ? "1" : "(" + BalancedSum(ones / 2) + ")+(" + BalancedSum(ones / 2) + ")";
}

TEST_F(CompilerLists, NestingLimitCountsOperatorLevels) {
    auto list = Compile(Chain(kKelMaxLevel + 1, "+"));  // its deepest operands lie at the deepest level
    EXPECT_EQ(list->OperationCount(), static_cast<std::size_t>(kKelMaxLevel));
    EXPECT_EQ(Failure(Chain(kKelMaxLevel + 2, "+")), "ETooManyNestings: Expression contains too many nestings");
    // Brackets add no level.
    EXPECT_NO_THROW(Compile(std::string(3000, '(') + "1+1" + std::string(3000, ')')));
}

TEST_F(CompilerLists, LevelSizeLimit) {
    // The deepest level of a balanced sum holds half its terms.
    static_assert(8192 / 2 <= kKelMaxLevelOperations && 16384 / 2 > kKelMaxLevelOperations);
    auto list = Compile(BalancedSum(8192));
    EXPECT_EQ(list->OperationCount(), 8191u);
    EXPECT_EQ(Failure(BalancedSum(16384)), "EExpressionTooComplex: Expression is too complex");
}

// Every way of nesting reaches the engine's level limit itself; the recognisers' own depth guard must not
// refuse such an expression earlier.
TEST_F(CompilerLists, DeepestNestingsOfEveryFormCompile) {
    const struct {
        const char* open;
        const char* close;
        int operators;  // operator levels that one nesting adds
    } forms[] = {{"SIN(", ")", 1}, {"-(", ")", 1},  {"2^(", ")", 1}, {"MAX(1,", ")", 1}, {"MAX(", ",1)", 1},
                 {"(1-", ")", 1},  {"1/(", ")", 1}, {"(", ")*2", 1}, {"(", ")MOD2", 1},  {"ABS(-", ")", 2}};
    const std::string deep = "ETooManyNestings: Expression contains too many nestings";
    for (const auto& form : forms) {
        const int most = kKelMaxLevel / form.operators;
        for (int nestings : {most, most + 1}) {
            std::string text;
            for (int k = 0; k < nestings; ++k) text += form.open;
            text += "X";
            for (int k = 0; k < nestings; ++k) text += form.close;
            EXPECT_EQ(Failure(text), nestings == most ? "" : deep) << form.open << " x " << nestings;
        }
    }
}

// Inputs far beyond the limits end in the engine's own exception, never in a crash.
TEST_F(CompilerLists, DeepInputsRaiseInsteadOfOverflowingTheStack) {
    const std::string deep = "ETooManyNestings: Expression contains too many nestings";
    EXPECT_EQ(Failure(std::string(100000, '(') + "1" + std::string(100000, ')')), "");
    std::string negations, sines;
    for (int k = 0; k < 100000; ++k) negations += "-(", sines += "SIN(";
    EXPECT_EQ(Failure(negations + "1" + std::string(100000, ')')), deep);
    EXPECT_EQ(Failure(sines + "1" + std::string(100000, ')')), deep);
    EXPECT_EQ(Failure(Chain(100000, "+")), deep);
    EXPECT_EQ(Failure(Chain(100000, "^")).substr(0, 12), "ESyntaxError");
}

TEST_F(CompilerLists, LongChainsCompile) {
    EXPECT_EQ(Compile(Chain(2000, "-"))->OperationCount(), 1999u);
    EXPECT_EQ(Compile(Chain(2000, "/"))->OperationCount(), 1999u);
    std::string mixed = "1";
    for (int k = 0; k < 2000; ++k) mixed += std::string(1, "*-+/"[k % 4]) + "2";
    EXPECT_EQ(Compile(mixed)->OperationCount(), 2000u);
}

}  // namespace

namespace {

// Spans that reach a number which raises when read are read without pruning. Around such a number some
// texts need work that grows with the cube of their length; they are refused as too complex instead, while
// texts needing ordinary work still end in the exception the literal reading gives.
TEST_F(CompilerLists, RaisingNumbersInTextsTooCostlyToReadAreRefusedAsTooComplex) {
    auto around = [](const std::string& body, int times, const std::string& middle) {
        std::string half;
        for (int k = 0; k < times; ++k) half += body;
        return half + middle + "-" + half + "1";
    };
    const std::string complex = "EExpressionTooComplex: Expression is too complex";
    // Small enough for the literal reading, which reaches the overflow only after the syntax is refused.
    EXPECT_EQ(Failure(around("-1MOD--1*-", 100, "1E5000")).substr(0, 12), "ESyntaxError");
    EXPECT_EQ(Failure(around("-1MOD--1*-", 800, "1E5000")), complex);
    // The same text without the raising number is pruned as usual and refused for its syntax.
    EXPECT_EQ(Failure(around("-1MOD--1*-", 800, "1E500")).substr(0, 12), "ESyntaxError");
    // Long texts whose raising number costs ordinary work keep their own answer.
    EXPECT_EQ(Failure(around("1-", 1000, "1E5000")), "EOverflow: Floating point overflow");
    EXPECT_EQ(Failure(around("1/", 1000, "2^(1E19)")).substr(0, 10), "EInvalidOp");
}

}  // namespace
