// The parser component: writing Expression, reading Value and CalcError, the variables and the error handler.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/KelFunctions.h"
#include "engine/KelParser10.h"

namespace {

// With no compiled list, Value gives 0 and CalcError stays false; the fixed number format starts
// switched on, so the C library's conversion is not used until it is turned off.
TEST(ParserComponent, NewComponentIsEmpty) {
    TKelParser parser;
    EXPECT_EQ(parser.Value(), 0);
    EXPECT_FALSE(parser.CalcError());
    EXPECT_EQ(parser.Expression(), "");
    EXPECT_TRUE(parser.FixedNumberFormat());
    EXPECT_EQ(parser.OperationList(), nullptr);
}

TEST(ParserComponent, EmptyTextReleasesTheListAndKeepsCalcError) {
    TKelParser parser;
    parser.SetExpression("1/0");
    EXPECT_EQ(parser.Value(), 0);
    EXPECT_TRUE(parser.CalcError());
    // Writing empty text drops the list, but the flag left by "1/0" survives both the new text and
    // the next read of Value.
    parser.SetExpression("");
    EXPECT_EQ(parser.OperationList(), nullptr);
    EXPECT_EQ(parser.Value(), 0);
    EXPECT_TRUE(parser.CalcError());
}

TEST(ParserComponent, FailedCompilationKeepsTheTextAndLeavesNoList) {
    TKelParser parser;
    parser.SetExpression("2");
    try {
        // Blanks inside the text are refused; the text is stored anyway, and the list compiled
        // from "2" is gone, so Value falls back to 0.
        parser.SetExpression("1 + 2");
        FAIL() << "no exception";
    } catch (const EExpressionHasBlanks& e) {
        EXPECT_EQ(e.Message(), "Expression has blanks");
    }
    EXPECT_EQ(parser.Expression(), "1 + 2");
    EXPECT_EQ(parser.OperationList(), nullptr);
    EXPECT_EQ(parser.Value(), 0);
}

TEST(ParserComponent, HandlerReceivesCompilationFailuresInsteadOfTheWriter) {
    TKelParser parser;
    struct Call {
        TKelCustomParser* sender;
        std::string className, message;
    };
    std::vector<Call> calls;
    // Once a handler is set, a compilation failure goes to it with the parser as sender, and
    // SetExpression itself returns normally.
    parser.OnParserError = [&](TKelCustomParser& sender, const Exception& e) {
        calls.push_back({&sender, e.ClassName(), e.Message()});
    };
    parser.SetExpression("2");
    EXPECT_NO_THROW(parser.SetExpression("1+"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sender, &parser);
    EXPECT_EQ(calls[0].className, "ESyntaxError");
    // In "1+" the only '+' is the last character, so no split is ever written and the message
    // names the whole text.
    EXPECT_EQ(calls[0].message, "Error parsing expression:\r1+");
    EXPECT_EQ(parser.Expression(), "1+");
    EXPECT_EQ(parser.Value(), 0);

    // Faults of number reading are compilation failures too.
    EXPECT_NO_THROW(parser.SetExpression("1E5000"));
    // Overflow while reading "1E5000" as a number reaches the handler under its own class, not as
    // a syntax error.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].className, "EOverflow");

    // Faults while reading the value are the reader's, never the handler's.
    parser.SetExpression("COT(0)");
    // COT(0) compiles; its zero-divide fault comes from the evaluation loop and is thrown by
    // Value, with no call to the handler.
    EXPECT_THROW(parser.Value(), EZeroDivide);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(ParserComponent, HandlerThatRethrowsReachesTheWriter) {
    TKelParser parser;
    // An exception thrown by the handler leaves SetExpression, and no list is kept.
    parser.OnParserError = [](TKelCustomParser&, const Exception&) { throw std::runtime_error("handled"); };
    EXPECT_THROW(parser.SetExpression("(1"), std::runtime_error);
    EXPECT_EQ(parser.OperationList(), nullptr);
}

TEST(ParserComponent, NumberFormatSwitchReachesTheCompiler) {
    TKelParser parser;
    // The fixed format reads only decimal digits, a point and an exponent, so "0x10" is refused.
    EXPECT_THROW(parser.SetExpression("0x10"), ESyntaxError);
    parser.SetFixedNumberFormat(false);  // the C library's conversion also reads hexadecimal numbers
    parser.SetExpression("0x10");
    EXPECT_EQ(parser.Value(), 16);
}

TEST(ParserComponent, VariablesArePickedUpWithoutRecompiling) {
    TKelParser parser;
    parser.SetExpression("X*2");
    // The list refers to the parser's own variable storage, so a new X is read by the next Value
    // with the same list.
    const TKelOperationList* compiled = parser.OperationList();
    parser.SetX(3);
    EXPECT_EQ(parser.Value(), 6);
    parser.SetX(4);
    EXPECT_EQ(parser.Value(), 8);
    EXPECT_EQ(parser.OperationList(), compiled);
}

TEST(ParserComponent, EachVariableIsBoundToItsOwnStorage) {
    const struct {
        const char* name;
        void (TKelParser::*set)(Extended);
        Extended (TKelParser::*get)() const;
    } variables[] = {
        {"A", &TKelParser::SetA, &TKelParser::A}, {"B", &TKelParser::SetB, &TKelParser::B},
        {"C", &TKelParser::SetC, &TKelParser::C}, {"D", &TKelParser::SetD, &TKelParser::D},
        {"E", &TKelParser::SetE, &TKelParser::E}, {"T", &TKelParser::SetT, &TKelParser::T},
        {"X", &TKelParser::SetX, &TKelParser::X}, {"Y", &TKelParser::SetY, &TKelParser::Y},
    };
    for (const auto& v : variables) {
        TKelParser parser;
        (parser.*v.set)(7.5L);
        EXPECT_EQ((parser.*v.get)(), 7.5L) << v.name;
        parser.SetExpression(std::string(v.name) + "+A+B+C+D+E+T+X+Y");
        // The set name plus the eight names make nine terms: the set variable counts 7.5 twice and
        // the seven others are 0, giving 15.
        EXPECT_EQ(parser.Value(), 15) << v.name << " counted once in the sum and once alone";
        parser.SetExpression(v.name);  // a lone variable passes its own slot through
        (parser.*v.set)(-1);
        // Setting the variable after compiling still changes Value, since the one-record list
        // reads the variable's slot itself.
        EXPECT_EQ(parser.Value(), -1) << v.name;
    }
}

TEST(ParserComponent, DomainErrorLeavesStaleValues) {
    TKelParser parser;
    parser.SetX(6);
    parser.SetY(2);
    parser.SetExpression("X/Y");
    EXPECT_EQ(parser.Value(), 3);
    EXPECT_FALSE(parser.CalcError());
    parser.SetY(0);
    // Dividing by Y = 0 is a domain error, and the quotient's slot is not overwritten, so it keeps
    // 3.
    EXPECT_EQ(parser.Value(), 3);  // the failing quotient is last and its slot holds the earlier result
    EXPECT_TRUE(parser.CalcError());
    parser.SetExpression("X/Y");  // writing the same text again gives fresh result slots
    // Fresh result slots start at 0, so the failing quotient now yields 0.
    EXPECT_EQ(parser.Value(), 0);
    EXPECT_TRUE(parser.CalcError());

    parser.SetX(4);
    parser.SetExpression("SQRT(X)+1");
    EXPECT_EQ(parser.Value(), 3);
    // SQRT of -1 is a domain error; the walk stops there and returns the slot of the next record,
    // the sum, which is never run.
    parser.SetX(-1);
    EXPECT_EQ(parser.Value(), 3);  // the sum is not computed; its slot still holds 3
    EXPECT_TRUE(parser.CalcError());
    parser.SetX(9);
    // A read without error recomputes every record, giving SQRT(9)+1 = 4, and CalcError clears.
    EXPECT_EQ(parser.Value(), 4);
    EXPECT_FALSE(parser.CalcError());
}

TEST(ParserComponent, DomainErrorThenValidExpression) {
    TKelParser parser;
    parser.SetExpression("1/0");
    EXPECT_EQ(parser.Value(), 0);
    EXPECT_TRUE(parser.CalcError());
    parser.SetExpression("1+1");
    // The flag is set again on each read, so a valid list clears it.
    EXPECT_EQ(parser.Value(), 2);
    EXPECT_FALSE(parser.CalcError());
}

TEST(ParserComponent, FaultWhileReadingClearsCalcError) {
    TKelParser parser;
    parser.SetExpression("1/0");
    parser.Value();
    ASSERT_TRUE(parser.CalcError());
    // COT(0) compiles without fault; the flag from "1/0" is cleared when evaluation starts, and
    // the fault thrown part way leaves it false.
    EXPECT_NO_THROW(parser.SetExpression("COT(0)"));
    EXPECT_THROW(parser.Value(), EZeroDivide);
    EXPECT_FALSE(parser.CalcError());
}

TEST(ParserComponent, LetterCaseIsIgnoredButTheTextIsKept) {
    TKelParser parser;
    parser.SetX(3);
    const struct {
        const char* text;
        Extended expected;
    } cases[] = {
        {"x^2", 9},
        {"X^2", 9},
        {"sin(pi)+Cos(0)", sinl(3.14159265358979323846264338327950288L) + 1},
        {"Max(x,intpower(2,2))", 4},
        {"7mod2+7Div2", 4},
        {"arg(0,y)", -1.57079632679489661923132169163975144L},
    };
    for (const auto& c : cases) {
        // Letters are upper-cased only for compiling, and Expression returns the text as written.
        // With X = 3, "7mod2+7Div2" is 1 + 3 = 4 and "Max(x,intpower(2,2))" is MAX(3, 4) = 4.
        parser.SetExpression(c.text);
        EXPECT_EQ(parser.Expression(), c.text);
        EXPECT_EQ(parser.Value(), c.expected) << c.text;
    }
}

TEST(ParserComponent, EveryBuiltInNameIsRegisteredAndNamesItsRoutine) {
    const char* const oneArgument[] = {"SIN",    "COS",    "TAN",    "COT",    "SEC",    "CSC",    "SINH",  "COSH",
                                       "ARCSIN", "ARCCOS", "ARCTAN", "ARCCOT", "ARCSEC", "ARCCSC", "COTAN", "EXP",
                                       "LN",     "LOG10",  "LOG2",   "SQR",    "SQRT",   "ABS",    "TRUNC", "INT",
                                       "CEIL",   "FLOOR",  "HEAV",   "SIGN",   "ZERO",   "PH",     "RND",   "RANDOM"};
    const char* const twoArguments[] = {"MAX", "MIN", "POWER", "INTPOWER", "LOGN", "ARG"};
    TKelParser parser;
    for (const char* name : oneArgument) {
        // One-argument names are looked up in upper case, and NameOf maps the routine back to the
        // same spelling.
        const TKelRoutine routine = parser.Functions1().Find(KelUpperName(name));
        ASSERT_NE(routine, nullptr) << name;
        EXPECT_EQ(parser.Functions1().NameOf(routine), name) << "a listing must print the name it was called by";
    }
    for (const char* name : twoArguments) {
        const TKelRoutine routine = parser.Functions2().Find(name);
        ASSERT_NE(routine, nullptr) << name;
        EXPECT_EQ(parser.Functions2().NameOf(routine), name);
    }
    EXPECT_EQ(parser.Functions1().Find("ARG"), nullptr) << "ARG takes the point (x, y)";
    EXPECT_EQ(parser.Functions1().Find("sin"), parser.Functions1().Find("SIN"));
}

TEST(ParserComponent, OperatorKindsGetTheirRoutines) {
    TKelParser parser;
    // Each power kind appears once: 2^10 is an integer power, 2^0.5 a general power, and 2^2, 2^3
    // and 2^4 are the square, cube and fourth power. With X at 0 the last term adds nothing.
    parser.SetExpression("7MOD3+7DIV2+2^10+2^0.5+2^2+2^3+2^4-(-X)*1/1");
    for (const TKelOperation* op = parser.OperationList()->Head(); op; op = op->next) {
        ASSERT_NE(op->routine, nullptr) << "kind " << int(op->kind);
        // Only kinds from kkRemainder to kkPower are compared with KelOperatorRoutine; every other
        // record only needs some routine.
        if (op->kind >= kkRemainder && op->kind <= kkPower) {
            EXPECT_EQ(op->routine, KelOperatorRoutine(op->kind));
        }
    }
    // The sum is 1 + 3 + 1024 + √2 + 4 + 8 + 16, and the tolerance allows for the rounding of √2
    // by the general power.
    EXPECT_NEAR(parser.Value(), 1 + 3 + 1024 + 1.41421356237309504880L + 4 + 8 + 16, 1E-15L);
}

TEST(ParserComponent, ArgumentOfTwoArgumentCallsNeverMissing) {
    TKelParser parser;
    for (const char* text : {"ARG(1)", "ARG()", "ARG(1,2,3)"}) {
        // ARG needs exactly two terms split at a comma, so one argument, none or three are syntax
        // errors, and no list survives.
        EXPECT_THROW(parser.SetExpression(text), ESyntaxError) << text;
        EXPECT_EQ(parser.OperationList(), nullptr);
    }
}

}  // namespace
