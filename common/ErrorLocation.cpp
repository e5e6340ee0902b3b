// LocateError: a binary search for the first beginning of the document that cannot be completed, then a
// look at that line for the reason.
#include "common/ErrorLocation.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "common/BracketMatch.h"
#include "common/ExpressionTokens.h"
#include "common/ParserAccess.h"
#include "common/TextRules.h"

namespace {

// Bracket balance of a calculation text; negative once a ")" has no "(" before it.
int OpenBrackets(std::string_view text) {
    TBracketBalance balance;
    balance.Read(text);
    return balance.Broken() ? -1 : static_cast<int>(balance.Open());
}

// Nothing when lines 0..count-1 can still be completed to a valid calculation; else why the plainest
// completion fails.
std::optional<TInvalidReason> CompletionFailure(const std::vector<std::string>& lines, std::size_t count,
                                                TKelParser& parser) {
    const std::vector<std::string> beginning(lines.begin(), lines.begin() + count);
    const std::string text = BuildCalculationText(beginning);
    if (text.empty()) return std::nullopt;
    const int open = OpenBrackets(text);
    if (open < 0) return TInvalidReason::Syntax;
    const std::string closing(open, ')');
    std::optional<TInvalidReason> first;
    for (const std::string& ending : {closing, "1" + closing, "(1" + closing + ")"}) {
        const std::optional<TInvalidReason> failure = WhyInvalid(parser, text + ending);
        if (!failure) return std::nullopt;
        if (!first) first = failure;
    }
    return first;
}

// The reason a line breaks the document, with the place in the line where it can be told.
TErrorLocation Reason(const std::string& line, int openBefore) {
    TErrorLocation where;
    const std::string code = StripComment(line);
    for (const std::string_view wide : {"（", "）"}) {
        const std::size_t at = code.find(wide);
        if (at != std::string::npos) {
            where.reason = "全角括号，请改用半角括号";
            where.column = static_cast<int>(at);
            where.length = static_cast<int>(wide.size());
            return where;
        }
    }
    for (const TToken& token : ExpressionTokens(code))
        if (token.kind == TTokenKind::UnknownName) {
            std::string name = code.substr(token.start, token.length);
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            where.reason = "无法识别的名称 '" + name + "'";
            where.column = static_cast<int>(token.start);
            where.length = static_cast<int>(token.length);
            return where;
        }
    int open = openBefore;
    for (std::size_t k = 0; k < code.size(); ++k) {
        if (code[k] == kEngineOpening) ++open;
        if (code[k] == kEngineClosing && --open < 0) {
            where.reason = "括号不成对";
            where.column = static_cast<int>(k);
            where.length = 1;
            return where;
        }
    }
    for (std::size_t k = 0; k < code.size(); ++k) {
        if (!IsArithmeticOperator(code[k])) continue;
        std::size_t next = k + 1;
        while (next < code.size() && std::isspace(static_cast<unsigned char>(code[next]))) ++next;
        const bool signAllowed = code[k] != '-' && next < code.size() && code[next] == '-';
        if (next < code.size() && (code[next] == '*' || code[next] == '/' || code[next] == '^' || code[next] == ')') &&
            !signAllowed) {
            where.reason = "运算符后缺少数字";
            where.column = static_cast<int>(k);
            where.length = static_cast<int>(next - k + 1);
            return where;
        }
    }
    where.reason = "表达式无效";
    return where;
}

bool HoldsCode(const std::string& line) {
    const std::string code = StripComment(line);
    return std::any_of(code.begin(), code.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string TErrorLocation::Text() const { return "第" + std::to_string(line + 1) + "行: " + reason; }

std::optional<TErrorLocation> LocateError(const std::vector<std::string>& lines, TKelParser& parser) {
    if (ExpressionIsValid(parser, BuildCalculationText(lines))) return std::nullopt;
    return LocateErrorOfInvalid(lines, parser);
}

TErrorLocation LocateErrorOfInvalid(const std::vector<std::string>& lines, TKelParser& parser) {
    // The first count whose beginning cannot be completed; lines.size() + 1 when every one can.
    std::size_t low = 0, high = lines.size() + 1;  // low can be completed; high cannot (or is past the end)
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (middle <= lines.size() && !CompletionFailure(lines, middle, parser))
            low = middle;
        else
            high = middle;
    }
    if (high <= lines.size()) {
        const int line = static_cast<int>(high - 1);
        // A limit is no fault of the line where it is crossed: the reason names the limit.
        const std::optional<TInvalidReason> failure = CompletionFailure(lines, high, parser);
        if (failure && *failure != TInvalidReason::Syntax) {
            TErrorLocation where;
            where.line = line;
            where.reason = InvalidReasonText(*failure);
            return where;
        }
        const std::vector<std::string> before(lines.begin(), lines.begin() + line);
        TErrorLocation where = Reason(lines[line], std::max(0, OpenBrackets(BuildCalculationText(before))));
        where.line = line;
        return where;
    }
    // Every beginning can be completed: the document stops too early. A bracket left open is shown where
    // it opens; otherwise the last line with code is the one that stops.
    TErrorLocation where;
    std::vector<std::pair<int, int>> open;  // line and column of each "(" not yet closed
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        const std::string code = StripComment(lines[line]);
        for (int k = 0; k < static_cast<int>(code.size()); ++k) {
            if (code[k] == kEngineOpening) open.emplace_back(line, k);
            if (code[k] == kEngineClosing && !open.empty()) open.pop_back();
        }
    }
    if (!open.empty()) {
        where.line = open.back().first;
        where.column = open.back().second;
        where.length = 1;
        where.reason = "括号不成对";
        return where;
    }
    int last = static_cast<int>(lines.size()) - 1;
    while (last > 0 && !HoldsCode(lines[last])) --last;
    where.line = std::max(last, 0);
    where.reason = BuildCalculationText(lines).empty() ? "没有可计算的内容" : "运算符后缺少数字";
    return where;
}
