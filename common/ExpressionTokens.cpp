// ExpressionTokens: one pass over the line; the names are looked up in the engine's tables.
#include "common/ExpressionTokens.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/EngineNames.h"

namespace {

// A character of the text: its code point and the code units it takes.
struct TCharacter {
    char32_t code;
    std::size_t units;
};

TCharacter CharacterAt(std::u16string_view text, std::size_t at) { return {text[at], 1}; }

TCharacter CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t units = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (units == 1 || at + units > text.size()) return {lead, 1};
    char32_t code = lead & (0x3F >> (units - 1));
    for (std::size_t k = 1; k < units; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return {code, units};
}

bool IsOperatorCharacter(char32_t c) { return IsArithmeticOperator(c) || c == U'=' || c == U'、'; }
bool IsPercent(char32_t c) { return c == U'%' || c == U'％'; }
bool IsBracketCharacter(char32_t c) { return IsOpeningBracket(c) || IsClosingBracket(c) || c == U'（' || c == U'）'; }

std::string UpperAscii(auto word) {
    std::string upper(word.size(), ' ');
    for (std::size_t k = 0; k < word.size(); ++k) {
        const auto c = static_cast<char>(word[k]);
        upper[k] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return upper;
}

bool IsWordOperator(std::string_view upper) { return upper == "DIV" || upper == "MOD"; }
bool IsConstant(std::string_view upper) { return upper == "PI" || upper == "LE"; }

// A name the engine or the document rules know, as a whole.
std::optional<TTokenKind> KnownKind(std::string_view upper) {
    if (IsConstant(upper)) return TTokenKind::Constant;
    if (IsWordOperator(upper)) return TTokenKind::WordOperator;
    if (IsEngineName(upper)) return TTokenKind::Name;
    return std::nullopt;
}

std::size_t LongestName() {
    static const std::size_t longest = [] {
        std::size_t n = 3;
        for (const std::string& name : EngineNames()) n = std::max(n, name.size());
        return n;
    }();
    return longest;
}

bool IsDigitAt(const std::string& word, std::size_t at) { return at < word.size() && IsExpressionDigit(word[at]); }

// The end of the number that begins a piece at `at`: digits, or an exponent with no digits before it ("E5" is
// 0E5 to the engine); `at` when there is none.
std::size_t NumberPieceEnd(const std::string& word, std::size_t at) {
    std::size_t end = word[at] == 'E' ? at + 1 : at;
    if (!IsDigitAt(word, end)) return at;
    while (IsDigitAt(word, end)) ++end;
    return end;
}

// The tokens of a run of letters and digits (upper case, beginning with a letter) at `start`: a known name, a
// number, or pieces joined by DIV or MOD, each a known name or a number, with an empty piece allowed at either
// end only; one unknown name when there is no such reading.
void WordTokens(const std::string& word, std::size_t start, std::vector<TToken>& tokens) {
    if (const auto kind = KnownKind(word)) {
        tokens.push_back({start, word.size(), *kind});
        return;
    }
    if (NumberPieceEnd(word, 0) == word.size()) {
        tokens.push_back({start, word.size(), TTokenKind::Number});
        return;
    }
    const std::size_t n = word.size();
    const std::string_view view(word);
    constexpr std::size_t kNone = std::string::npos;
    // Pieces begin at 0 and after each joining word; before[s] is where the piece before the word ending at s
    // begins (that piece ends where the word does).
    std::vector<std::size_t> before(n + 1, kNone);
    std::size_t last = kNone, lastEnd = kNone;  // the piece that ends the word
    for (std::size_t i = 0; i <= n && last == kNone; ++i) {
        if (i > 0 && before[i] == kNone) continue;
        if (i == n) {  // the word ends in DIV or MOD
            last = lastEnd = n;
            break;
        }
        std::vector<std::size_t> ends;
        if (i == 0) ends.push_back(0);
        if (const std::size_t number = NumberPieceEnd(word, i); number > i) ends.push_back(number);
        for (std::size_t length = 1; length <= LongestName() && i + length <= n; ++length) {
            const auto kind = KnownKind(view.substr(i, length));
            if (kind == TTokenKind::Name || kind == TTokenKind::Constant) ends.push_back(i + length);
        }
        for (const std::size_t end : ends) {
            if (end == n) {
                last = i;
                lastEnd = n;
                break;
            }
            if (end + 3 <= n && IsWordOperator(view.substr(end, 3)) && before[end + 3] == kNone) before[end + 3] = i;
        }
    }
    if (last == kNone) {
        tokens.push_back({start, n, TTokenKind::UnknownName});
        return;
    }
    std::vector<TToken> reversed;
    for (std::size_t piece = last, end = lastEnd;;) {
        if (end > piece) {
            const auto kind =
                NumberPieceEnd(word, piece) == end ? TTokenKind::Number : *KnownKind(view.substr(piece, end - piece));
            reversed.push_back({start + piece, end - piece, kind});
        }
        if (piece == 0) break;
        reversed.push_back({start + piece - 3, 3, TTokenKind::WordOperator});
        end = piece - 3;
        piece = before[piece];
    }
    tokens.insert(tokens.end(), reversed.rbegin(), reversed.rend());
}

template <class C>
std::vector<TToken> Tokens(std::basic_string_view<C> line) {
    std::vector<TToken> tokens;
    const std::size_t code = CodeEnd(line);
    std::size_t i = 0;
    while (i < code) {
        const C c = line[i];
        if (IsExpressionDigit(c) || (c == C('.') && i + 1 < code && IsExpressionDigit(line[i + 1]))) {
            std::size_t j = i + 1;
            while (j < code && (IsExpressionDigit(line[j]) || line[j] == C('.') || line[j] == C(','))) ++j;
            if (j < code && (line[j] == C('E') || line[j] == C('e'))) {
                std::size_t k = j + 1;
                if (k < code && (line[k] == C('+') || line[k] == C('-'))) ++k;
                if (k < code && IsExpressionDigit(line[k])) {
                    while (k < code && IsExpressionDigit(line[k])) ++k;
                    j = k;
                }
            }
            tokens.push_back({i, j - i, TTokenKind::Number});
            i = j;
            continue;
        }
        if (IsNameStart(c)) {
            std::size_t j = i + 1;
            while (j < code && IsNamePart(line[j])) ++j;
            WordTokens(UpperAscii(line.substr(i, j - i)), i, tokens);
            i = j;
            continue;
        }
        const TCharacter character = CharacterAt(line, i);
        if (IsOperatorCharacter(character.code))
            tokens.push_back({i, character.units, TTokenKind::Operator});
        else if (IsPercent(character.code))
            tokens.push_back({i, character.units, TTokenKind::Percent});
        else if (IsBracketCharacter(character.code))
            tokens.push_back({i, character.units, TTokenKind::Bracket});
        i += character.units;
    }
    if (code < line.size()) tokens.push_back({code, line.size() - code, TTokenKind::Comment});
    return tokens;
}

}  // namespace

std::vector<TToken> ExpressionTokens(std::string_view line) { return Tokens(line); }
std::vector<TToken> ExpressionTokens(std::u16string_view line) { return Tokens(line); }
