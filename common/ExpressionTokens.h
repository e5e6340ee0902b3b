// The tokens of a line of the expression language: what the colours show and the error location names. Lines
// are UTF-8 (the documents' text) or UTF-16 (the editors'); positions count the text's own code units.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/ExpressionCharacters.h"

enum class TTokenKind {
    Number,        // "1,390", ".5", "1.5E-3"
    Name,          // a variable or function the engine knows, in any case
    Constant,      // PI and LE
    WordOperator,  // DIV and MOD
    UnknownName,   // a name the engine does not know
    Operator,      // + - * / ^ = 、
    Percent,       // % and ％
    Bracket,       // ( ) [ ] { } and the full-width （ ）
    Comment        // from the first apostrophe to the end of the line
};

struct TToken {
    std::size_t start;
    std::size_t length;
    TTokenKind kind;
};

// The tokens of a line, in order. Blanks and characters of no token ("_", "，") give none. A run of letters and
// digits that begins with a letter is a name when the engine knows it; it may also be names and numbers glued
// by DIV and MOD ("XMOD2", "DIV3" after "8"), which the engine splits there, and is one unknown name otherwise.
std::vector<TToken> ExpressionTokens(std::string_view line);
std::vector<TToken> ExpressionTokens(std::u16string_view line);

// Where the line's code ends: at its first apostrophe, or at its end.
template <class C>
std::size_t CodeEnd(std::basic_string_view<C> line) {
    return std::min(line.find(C(kCommentMark)), line.size());
}

// Where the name that ends at `end` begins (`end` itself when no name ends there): the run of letters and
// digits before `end`, without the digits it begins with.
template <class C>
std::size_t NameStartBefore(std::basic_string_view<C> text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && IsNamePart(text[start - 1])) --start;
    while (start < end && !IsNameStart(text[start])) ++start;
    return start;
}
