// The characters of the expression language for any code unit (UTF-8 bytes, UTF-16 units): the engine's own
// classes, and the brackets and signs of the document rules around them.
#pragma once

#include <cstdint>

#include "engine/KelCharacters.h"

template <class C>
constexpr bool IsAsciiUnit(C c) {
    // A UTF-8 byte of a longer character is negative as a char: it is no ASCII character.
    return static_cast<std::uint32_t>(c) < 128;
}

template <class C>
bool IsExpressionDigit(C c) {
    return IsAsciiUnit(c) && KelIsDigit(static_cast<char>(c));
}

// A name begins with a letter of the engine (not "_") and goes on with letters and digits ("LOG10").
template <class C>
bool IsNameStart(C c) {
    return IsAsciiUnit(c) && KelIsLetter(static_cast<char>(c));
}
template <class C>
bool IsNamePart(C c) {
    return IsNameStart(c) || IsExpressionDigit(c);
}

template <class C>
constexpr bool IsArithmeticOperator(C c) {
    return c == C('+') || c == C('-') || c == C('*') || c == C('/') || c == C('^');
}

// The brackets shown and paired in the editors. The engine reads round ones only; the calculation makes square
// and curly ones round before it hands a text over, so any opening bracket pairs with any closing one.
template <class C>
constexpr bool IsOpeningBracket(C c) {
    return c == C('(') || c == C('[') || c == C('{');
}
template <class C>
constexpr bool IsClosingBracket(C c) {
    return c == C(')') || c == C(']') || c == C('}');
}

// A comment runs from the line's first apostrophe to its end.
inline constexpr char kCommentMark = '\'';

// The one bracket the engine reads.
inline constexpr char kEngineOpening = '(';
inline constexpr char kEngineClosing = ')';
