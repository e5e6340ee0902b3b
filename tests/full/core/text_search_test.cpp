// The find and replace rules on the document's text, against a slow literal reading of the same rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "full/core/TextSearch.h"

namespace {

// Literal reference: the text read as characters, every start in turn, compared character by character
// (folded without match case), the whole-word rule read from the characters on both sides; Replace All edits
// the text itself and searches on right after what it put in.
struct TReference {
    // True only when unit i is a lead surrogate and unit i + 1 exists and is a trail surrogate; a
    // lone lead or trail is not a pair.
    static bool PairAt(const std::u16string& t, std::size_t i) {
        return t[i] >= 0xD800 && t[i] <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF;
    }

    // The character that starts at unit i.
    static char32_t Decode(const std::u16string& t, std::size_t i) {
        // Combines the pair into one code point, for example D801 DC00 gives 0x10000 + (1 << 10) +
        // 0 = 0x10400; any other unit, a lone surrogate included, is returned as it is.
        if (PairAt(t, i)) return 0x10000 + ((char32_t(t[i]) - 0xD800) << 10) + (char32_t(t[i + 1]) - 0xDC00);
        return t[i];
    }

    // The unit positions where characters start (a pair of surrogates is one), and the text's size.
    static std::vector<std::size_t> Starts(const std::u16string& t) {
        std::vector<std::size_t> starts;
        // Steps two units over a pair and one otherwise, so "𐐀ab" gives starts 0, 2, 3.
        for (std::size_t i = 0; i < t.size(); i += PairAt(t, i) ? 2 : 1) starts.push_back(i);
        // The text's size is added as a last start so that ts[i + m] is always valid as the end of
        // a match of m characters.
        starts.push_back(t.size());
        return starts;
    }

    // Also true at t.size(), because Starts ends with the size; this rebuilds the whole start list
    // on each call.
    static bool IsLead(const std::u16string& t, std::size_t i) {
        const auto starts = Starts(t);
        return std::find(starts.begin(), starts.end(), i) != starts.end();
    }

    // Walks every character start in turn, no faster method involved, so the tests can compare the
    // real search against it.
    static std::optional<TTextMatch> Find(const std::u16string& t, std::size_t from, const std::u16string& p,
                                          TSearchOptions o) {
        // An empty pattern is never found, matching FindNext.
        if (p.empty()) return std::nullopt;
        const auto ts = Starts(t), ps = Starts(p);
        // n and m count characters, not units, because of the extra size entry at the end of each
        // start list.
        const std::size_t n = ts.size() - 1, m = ps.size() - 1;
        const auto same = [&](char32_t a, char32_t b) { return o.MatchCase ? a == b : FoldCase(a) == FoldCase(b); };
        for (std::size_t i = 0; i + m <= n; ++i) {
            // A from in the middle of a pair skips to the next character start, so from 1 in "𐐀𐐀"
            // finds the match at 2.
            if (ts[i] < from) continue;
            bool equal = true;
            // Compares character by character after decoding, so half a pair never matches a whole
            // character and a lone surrogate matches only itself.
            for (std::size_t k = 0; k < m && equal; ++k) equal = same(Decode(t, ts[i + k]), Decode(p, ps[k]));
            if (!equal) continue;
            if (o.WholeWord) {
                // A start is refused only when both the character before and the match's first
                // character are word characters; in "a+1" the pattern "+1" is found at 1 because
                // '+' is no word character.
                if (i > 0 && IsWordCharacter(Decode(t, ts[i - 1])) && IsWordCharacter(Decode(t, ts[i]))) continue;
                // The same rule at the end: refused only when the next character and the match's
                // last character are both word characters; for "1+12+1" the 1 at 2 is refused
                // because '2' follows it.
                if (i + m < n && IsWordCharacter(Decode(t, ts[i + m])) && IsWordCharacter(Decode(t, ts[i + m - 1])))
                    continue;
            }
            // Start and length are given in units, so a match of one character beyond the first
            // plane has length 2.
            return TTextMatch{ts[i], ts[i + m] - ts[i]};
        }
        return std::nullopt;
    }

    // Runs Find from every position and keeps the latest match that ends at or before the given
    // position; in "aaa" with "aa" and 3, the matches at 0 and 1 both qualify and 1 is kept.
    static std::optional<TTextMatch> FindBack(const std::u16string& t, std::size_t before, const std::u16string& p,
                                              TSearchOptions o) {
        std::optional<TTextMatch> last;
        for (std::size_t from = 0; from <= t.size(); ++from) {
            const auto found = Find(t, from, p, o);
            // A match that starts before the position but ends after it is not taken, as in
            // "12+12" before 4 giving 0.
            if (found && found->End() <= before) last = found;
        }
        return last;
    }

    // Edits its own copy of the text and searches on after each insertion, so inserted text is
    // never searched again but does count as a neighbour for the whole-word rule.
    static std::u16string ReplaceAll(std::u16string t, const std::u16string& p, const std::u16string& r,
                                     TSearchOptions o) {
        std::size_t from = 0;
        while (const auto at = Find(t, from, p, o)) {
            t.replace(at->Start, at->Length, r);
            // For "1+21\n1" with "1" to "11": after the first replacement the search goes on from
            // 2, finds 4, then 7, giving "11+211\n11".
            from = at->Start + r.size();
        }
        return t;
    }
};

// Reduces a match to its start, so table rows need only give the expected position.
std::optional<std::size_t> StartOf(const std::optional<TTextMatch>& match) {
    return match ? std::optional<std::size_t>(match->Start) : std::nullopt;
}

// The two flags in the order of TSearchOptions's fields: match case first, whole word second.
TSearchOptions Opt(bool matchCase, bool wholeWord) { return {matchCase, wholeWord}; }

// A text for a failure message: ASCII as it is, any other unit as \uXXXX.
std::string Shown(const std::u16string& text) {
    std::string out;
    for (char16_t u : text) {
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(u));
            out += code;
        }
    }
    return out;
}

// Every occurrence as the reference walks through them from the start.
std::vector<TTextMatch> ReferenceFindAll(const std::u16string& t, const std::u16string& p, TSearchOptions o) {
    std::vector<TTextMatch> all;
    // Each search goes on from the end of the previous match, so matches never overlap: "aaaa"
    // with "aa" gives 0 and 2.
    for (auto at = TReference::Find(t, 0, p, o); at; at = TReference::Find(t, at->End(), p, o)) all.push_back(*at);
    return all;
}

// Each row is checked against both FindNext and the reference, so a wrong expected value would
// show in both.
TEST(TextSearch, FindNextTable) {
    const struct {
        const char* name;
        std::u16string text;
        std::size_t from;
        std::u16string pattern;
        TSearchOptions options;
        std::optional<std::size_t> found;
    } rows[] = {
        {"first occurrence", u"12+12", 0, u"12", Opt(false, false), 0},
        {"from just after the selection", u"12+12", 2, u"12", Opt(false, false), 3},
        {"no wrap back to the start", u"12+12", 4, u"12", Opt(false, false), std::nullopt},
        {"from the end", u"12", 2, u"12", Opt(false, false), std::nullopt},
        {"empty pattern is never found", u"abc", 0, u"", Opt(false, false), std::nullopt},
        {"case ignored", u"x Sin(1)", 0, u"SIN", Opt(false, false), 2},
        {"case kept", u"x Sin(1) SIN", 0, u"SIN", Opt(true, false), 9},
        {"inside a word when words are not asked for", u"cosh(1)", 0, u"cos", Opt(false, false), 0},
        {"whole word skips a longer word", u"cosh(1)+cos(1)", 0, u"cos", Opt(false, true), 8},
        {"whole word: a digit counts as a word character", u"11+1", 0, u"1", Opt(false, true), 3},
        {"whole word: underscore is a word character", u"a_b b", 0, u"b", Opt(false, true), 4},
        {"whole word at both ends of the text", u"pi", 0, u"pi", Opt(false, true), 0},
        {"whole word next to Chinese", u"价格100元", 0, u"100", Opt(false, true), 2},
        {"Chinese characters are words of their own", u"计算机配件", 0, u"配件", Opt(false, true), 3},
        {"whole word next to a Latin letter beyond ASCII", u"été", 0, u"t", Opt(false, true), std::nullopt},
        {"a pattern starting with a sign", u"a+1", 0, u"+1", Opt(false, true), 1},
        {"a pattern ending with a sign", u"1+a", 0, u"1+", Opt(false, true), 0},
        {"a sign pattern between words", u"a+b", 0, u"+", Opt(false, true), 1},
        {"letters beyond ASCII are folded", u"Été", 0, u"é", Opt(false, false), 0},
        {"folded letters keep their case with match case", u"Été", 0, u"é", Opt(true, false), 2},
        {"Greek final sigma", u"ΟΔΟΣ", 0, u"οδος", Opt(false, false), 0},
        {"Cyrillic", u"x ЖУК", 0, u"жук", Opt(false, true), 2},
        {"full-width digits are not folded", u"１2", 0, u"2", Opt(false, true), 1},
        {"a character beyond the first plane is folded", u"x𐐀y", 0, u"𐐨", Opt(false, false), 1},
        {"and kept apart with match case", u"x𐐀y𐐨", 0, u"𐐨", Opt(true, false), 4},
        {"a pair of surrogates takes two units", u"𐐀ab", 0, u"ab", Opt(false, false), 2},
        {"from the second unit of a pair: the next character", u"𐐀𐐀", 1, u"𐐀", Opt(false, false), 2},
        {"half a pair is not the character", u"𐐀", 0, u"\xD801", Opt(false, false), std::nullopt},
        {"a lone surrogate is a character of its own",
         u"a\xD801"
         u"b\xD801",
         0, u"\xD801", Opt(false, false), 1},
        {"a lone surrogate is no word character",
         u"a\xD801"
         u"b",
         0, u"b", Opt(false, true), 2},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(StartOf(FindNext(row.text, row.from, row.pattern, row.options)), row.found) << row.name;
        EXPECT_EQ(StartOf(TReference::Find(row.text, row.from, row.pattern, row.options)), row.found)
            << row.name << " (reference)";
    }
}

// The replacement is done in two steps, positions first and then applying them, and the result is
// checked against the reference's in-place editing.
TEST(TextSearch, ReplaceAllTable) {
    const struct {
        const char* name;
        std::u16string text;
        std::u16string pattern;
        std::u16string replacement;
        TSearchOptions options;
        std::u16string result;
    } rows[] = {
        {"1 to 11 doubles every 1 once", u"1+21\n1", u"1", u"11", Opt(false, false), u"11+211\n11"},
        {"abc to ABC in any case", u"abc Abc ABC aBd", u"abc", u"ABC", Opt(false, false), u"ABC ABC ABC aBd"},
        {"match case keeps the others", u"abc Abc ABC", u"abc", u"ABC", Opt(true, false), u"ABC Abc ABC"},
        {"whole words only", u"x xx x", u"x", u"y", Opt(false, true), u"y xx y"},
        {"replacement to nothing", u"1,000,000", u",", u"", Opt(false, false), u"1000000"},
        {"the inserted text stands before the next occurrence", u"a-a-", u"a-", u"b", Opt(false, true), u"ba-"},
        {"an empty replacement joins words", u"xa-x", u"a-", u"", Opt(false, true), u"xa-x"},
        {"nothing found", u"123", u"4", u"5", Opt(false, false), u"123"},
        {"Chinese text", u"单价*数量 '单价", u"单价", u"价格", Opt(false, false), u"价格*数量 '价格"},
        {"the Kelvin sign is a k", u"\u212A+k+K", u"k", u"1", Opt(false, false), u"1+1+1"},
        {"accented capitals", u"Été", u"é", u"e", Opt(false, false), u"ete"},
        {"characters beyond the first plane", u"𐐀+𐐨+𐐀", u"𐐨", u"x", Opt(false, true), u"x+x+x"},
    };
    for (const auto& row : rows) {
        const auto positions = ReplaceAllPositions(row.text, row.pattern, row.replacement, row.options);
        EXPECT_EQ(ApplyReplacements(row.text, positions, row.replacement), row.result) << row.name;
        EXPECT_EQ(TReference::ReplaceAll(row.text, row.pattern, row.replacement, row.options), row.result)
            << row.name << " (reference)";
    }
}

// Random texts over a small alphabet with word characters, signs, accented and Chinese letters, the Kelvin sign
// and a letter beyond the first plane in both cases.
const std::vector<std::u16string> kAlphabet{u"a",  u"A",  u"b", u"1",      u"_", u"+", u" ", u"é", u"É",
                                            u"价", u"\n", u"k", u"\u212A", u"𐐀", u"𐐨", u"ß", u"ẞ"};

std::u16string Pick(std::mt19937& random, std::size_t length) {
    std::u16string s;
    // Length counts entries from the alphabet, not units.
    for (std::size_t i = 0; i < length; ++i) s += kAlphabet[random() % kAlphabet.size()];
    return s;
}

TEST(TextSearch, AgreesWithTheLiteralReading) {
    // A fixed seed makes every round the same on each run, so a failing text can be reproduced.
    std::mt19937 random(20261213);
    for (int round = 0; round < 4000; ++round) {
        // Lengths from 0 to 23 entries, so empty texts are included.
        const std::u16string text = Pick(random, random() % 24);
        // The pattern is never empty, so every round exercises a real search.
        const std::u16string pattern = Pick(random, 1 + random() % 3);
        const std::u16string replacement = Pick(random, random() % 3);
        const TSearchOptions options{random() % 2 == 0, random() % 2 == 0};
        std::size_t from = 0;
        if (!text.empty()) {
            // Picks a start anywhere from 0 to the size, then moves it forward to a character
            // start, so the previous and next searches are asked at positions both readings
            // accept.
            from = random() % (text.size() + 1);
            while (from < text.size() && !TReference::IsLead(text, from)) ++from;
        }
        const std::string shown = "text '" + Shown(text) + "' pattern '" + Shown(pattern) + "'";
        // ASSERT stops at the first round that disagrees, so one bad round prints a single failure
        // with its text and pattern.
        ASSERT_EQ(FindNext(text, from, pattern, options), TReference::Find(text, from, pattern, options))
            << shown << " from " << from;
        // FindPrevious's position is compared with the reference's: a match must end at or before
        // from.
        ASSERT_EQ(FindPrevious(text, from, pattern, options), TReference::FindBack(text, from, pattern, options))
            << shown << " before " << from;
        ASSERT_EQ(FindAll(text, pattern, options), ReferenceFindAll(text, pattern, options)) << shown;
        const auto positions = ReplaceAllPositions(text, pattern, replacement, options);
        ASSERT_EQ(ApplyReplacements(text, positions, replacement),
                  TReference::ReplaceAll(text, pattern, replacement, options))
            << shown << " replacement '" << Shown(replacement) << "'";
    }
}

// Texts long enough that the search goes through them a stretch at a time: occurrences across the stretches'
// edges are found once, as the literal reading finds them.
TEST(TextSearch, LongTextsAgreeWithTheLiteralReading) {
    std::mt19937 random(20261214);
    for (int round = 0; round < 12; ++round) {
        // Between 6000 and 11999 entries, long enough that the search is expected to cross several
        // of its stretches.
        const std::u16string text = Pick(random, 6000 + random() % 6000);
        const std::u16string pattern = Pick(random, 2 + random() % 2);
        const TSearchOptions options{random() % 2 == 0, random() % 2 == 0};
        ASSERT_EQ(FindAll(text, pattern, options), ReferenceFindAll(text, pattern, options))
            << "pattern '" << Shown(pattern) << "'";
    }
    // One occurrence on each side of every multiple of a thousand characters: wherever the stretches end, some
    // lie across an edge.
    std::u16string text(20000, u'x');
    std::vector<TTextMatch> expected;
    // Puts "abc" at 997, 1997 and so on up to 18997, nineteen in all; the condition keeps the last
    // copy inside the text.
    for (std::size_t at = 997; at + 3 < text.size(); at += 1000) {
        std::copy_n(u"abc", 3, text.begin() + static_cast<std::ptrdiff_t>(at));
        expected.push_back({at, 3});
    }
    // Searched in upper case without match case, so every lower-case copy must be found exactly
    // once and in order.
    EXPECT_EQ(FindAll(text, u"ABC", Opt(false, false)), expected);
}

TEST(TextSearch, ACancelledSearchStops) {
    const std::u16string text(100000, u'a');
    // Already set before the call, so both searches must give up before reporting any match.
    std::atomic_bool cancelled{true};
    EXPECT_TRUE(FindAll(text, u"a", Opt(false, false), cancelled).empty());
    // The two numbers are the range to replace in, here the whole text.
    EXPECT_TRUE(ReplaceAllPositions(text, u"a", u"b", Opt(false, false), 0, text.size(), cancelled).empty());
    cancelled = false;
    // Once cleared, every one of the 100000 'a's is a separate match.
    EXPECT_EQ(FindAll(text, u"a", Opt(false, false), cancelled).size(), text.size());
    EXPECT_EQ(ReplaceAllPositions(text, u"a", u"b", Opt(false, false), 0, text.size(), cancelled).size(), text.size());
}

// The whole selection must equal the find text, folded unless match case is on; a longer selection
// or an empty one never matches.
TEST(TextSearch, SelectionMatchesTable) {
    const struct {
        const char* name;
        const char16_t* selection;
        const char16_t* find;
        bool matchCase;
        bool matches;
    } rows[] = {
        {"exact", u"Sin", u"Sin", true, true},
        {"case differs with match case", u"sin", u"Sin", true, false},
        {"case differs without match case", u"SIN", u"sin", false, true},
        {"other text", u"cos", u"sin", false, false},
        {"longer selection", u"sin(", u"sin", false, false},
        {"nothing selected", u"", u"sin", false, false},
        {"letters beyond ASCII are folded", u"É", u"é", false, true},
        {"the Kelvin sign is a k", u"\u212A", u"k", false, true},
        {"folded letters differ with match case", u"É", u"é", true, false},
        {"a character beyond the first plane", u"𐐀", u"𐐨", false, true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SelectionMatches(row.selection, row.find, row.matchCase), row.matches) << row.name;
}

// Every occurrence as Find Next walks from the start, and Replace All within a part of the text.
TEST(TextSearch, FindAllAndReplaceWithinARange) {
    const auto starts = [](const std::vector<TTextMatch>& matches) {
        std::vector<std::size_t> out;
        out.reserve(matches.size());
        for (const TTextMatch& m : matches) out.push_back(m.Start);
        return out;
    };
    // Non-overlapping, as Find Next walks them: "aaaa" gives 0 and 2, not 0, 1, 2.
    EXPECT_EQ(starts(FindAll(u"aaaa", u"aa", Opt(false, false))), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(starts(FindAll(u"1+12+1", u"1", Opt(false, true))), (std::vector<std::size_t>{0, 5}));
    EXPECT_TRUE(FindAll(u"abc", u"", Opt(false, false)).empty());
    EXPECT_TRUE(FindAll(u"", u"a", Opt(false, false)).empty());

    const std::u16string text = u"1+1+1+1";
    // Only the occurrences wholly inside [2, 5): the 1s at 2 and 4.
    const auto inside = ReplaceAllPositions(text, u"1", u"9", Opt(false, false), 2, 5);
    EXPECT_EQ(ApplyReplacements(text, inside, u"9"), u"1+9+9+1");
    // One that begins inside and ends outside is left alone.
    EXPECT_TRUE(ReplaceAllPositions(u"abab", u"ab", u"x", Opt(false, false), 1, 3).empty());
    // The whole-word rule still looks at the character just before the range.
    EXPECT_TRUE(ReplaceAllPositions(u"xa a", u"a", u"b", Opt(false, true), 1, 2).empty());
}

// Every row uses neither match case nor whole word, so only the position rule is under test.
TEST(TextSearch, FindPreviousTable) {
    const struct {
        const char* name;
        std::u16string text;
        std::size_t before;
        std::u16string pattern;
        std::optional<std::size_t> found;
    } rows[] = {
        {"the one that ends at the position", u"12+12", 5, u"12", 3},
        {"before the selection", u"12+12", 3, u"12", 0},
        {"one that ends after the position is not taken", u"12+12", 4, u"12", 0},
        {"nothing before the start", u"12+12", 1, u"12", std::nullopt},
        {"overlapping occurrences: the last one", u"aaa", 3, u"aa", 1},
        {"a pair of surrogates is not cut", u"𐐀𐐀", 3, u"𐐀", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StartOf(FindPrevious(row.text, row.before, row.pattern, Opt(false, false))), row.found) << row.name;
}

// Each character is mapped to one folded character: already-lower letters, digits, Chinese and the
// highest code point come back unchanged, and the capital sharp s folds to the small one.
TEST(TextSearch, CaseFolding) {
    const struct {
        char32_t c;
        char32_t folded;
    } rows[] = {
        {U'A', U'a'},
        {U'z', U'z'},
        {U'7', U'7'},
        {U'É', U'é'},
        {U'é', U'é'},
        {U'Σ', U'σ'},
        {U'ς', U'σ'},
        {U'Ж', U'ж'},
        {U'Ā', U'ā'},
        {U'ā', U'ā'},
        {U'K', U'k'},
        {U'Ω', U'ω'},
        {U'ẞ', U'ß'},
        {U'µ', U'μ'},
        {U'Ａ', U'ａ'},
        {U'价', U'价'},
        {U'ſ', U's'},
        {U'\U00010400', U'\U00010428'},
        {U'\U0010FFFF', U'\U0010FFFF'},
    };
    for (const auto& row : rows) EXPECT_EQ(FoldCase(row.c), row.folded) << static_cast<unsigned>(row.c);
}

// Letters and digits beyond ASCII count as word characters, as does the underscore; Chinese
// characters, full-width and CJK punctuation, signs and dashes do not.
TEST(TextSearch, WordCharacters) {
    const struct {
        char32_t c;
        bool word;
    } rows[] = {
        {U'a', true},   {U'Z', true},   {U'7', true},   {U'_', true},  {U'+', false}, {U' ', false},
        {U'\'', false}, {U'é', true},   {U'ß', true},   {U'Ж', true},  {U'×', false}, {U'«', false},
        {U'价', false}, {U'，', false}, {U'。', false}, {U'—', false},
    };
    for (const auto& row : rows) EXPECT_EQ(IsWordCharacter(row.c), row.word) << static_cast<unsigned>(row.c);
}

}  // namespace
