// Where in a prepared text the pruning of validated spans could change an answer.
//
// Validation may reject a span early only when reading it the long way could raise nothing: no number in
// it that overflows when read, and no Power whose exponent is a number of magnitude 2^63 or more (or an
// infinity or NaN). Such places are rare and local, so a span that does not reach one is pruned as usual,
// however long the text around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TKelPruningHazards {
public:
    // text must be prepared (upper case, no blank); point is the decimal point of the number syntax in use.
    TKelPruningHazards(const std::string& text, bool fixedNumberFormat, char point);

    // True when the text holds a number whose reading could raise.
    bool Any() const { return !FEarliestEnd.empty(); }

    // True when the span [begin, end) may not be pruned.
    bool Touches(std::int32_t begin, std::int32_t end) const {
        return !FEarliestEnd.empty() && FEarliestEnd[begin] <= end;
    }

private:
    // The numbers the recognisers could read as a whole piece from start: pieces begin where one can begin
    // and end where one can end. Those that raise when read, or as a Power's exponent, are recorded.
    void CheckNumbersFrom(std::int32_t start);
    void CheckCandidate(std::int32_t begin, std::int32_t end, std::int32_t size);
    void CheckLibraryNumberFrom(std::int32_t start);
    bool PieceMayBegin(std::int32_t k) const;
    bool PieceMayEnd(std::int32_t k) const;
    // The "^" before k could have a left operand that begins where a piece can begin.
    bool CaretHasOperand(std::int32_t caret) const;

    const std::string& FText;
    const bool FFixed;
    const char FPoint;
    // Least end of a hazard that begins at or after k; empty when the text holds none.
    std::vector<std::int32_t> FEarliestEnd;
};
