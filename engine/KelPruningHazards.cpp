#include "engine/KelPruningHazards.h"
#include "engine/KelCharacters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/KelExceptions.h"
#include "engine/KelRecogniseNumber.h"

namespace {

// A number with fewer digits than these, plus a positive exponent, can neither overflow Extended nor
// reach 2^63; only longer ones are read to find out.
constexpr std::int32_t kOverflowDigits = 4900, kHugeExponentDigits = 19;

bool EndsWord(const std::string& t, std::int32_t k) {
    return k >= 3 && (t.compare(k - 3, 3, "DIV") == 0 || t.compare(k - 3, 3, "MOD") == 0);
}

bool BeginsWord(const std::string& t, std::int32_t k) {
    return t.compare(k, 3, "DIV") == 0 || t.compare(k, 3, "MOD") == 0;
}

// The C library's own number syntax (infinities, NaNs, hexadecimal numbers) may be in the text.
bool HoldsLibraryNumber(const std::string& text) {
    return text.find("INF") != std::string::npos || text.find("NAN") != std::string::npos ||
           text.find("0X") != std::string::npos;
}

}  // namespace

TKelPruningHazards::TKelPruningHazards(const std::string& text, bool fixedNumberFormat, char point)
    : FText(text), FFixed(fixedNumberFormat), FPoint(point) {
    const auto n = static_cast<std::int32_t>(FText.size());
    const bool libraryNumbers = !FFixed && HoldsLibraryNumber(FText);
    for (std::int32_t k = 0; k < n; ++k) {
        if (!PieceMayBegin(k)) continue;
        CheckNumbersFrom(k);
        if (libraryNumbers) CheckLibraryNumberFrom(k);
    }
    if (FEarliestEnd.empty()) return;
    // Least end among the hazards beginning at or after each position.
    for (std::int32_t k = n - 1; k >= 0; --k) FEarliestEnd[k] = std::min(FEarliestEnd[k], FEarliestEnd[k + 1]);
}

// Pieces begin after an operator, a "(" or a "," (or at the start), and end before one, a ")" or at the end.
bool TKelPruningHazards::PieceMayBegin(std::int32_t k) const {
    if (k == 0) return true;
    switch (FText[k - 1]) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
        case '(':
        case ',': return true;
        default: return EndsWord(FText, k);
    }
}

bool TKelPruningHazards::PieceMayEnd(std::int32_t k) const {
    if (k == static_cast<std::int32_t>(FText.size())) return true;
    switch (FText[k]) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
        case ')':
        case ',': return true;
        default: return BeginsWord(FText, k);
    }
}

void TKelPruningHazards::CheckNumbersFrom(std::int32_t start) {
    const auto n = static_cast<std::int32_t>(FText.size());
    std::int32_t k = start;
    if (!FFixed)
        while (k < n && KelIsWhiteSpace(FText[k])) ++k;
    if (k < n && (FText[k] == '+' || FText[k] == '-')) ++k;
    const std::int32_t digitsStart = k;
    while (k < n && KelIsDigit(FText[k])) ++k;
    if (k < n && FText[k] == FPoint) {
        // A "," point may also end the piece before it.
        if (k > start && PieceMayEnd(k)) CheckCandidate(start, k, k - digitsStart);
        ++k;
        while (k < n && KelIsDigit(FText[k])) ++k;
    }
    const std::int32_t mantissaEnd = k;
    const std::int32_t digits = mantissaEnd - digitsStart;  // a point counted as a digit does no harm
    if (mantissaEnd > start && PieceMayEnd(mantissaEnd)) CheckCandidate(start, mantissaEnd, digits);
    if (k >= n || (FText[k] != 'E' && FText[k] != 'e')) return;
    ++k;
    bool negative = false;
    if (k < n && (FText[k] == '+' || FText[k] == '-')) negative = FText[k++] == '-';
    const std::int32_t exponentStart = k;
    std::int32_t exponent = 0;
    for (; k < n && KelIsDigit(FText[k]); ++k)
        if (exponent < kOverflowDigits) exponent = exponent * 10 + (FText[k] - '0');
    if (k == exponentStart || !PieceMayEnd(k)) return;
    CheckCandidate(start, k, negative ? digits : digits + exponent);
}

// size: digits before the exponent plus a positive exponent, an upper bound of the decimal magnitude.
// A candidate that raises makes every span holding it (and, for an exponent, its "^") unprunable.
void TKelPruningHazards::CheckCandidate(std::int32_t begin, std::int32_t end, std::int32_t size) {
    if (size < kHugeExponentDigits) return;
    // Below the overflow size only a Power's exponent can raise, and only after a "^" with an operand.
    std::int32_t k = begin;
    while (k > 0 && FText[k - 1] == '(') --k;
    const std::int32_t caret = k > 0 && FText[k - 1] == '^' && CaretHasOperand(k - 1) ? k - 1 : -1;
    if (size < kOverflowDigits && caret < 0) return;
    const std::string_view number(FText.data() + begin, end - begin);
    std::int32_t from = -1;
    try {
        Extended value;
        if (KelReadNumberWithin(number, FFixed, value) && caret >= 0 && !(std::fabs(value) < 9223372036854775808.0L))
            from = caret;
    } catch (const EOverflow&) {
        from = begin;
    }
    if (from < 0) return;
    if (FEarliestEnd.empty()) FEarliestEnd.assign(FText.size() + 1, static_cast<std::int32_t>(FText.size()) + 1);
    FEarliestEnd[from] = std::min(FEarliestEnd[from], end);
}

// A Power's left operand is a Variable, Number, Bracket or call. The last two end with ")"; the others are
// made of letters, digits, points and white space, with signs only at the start or after an "E", and they
// begin where a piece can begin.
bool TKelPruningHazards::CaretHasOperand(std::int32_t caret) const {
    if (caret == 0) return false;
    if (FText[caret - 1] == ')') return true;
    std::int32_t k = caret;
    auto operandCharacter = [this](char c) {
        return KelIsLetter(c) || KelIsDigit(c) || c == '_' || c == '.' || c == FPoint || KelIsWhiteSpace(c);
    };
    for (; k > 0 && operandCharacter(FText[k - 1]); --k)
        if (k < caret && EndsWord(FText, k)) return true;
    return k < caret && PieceMayBegin(k);
}

// The C library also reads infinities, NaNs with a bracketed tag and hexadecimal numbers: from a piece
// start, the longest number it reads is a candidate too (an infinite or NaN exponent raises, and a
// hexadecimal number can overflow).
void TKelPruningHazards::CheckLibraryNumberFrom(std::int32_t start) {
    char* end = nullptr;
    const char* from = FText.c_str() + start;
    static_cast<void>(std::strtold(from, &end));
    const auto stop = static_cast<std::int32_t>(end - FText.c_str());
    if (stop > start && PieceMayEnd(stop)) CheckCandidate(start, stop, kOverflowDigits);
}
