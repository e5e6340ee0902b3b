// The line that makes a document invalid, and the reason given for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ErrorLocation.h"
#include "common/ParserAccess.h"
#include "common/TextRules.h"
#include "engine/KelParser10.h"

#include <random>

namespace {

struct TDocumentCase {
    const char* name;
    std::vector<std::string> lines;
    int line;  // -1: the document is valid
    std::string text;
    int column = -1;
};

class ErrorLocationOf : public ::testing::TestWithParam<TDocumentCase> {};

TEST_P(ErrorLocationOf, Documents) {
    const TDocumentCase& c = GetParam();
    TKelParser parser;
    const auto where = LocateError(c.lines, parser);
    if (c.line < 0) {
        // The streamed message is built only when the expectation fails, that is when `where`
        // holds a value, so `where->Text()` is never reached on an empty optional.
        EXPECT_FALSE(where.has_value()) << c.name << ": " << where->Text();
        return;
    }
    // ASSERT ends the test on failure, so the dereferences below never touch an empty optional.
    ASSERT_TRUE(where.has_value()) << c.name;
    EXPECT_EQ(where->line, c.line) << c.name;
    EXPECT_EQ(where->Text(), c.text) << c.name;
    // Only some rows give a column. In "unknown name" it is 1, the offset of SINN after the
    // leading '+' in "+SINN(2)".
    if (c.column >= 0) {
        EXPECT_EQ(where->column, c.column) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorLocationOf,
    ::testing::Values(
        TDocumentCase{"valid document", {"1390 'CPU", "+1090 '主板"}, -1, ""},
        TDocumentCase{"brackets across lines are valid", {"(1+", "2)", "*3"}, -1, ""},
        TDocumentCase{"stray operator", {"1+2", "+*3", "+4"}, 1, "第2行: 运算符后缺少数字", 0},
        TDocumentCase{"unknown name", {"1", "+SINN(2)", "+3"}, 1, "第2行: 无法识别的名称 'SINN'", 1},
        TDocumentCase{"lower-case unknown name", {"1", "+2*foo", "+3"}, 1, "第2行: 无法识别的名称 'FOO'", 3},
        TDocumentCase{
            "known names glued together are no error", {"1", "+8DIV2", "+xmod2", "+"}, 3, "第4行: 运算符后缺少数字"},
        TDocumentCase{
            "names glued without an operator are unknown", {"1", "+2*XY", "+3"}, 1, "第2行: 无法识别的名称 'XY'", 3},
        TDocumentCase{
            "an exponent alone is a number, as the engine reads it", {"1", "+E5**2"}, 1, "第2行: 运算符后缺少数字", 3},
        TDocumentCase{"closing bracket too many", {"(1+", "2))", "+3"}, 1, "第2行: 括号不成对", 2},
        TDocumentCase{"bracket left open", {"1", "+(2+3", "+4", "+5"}, 1, "第2行: 括号不成对", 1},
        TDocumentCase{"full-width bracket", {"1", "+（2）", "+3"}, 1, "第2行: 全角括号，请改用半角括号", 1},
        TDocumentCase{"ends with an operator", {"1+2", "+3 '小计", "+", "' 备注"}, 2, "第3行: 运算符后缺少数字"},
        TDocumentCase{"comments are not read", {"1 'a+*b", "+2 'SINN", "+*"}, 2, "第3行: 运算符后缺少数字"},
        TDocumentCase{"a number beyond the 80-bit range", {"1", "+1E5000", "+3"}, 1, "第2行: 数值超出范围(溢出)"},
        TDocumentCase{"invalid line in a long document",
                      {"1", "+2", "+3", "+4", "+5", "+6", "+7", "+8**", "+9", "+10"},
                      7,
                      "第8行: 运算符后缺少数字"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and '_', so every other byte becomes '_':
        // "valid document" runs as "valid_document".
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The literal reading of the rule: the first beginning, scanned line by line, that no ending completes.
int FirstLineThatCannotBeCompleted(const std::vector<std::string>& lines, TKelParser& parser) {
    // The prefix grows one line at a time. The zero-based index of its last line is returned as
    // soon as the prefix either closes a bracket it never opened or cannot be made valid by any
    // ending; -1 means every prefix could be completed.
    for (std::size_t count = 1; count <= lines.size(); ++count) {
        const std::string text = BuildCalculationText({lines.begin(), lines.begin() + count});
        // A prefix that builds to empty text is skipped rather than judged.
        if (text.empty()) continue;
        int open = 0;
        for (char c : text) {
            // `open` counts '(' minus ')'. Going below zero means a closing bracket with no
            // partner, which no appended ending can repair.
            open += (c == '(') - (c == ')');
            if (open < 0) return static_cast<int>(count) - 1;
        }
        const std::string closing(open, ')');
        bool completes = false;
        // There are three endings: only the missing closers, an operand then closers, or a
        // bracketed operand. For "(1+" (open 1), ")" gives "(1+)", which fails, while "1)" gives
        // "(1+1)", which is valid.
        for (const std::string& ending : {closing, "1" + closing, "(1" + closing + ")"})
            completes = completes || ExpressionIsValid(parser, text + ending);
        if (!completes) return static_cast<int>(count) - 1;
    }
    return -1;
}

// More terms than one expression holds: the line where the limit is crossed is named, with the limit as the
// reason, not as a fault of that line.
TEST(ErrorLocation, TheTermLimitIsNamedWhereItIsCrossed) {
    std::vector<std::string> lines{"1"};
    // This builds 2059 lines, every seventh carrying a comment. Index 2049, the 2050th line, holds
    // the 2050th term, one past the limit of 2049. Cutting to 2049 lines leaves exactly the limit,
    // so no error remains.
    for (int k = 1; k < 2060; ++k) lines.emplace_back(k % 7 == 0 ? "+2 '小计" : "+1");
    TKelParser parser;
    const auto where = LocateError(lines, parser);
    ASSERT_TRUE(where.has_value());
    EXPECT_EQ(where->Text(), "第2050行: 超过一个表达式的上限(最多2049项、2048层括号)");
    lines.resize(2049);
    EXPECT_FALSE(LocateError(lines, parser).has_value());
}

TEST(ErrorLocation, TheSearchFindsTheFirstLineALinearScanFinds) {
    static const char* const pieces[] = {"1", "+2",     "-3", "*4",    "/2",    "+(", ")", "+(1", "2)",      "+",
                                         "*", "SIN(1)", "+X", "'note", "+SINN", "^2", ")", "(",   "+1E5000", ""};
    // The fixed seed makes every round, and any failing document printed, reproducible.
    std::mt19937 random(1412);
    TKelParser parser;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> lines(std::uniform_int_distribution<int>(1, 10)(random));
        for (std::string& line : lines)
            for (int k = std::uniform_int_distribution<int>(1, 2)(random); k > 0; --k)
                line += pieces[std::uniform_int_distribution<int>(0, std::size(pieces) - 1)(random)];
        const auto where = LocateError(lines, parser);
        const int linear = FirstLineThatCannotBeCompleted(lines, parser);
        // Only rounds where both searches name a line are compared; a round where either finds
        // nothing is skipped.
        if (!where || linear < 0) continue;
        ASSERT_EQ(where->line, linear) << ::testing::PrintToString(lines);
    }
}

}  // namespace
