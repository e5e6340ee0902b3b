// The simple edition's one-line calculation: echo and engine texts, result, history line and options.
#include <gtest/gtest.h>

#include <string>

#include "common/SimpleCalculation.h"
#include "engine/KelParser10.h"

namespace {

TEST(SimpleCalculation, TextsAndResults) {
    struct Case {
        const char* typed;
        const char* decimals;
        const char* echo;
        const char* engine;
        const char* result;
    };
    // EchoText is the typed text trimmed, with '=' and grouping commas removed and 、 turned into
    // '/'. EngineText also drops blanks, puts 0 before a leading minus, drops a leading plus or
    // star, and expands % and pi. The 17-digit integer comes back as ...600.00, rounded to 15
    // significant digits, and 2.5 and -2.5 round away from zero to 3 and -3.
    const Case cases[] = {
        {"1+2", "2", "1+2", "1+2", "3.00"},
        {"  1,000 + 2 = ", "2", "1000 + 2 ", "1000+2", "1002.00"},
        {"-5*2", "2", "-5*2", "0-5*2", "-10.00"},
        {"*5", "2", "*5", "5", "5.00"},
        {"+5", "2", "+5", "5", "5.00"},
        {"50%", "2", "50%", "50/100", "0.50"},
        {"50％", "2", "50％", "50/100", "0.50"},
        {"3、4", "2", "3/4", "3/4", "0.75"},
        {"pi", "8", "pi", "3.14159265358979324", "3.14159265"},
        {"2pi", "2", "2pi", "23.14159265358979324", "23.14"},
        {"12345678901234567", "2", "12345678901234567", "12345678901234567", "12345678901234600.00"},
        {"2.5", "0", "2.5", "2.5", "3"},
        {"-2.5", "0", "-2.5", "0-2.5", "-3"},
        {"1，000　+1", "2", "1000+1", "1000+1", "1001.00"},
        {"max(2,3)", "2", "max(2,3)", "max(2,3)", "3.00"},
        {"max(1,000, 2)", "0", "max(1000, 2)", "max(1000,2)", "1000"},
        {"1e400", "2", "1e400", "1e400", "0.00"},  // beyond a double: valid, shown as 0
        {"[1+2]*{3}", "1", "[1+2]*{3}", "[1+2]*{3}", "9.0"},
    };
    // One parser serves every case, so the expectations assume that no state carries over from one
    // call to the next.
    TKelParser parser;
    for (const auto& c : cases) {
        TSimpleOutcome o = SimpleCalculate(parser, c.typed, {}, c.decimals);
        EXPECT_EQ(o.Kind, TSimpleOutcomeKind::Ok) << c.typed;
        EXPECT_EQ(o.EchoText, c.echo) << c.typed;
        EXPECT_EQ(o.EngineText, c.engine) << c.typed;
        EXPECT_EQ(o.ResultText, c.result) << c.typed;
        // Without KeepSpace, the history line joins echo and result with a bare '='.
        EXPECT_EQ(o.HistoryLine, std::string(c.echo) + "=" + c.result) << c.typed;
    }
}

TEST(SimpleCalculation, EmptyEchoAndInvalidAreDistinct) {
    TKelParser parser;
    // Each of these texts is empty once blanks, '=' and commas are removed, so no calculation is
    // tried and the result box is left empty.
    for (const char* typed : {"", "   ", "=", "，", "　", "=="}) {
        TSimpleOutcome o = SimpleCalculate(parser, typed, {}, "2");
        EXPECT_EQ(o.Kind, TSimpleOutcomeKind::EmptyEcho) << typed;
        EXPECT_EQ(o.ResultBoxText, "");
        EXPECT_FALSE(o.AppendHistory || o.CopyResult || o.ClearInput);
    }
    // Only one leading character is dropped, so "**5" reaches the parser as "*5".
    for (const char* typed : {"**5", "1+", "100元", "max(1,2,3)"}) {
        // Text the parser rejects shows "0" in the box, and none of the options' actions follow.
        TSimpleOutcome o = SimpleCalculate(parser, typed, {}, "2");
        EXPECT_EQ(o.Kind, TSimpleOutcomeKind::Invalid) << typed;
        EXPECT_EQ(o.ResultBoxText, "0");
        EXPECT_EQ(o.HistoryLine, "");
        EXPECT_FALSE(o.AppendHistory || o.CopyResult || o.ClearInput);
    }
    EXPECT_EQ(SimpleCalculate(parser, "**5", {}, "2").EngineText, "*5");
}

// A value that is none says why, and is no result: the box shows "0", and no history line, copy or clearing
// follows, whatever the options say.
TEST(SimpleCalculation, FaultsComeWithTheirReason) {
    TKelParser parser;
    const struct {
        const char* typed;
        TCalculationFault fault;
    } cases[] = {
        {"1/0", TCalculationFault::DivisionByZero},
        {"SQRT(-1)", TCalculationFault::DomainError},
        {"1E308*10", TCalculationFault::Overflow},
        {"1-1", TCalculationFault::None},
    };
    // Clearing is switched on to show that a fault suppresses it too. With 1-1, a real zero, all
    // three actions happen, and the box shows "0" because clearing empties it to "0".
    TSimpleOptions clearing;
    clearing.ClearInputAndResult = true;
    for (const auto& c : cases) {
        const TSimpleOutcome o = SimpleCalculate(parser, c.typed, clearing, "2");
        EXPECT_EQ(o.Kind, TSimpleOutcomeKind::Ok) << c.typed;
        EXPECT_EQ(o.ResultText, "0.00") << c.typed;
        EXPECT_EQ(o.Fault, c.fault) << c.typed;
        const bool fault = c.fault != TCalculationFault::None;
        EXPECT_EQ(o.ResultBoxText, "0") << c.typed;
        EXPECT_EQ(o.AppendHistory, !fault) << c.typed;
        EXPECT_EQ(o.CopyResult, !fault) << c.typed;
        EXPECT_EQ(o.ClearInput, !fault) << c.typed;
    }
}

TEST(SimpleCalculation, Options) {
    TKelParser parser;
    // With default options, history and copy are on and clearing is off, so the box shows the
    // formatted result.
    TSimpleOptions firstStart;
    TSimpleOutcome o = SimpleCalculate(parser, "1+2", firstStart, "2");
    EXPECT_EQ(o.ResultBoxText, "3.00");
    EXPECT_TRUE(o.AppendHistory);
    EXPECT_TRUE(o.CopyResult);
    EXPECT_FALSE(o.ClearInput);

    TSimpleOptions keepSpace;
    keepSpace.KeepSpace = true;
    // KeepSpace keeps the echo's trailing blank and puts " = " between echo and result, so "1000 +
    // 2 " plus " = 1002.00" gives the two blanks before '='.
    EXPECT_EQ(SimpleCalculate(parser, "  1,000 + 2 = ", keepSpace, "2").HistoryLine, "1000 + 2  = 1002.00");

    TSimpleOptions clear;
    clear.ClearInputAndResult = true;
    clear.AutoAdd = false;
    clear.AutoCopy = false;
    o = SimpleCalculate(parser, "1+2", clear, "2");
    EXPECT_TRUE(o.ClearInput);
    // Clearing sets the box to "0" while ResultText keeps the value.
    EXPECT_EQ(o.ResultBoxText, "0");
    EXPECT_EQ(o.ResultText, "3.00");  // still what the history and the clipboard receive
    EXPECT_FALSE(o.AppendHistory);
    EXPECT_FALSE(o.CopyResult);
}

TEST(SimpleCalculation, CommaOptionNeverChangesAResult) {
    TSimpleOptions filter;
    filter.FiltrateComma = true;
    TKelParser parser;
    // For these inputs the comma option makes no difference: the comma handling already in place
    // sorts grouping commas from argument commas, so kind, engine text and result all match.
    for (const char* typed : {"max(2,3)", "1,000+1", "power(2, 1,000)", "max(1,000,000)", "min(1,2)*3,5"}) {
        TSimpleOutcome plain = SimpleCalculate(parser, typed, {}, "4");
        TSimpleOutcome filtered = SimpleCalculate(parser, typed, filter, "4");
        EXPECT_EQ(filtered.Kind, plain.Kind) << typed;
        EXPECT_EQ(filtered.EngineText, plain.EngineText) << typed;
        EXPECT_EQ(filtered.ResultText, plain.ResultText) << typed;
    }
}

TEST(SimpleCalculation, DiffersFromTheDocumentRulesWhereDocumented) {
    // The simple edition trims before the leading-sign test and never cuts comments.
    EXPECT_EQ(SimpleEngineText(SimpleEchoText(" -5"), false), "0-5");
    // The apostrophe stays in the echo, because this edition never cuts comments.
    EXPECT_EQ(SimpleEchoText("1'2"), "1'2");
    // Every '=' is removed, not only a trailing one.
    EXPECT_EQ(SimpleEchoText("a=b==c"), "abc");
}

}  // namespace
