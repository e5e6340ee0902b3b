// Compact position tables of the recognisers: a bit per position for "the next occurrence at or after k",
// and positions grouped by bracket depth for "the next split candidate at this depth".
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A set of positions in [0, size) answering the first member at or after a position in constant time.
class TKelPositionSet {
public:
    void Reset(std::int32_t size) {
        FSize = size;
        FWords.assign(static_cast<std::size_t>(size) / 64 + 1, 0);
        FNextWord.clear();
        FHeld = false;
    }
    void Add(std::int32_t k) {
        FWords[k >> 6] |= std::uint64_t{1} << (k & 63);
        FHeld = true;
    }
    // After the last Add: links every word to the next one that holds a position.
    void Finish() {
        const auto words = static_cast<std::int32_t>(FWords.size());
        FNextWord.assign(words + 1, words);
        for (std::int32_t w = words - 1; w >= 0; --w) FNextWord[w] = FWords[w] ? w : FNextWord[w + 1];
    }
    bool Held() const { return FHeld; }
    bool Contains(std::int32_t k) const { return (FWords[k >> 6] >> (k & 63)) & 1; }
    // The first member at or after k (0 <= k <= size), or size when there is none.
    std::int32_t NextFrom(std::int32_t k) const {
        std::size_t w = static_cast<std::size_t>(k) >> 6;
        const std::uint64_t here = FWords[w] & (~std::uint64_t{0} << (k & 63));
        if (here) return static_cast<std::int32_t>((w << 6) + __builtin_ctzll(here));
        w = FNextWord[w + 1];
        if (w >= FWords.size()) return FSize;
        return static_cast<std::int32_t>((w << 6) + __builtin_ctzll(FWords[w]));
    }

private:
    std::int32_t FSize = 0;
    bool FHeld = false;
    std::vector<std::uint64_t> FWords;
    std::vector<std::int32_t> FNextWord;  // per word, the first word at or after it that holds a position
};

// Positions grouped by the bracket depth before them, each group in increasing order.
class TKelPositionsByDepth {
public:
    // depthOf(k) gives the group (0 <= group < groups) of position k; member(k) says whether k belongs.
    template <typename DepthOf, typename Member>
    void Build(std::int32_t size, std::int32_t groups, DepthOf depthOf, Member member) {
        FStart.assign(groups + 1, 0);
        for (std::int32_t k = 0; k < size; ++k)
            if (member(k)) ++FStart[depthOf(k) + 1];
        for (std::int32_t g = 0; g < groups; ++g) FStart[g + 1] += FStart[g];
        FPositions.resize(FStart[groups]);
        // Each group's start serves as its fill position, then moves back to where the group begins.
        for (std::int32_t k = 0; k < size; ++k)
            if (member(k)) FPositions[FStart[depthOf(k)]++] = k;
        for (std::int32_t g = groups; g > 0; --g) FStart[g] = FStart[g - 1];
        FStart[0] = 0;
    }
    // Index of the first member of the group at or after k; members run on up to End(group).
    std::int32_t First(std::int32_t group, std::int32_t k) const {
        const auto begin = FPositions.begin() + FStart[group], end = FPositions.begin() + FStart[group + 1];
        return static_cast<std::int32_t>(std::lower_bound(begin, end, k) - FPositions.begin());
    }
    std::int32_t End(std::int32_t group) const { return FStart[group + 1]; }
    std::int32_t At(std::int32_t index) const { return FPositions[index]; }

private:
    std::vector<std::int32_t> FStart;  // per group, the index of its first member (and the end, last)
    std::vector<std::int32_t> FPositions;
};
