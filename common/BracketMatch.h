// Pairing brackets: the walk from a bracket to its partner, fed a character at a time so that a caller can go
// over lines and stop where it likes, the partner within one text, and the balance of the engine's brackets.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "common/ExpressionCharacters.h"

// Any opening bracket pairs with any closing one: the depth is what counts.
class TBracketWalk {
public:
    // A walk from the bracket c: forward from an opening one, backward from a closing one; nothing for another
    // character.
    template <class C>
    static std::optional<TBracketWalk> From(C c) {
        if (IsOpeningBracket(c)) return TBracketWalk(1);
        if (IsClosingBracket(c)) return TBracketWalk(-1);
        return std::nullopt;
    }

    bool Forward() const { return FStep > 0; }

    // The next character on the way, the starting bracket first; true for the partner.
    template <class C>
    bool Step(C c) {
        if (IsOpeningBracket(c)) FDepth += FStep;
        if (IsClosingBracket(c)) FDepth -= FStep;
        return FDepth == 0;
    }

private:
    explicit TBracketWalk(int step) : FStep(step) {}
    int FStep;
    int FDepth = 0;
};

// The position of the partner of the bracket at `position` of the text, or nothing.
template <class C>
std::optional<std::size_t> BracketPartner(std::basic_string_view<C> text, std::size_t position) {
    if (position >= text.size()) return std::nullopt;
    std::optional<TBracketWalk> walk = TBracketWalk::From(text[position]);
    if (!walk) return std::nullopt;
    for (std::size_t k = position; k < text.size(); walk->Forward() ? ++k : --k)
        if (walk->Step(text[k])) return k;
    return std::nullopt;  // k wrapped below zero going backward, or reached the end
}

// The brackets of a text read piece by piece, as the calculation reads them (it makes square and curly ones
// round before the engine sees them): how many are open, and whether a closing one has come without its opening
// one (after which no ending makes the text an expression).
class TBracketBalance {
public:
    void Read(std::string_view text) {
        for (char c : text) {
            if (IsOpeningBracket(c)) ++FOpen;
            if (IsClosingBracket(c) && --FOpen < 0) FBroken = true;
        }
    }
    long Open() const { return FOpen; }
    bool Broken() const { return FBroken; }
    bool Balanced() const { return !FBroken && FOpen == 0; }

private:
    long FOpen = 0;
    bool FBroken = false;
};
