// Fuzzes the document search: FindAll against a literal reading of the same rules. The first byte holds the
// options and the pattern's length (1 to 8 units); the rest are UTF-16 units, the pattern first, so lone and
// paired surrogates, letters that fold and word boundaries all occur.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "full/core/TextSearch.h"

namespace {

bool PairAt(const std::u16string& t, std::size_t i) {
    return t[i] >= 0xD800 && t[i] <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF;
}

// The characters of a text, a pair of surrogates read as one, and the unit where each starts (plus the size).
void Characters(const std::u16string& t, std::u32string& chars, std::vector<std::size_t>& starts) {
    for (std::size_t i = 0; i < t.size(); i += PairAt(t, i) ? 2 : 1) {
        starts.push_back(i);
        chars.push_back(PairAt(t, i) ? 0x10000 + ((char32_t(t[i]) - 0xD800) << 10) + (char32_t(t[i + 1]) - 0xDC00)
                                     : char32_t(t[i]));
    }
    starts.push_back(t.size());
}

// Every start in turn, compared character by character; after an occurrence the walk goes on at its end.
std::vector<TTextMatch> LiteralFindAll(const std::u16string& t, const std::u16string& p, TSearchOptions o) {
    std::vector<TTextMatch> all;
    if (p.empty()) return all;
    std::u32string tc, pc;
    std::vector<std::size_t> ts, ps;
    Characters(t, tc, ts);
    Characters(p, pc, ps);
    const auto same = [&](char32_t a, char32_t b) { return o.MatchCase ? a == b : FoldCase(a) == FoldCase(b); };
    const std::size_t n = tc.size(), m = pc.size();
    for (std::size_t i = 0; i + m <= n;) {
        bool equal = true;
        for (std::size_t k = 0; k < m && equal; ++k) equal = same(tc[i + k], pc[k]);
        if (equal && o.WholeWord) {
            if (i > 0 && IsWordCharacter(tc[i - 1]) && IsWordCharacter(tc[i])) equal = false;
            if (i + m < n && IsWordCharacter(tc[i + m]) && IsWordCharacter(tc[i + m - 1])) equal = false;
        }
        if (!equal) {
            ++i;
            continue;
        }
        all.push_back({ts[i], ts[i + m] - ts[i]});
        i += m;
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const TSearchOptions options{(data[0] & 1) != 0, (data[0] & 2) != 0};
    const std::size_t patternLength = 1 + ((data[0] >> 2) & 7);
    std::u16string units;
    for (std::size_t i = 1; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    if (units.size() < patternLength) return 0;
    const std::u16string pattern = units.substr(0, patternLength);
    const std::u16string text = units.substr(patternLength);

    const std::vector<TTextMatch> found = FindAll(text, pattern, options);
    if (found != LiteralFindAll(text, pattern, options)) std::abort();
    // Find Next from the end of one occurrence gives the next (each call reads the whole text, so a few are
    // asked: the first, some between, and none after the last).
    const std::size_t step = found.size() / 8 + 1;
    for (std::size_t k = 0; k < found.size(); k += step) {
        const std::size_t from = k == 0 ? 0 : found[k - 1].End();
        if (FindNext(text, from, pattern, options) != found[k]) std::abort();
    }
    if (FindNext(text, found.empty() ? 0 : found.back().End(), pattern, options)) std::abort();
    return 0;
}
