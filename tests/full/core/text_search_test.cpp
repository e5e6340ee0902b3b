// The find and replace rules on the document's text, against a slow literal reading of the same rules.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "full/core/TextSearch.h"

namespace {

// Literal reference: the text read as characters, every start in turn, compared character by character
// (folded without match case), the whole-word rule read from the characters on both sides; Replace All edits
// the text itself and searches on right after what it put in.
struct TReference {
    static bool IsLead(const std::string& t, std::size_t i) {
        return (static_cast<unsigned char>(t[i]) & 0xC0) != 0x80;
    }

    static char32_t Decode(const std::string& t, std::size_t i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) return c;
        const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        char32_t v = c & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
        return v;
    }

    // The byte positions where characters start, and the text's size.
    static std::vector<std::size_t> Starts(const std::string& t) {
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (IsLead(t, i)) starts.push_back(i);
        starts.push_back(t.size());
        return starts;
    }

    static std::optional<TTextMatch> Find(const std::string& t, std::size_t from, const std::string& p,
                                          TSearchOptions o) {
        if (p.empty()) return std::nullopt;
        const auto ts = Starts(t), ps = Starts(p);
        const std::size_t n = ts.size() - 1, m = ps.size() - 1;
        const auto same = [&](char32_t a, char32_t b) { return o.MatchCase ? a == b : FoldCase(a) == FoldCase(b); };
        for (std::size_t i = 0; i + m <= n; ++i) {
            if (ts[i] < from) continue;
            bool equal = true;
            for (std::size_t k = 0; k < m && equal; ++k) equal = same(Decode(t, ts[i + k]), Decode(p, ps[k]));
            if (!equal) continue;
            if (o.WholeWord) {
                if (i > 0 && IsWordCharacter(Decode(t, ts[i - 1])) && IsWordCharacter(Decode(t, ts[i]))) continue;
                if (i + m < n && IsWordCharacter(Decode(t, ts[i + m])) && IsWordCharacter(Decode(t, ts[i + m - 1])))
                    continue;
            }
            return TTextMatch{ts[i], ts[i + m] - ts[i]};
        }
        return std::nullopt;
    }

    static std::optional<TTextMatch> FindBack(const std::string& t, std::size_t before, const std::string& p,
                                              TSearchOptions o) {
        std::optional<TTextMatch> last;
        for (std::size_t from = 0; from <= t.size(); ++from) {
            const auto found = Find(t, from, p, o);
            if (found && found->End() <= before) last = found;
        }
        return last;
    }

    static std::string ReplaceAll(std::string t, const std::string& p, const std::string& r, TSearchOptions o) {
        std::size_t from = 0;
        while (const auto at = Find(t, from, p, o)) {
            t.replace(at->Start, at->Length, r);
            from = at->Start + r.size();
        }
        return t;
    }
};

std::optional<std::size_t> StartOf(const std::optional<TTextMatch>& match) {
    return match ? std::optional<std::size_t>(match->Start) : std::nullopt;
}

TSearchOptions Opt(bool matchCase, bool wholeWord) { return {matchCase, wholeWord}; }

TEST(TextSearch, FindNextTable) {
    const struct {
        const char* name;
        std::string text;
        std::size_t from;
        std::string pattern;
        TSearchOptions options;
        std::optional<std::size_t> found;
    } rows[] = {
        {"first occurrence", "12+12", 0, "12", Opt(false, false), 0},
        {"from just after the selection", "12+12", 2, "12", Opt(false, false), 3},
        {"no wrap back to the start", "12+12", 4, "12", Opt(false, false), std::nullopt},
        {"from the end", "12", 2, "12", Opt(false, false), std::nullopt},
        {"empty pattern is never found", "abc", 0, "", Opt(false, false), std::nullopt},
        {"case ignored", "x Sin(1)", 0, "SIN", Opt(false, false), 2},
        {"case kept", "x Sin(1) SIN", 0, "SIN", Opt(true, false), 9},
        {"inside a word when words are not asked for", "cosh(1)", 0, "cos", Opt(false, false), 0},
        {"whole word skips a longer word", "cosh(1)+cos(1)", 0, "cos", Opt(false, true), 8},
        {"whole word: a digit counts as a word character", "11+1", 0, "1", Opt(false, true), 3},
        {"whole word: underscore is a word character", "a_b b", 0, "b", Opt(false, true), 4},
        {"whole word at both ends of the text", "pi", 0, "pi", Opt(false, true), 0},
        {"whole word next to Chinese", "价格100元", 0, "100", Opt(false, true), 6},
        {"Chinese characters are words of their own", "计算机配件", 0, "配件", Opt(false, true), 9},
        {"whole word next to a Latin letter beyond ASCII", "\xC3\xA9t\xC3\xA9", 0, "t", Opt(false, true), std::nullopt},
        {"a pattern starting with a sign", "a+1", 0, "+1", Opt(false, true), 1},
        {"a pattern ending with a sign", "1+a", 0, "1+", Opt(false, true), 0},
        {"a sign pattern between words", "a+b", 0, "+", Opt(false, true), 1},
        {"letters beyond ASCII are folded", "\xC3\x89t\xC3\xA9", 0, "\xC3\xA9", Opt(false, false), 0},
        {"folded letters keep their case with match case", "\xC3\x89t\xC3\xA9", 0, "\xC3\xA9", Opt(true, false), 3},
        {"Greek final sigma", "ΟΔΟΣ", 0, "οδος", Opt(false, false), 0},
        {"Cyrillic", "x ЖУК", 0, "жук", Opt(false, true), 2},
        {"full-width digits are not folded", "１2", 0, "2", Opt(false, true), 3},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(StartOf(FindNext(row.text, row.from, row.pattern, row.options)), row.found) << row.name;
        EXPECT_EQ(StartOf(TReference::Find(row.text, row.from, row.pattern, row.options)), row.found)
            << row.name << " (reference)";
    }
}

TEST(TextSearch, ReplaceAllTable) {
    const struct {
        const char* name;
        std::string text;
        std::string pattern;
        std::string replacement;
        TSearchOptions options;
        std::string result;
    } rows[] = {
        {"1 to 11 doubles every 1 once", "1+21\n1", "1", "11", Opt(false, false), "11+211\n11"},
        {"abc to ABC in any case", "abc Abc ABC aBd", "abc", "ABC", Opt(false, false), "ABC ABC ABC aBd"},
        {"match case keeps the others", "abc Abc ABC", "abc", "ABC", Opt(true, false), "ABC Abc ABC"},
        {"whole words only", "x xx x", "x", "y", Opt(false, true), "y xx y"},
        {"replacement to nothing", "1,000,000", ",", "", Opt(false, false), "1000000"},
        {"the inserted text stands before the next occurrence", "a-a-", "a-", "b", Opt(false, true), "ba-"},
        {"an empty replacement joins words", "xa-x", "a-", "", Opt(false, true), "xa-x"},
        {"nothing found", "123", "4", "5", Opt(false, false), "123"},
        {"Chinese text", "单价*数量 '单价", "单价", "价格", Opt(false, false), "价格*数量 '价格"},
        {"folded matches of other byte lengths", "\xE2\x84\xAA+k+K", "k", "1", Opt(false, false), "1+1+1"},
        {"accented capitals", "\xC3\x89t\xC3\xA9", "\xC3\xA9", "e", Opt(false, false), "ete"},
    };
    for (const auto& row : rows) {
        const auto positions = ReplaceAllPositions(row.text, row.pattern, row.replacement, row.options);
        EXPECT_EQ(ApplyReplacements(row.text, positions, row.replacement), row.result) << row.name;
        EXPECT_EQ(TReference::ReplaceAll(row.text, row.pattern, row.replacement, row.options), row.result)
            << row.name << " (reference)";
    }
}

// Random texts over a small alphabet with word characters, signs, a Latin and a Chinese letter.
TEST(TextSearch, AgreesWithTheLiteralReading) {
    const std::vector<std::string> alphabet{"a",        "A",        "b",  "1",  "_", "+",           " ",
                                            "\xC3\xA9", "\xC3\x89", "价", "\n", "k", "\xE2\x84\xAA"};
    std::mt19937 random(20261213);
    auto pick = [&](int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        const std::string text = pick(static_cast<int>(random() % 24));
        const std::string pattern = pick(1 + static_cast<int>(random() % 3));
        const std::string replacement = pick(static_cast<int>(random() % 3));
        const TSearchOptions options{random() % 2 == 0, random() % 2 == 0};
        std::size_t from = 0;
        if (!text.empty()) {
            from = random() % (text.size() + 1);
            while (from < text.size() && !TReference::IsLead(text, from)) ++from;
        }
        ASSERT_EQ(FindNext(text, from, pattern, options), TReference::Find(text, from, pattern, options))
            << "text '" << text << "' from " << from << " pattern '" << pattern << "'";
        ASSERT_EQ(FindPrevious(text, from, pattern, options), TReference::FindBack(text, from, pattern, options))
            << "text '" << text << "' before " << from << " pattern '" << pattern << "'";
        const auto positions = ReplaceAllPositions(text, pattern, replacement, options);
        ASSERT_EQ(ApplyReplacements(text, positions, replacement),
                  TReference::ReplaceAll(text, pattern, replacement, options))
            << "text '" << text << "' pattern '" << pattern << "' replacement '" << replacement << "'";
    }
}

TEST(TextSearch, SelectionMatchesTable) {
    const struct {
        const char* name;
        const char* selection;
        const char* find;
        bool matchCase;
        bool matches;
    } rows[] = {
        {"exact", "Sin", "Sin", true, true},
        {"case differs with match case", "sin", "Sin", true, false},
        {"case differs without match case", "SIN", "sin", false, true},
        {"other text", "cos", "sin", false, false},
        {"longer selection", "sin(", "sin", false, false},
        {"nothing selected", "", "sin", false, false},
        {"letters beyond ASCII are folded", "\xC3\x89", "\xC3\xA9", false, true},
        {"the Kelvin sign is a k", "\xE2\x84\xAA", "k", false, true},
        {"folded letters differ with match case", "\xC3\x89", "\xC3\xA9", true, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SelectionMatches(row.selection, row.find, row.matchCase), row.matches) << row.name;
}

// Every occurrence as Find Next walks from the start, and Replace All within a part of the text.
TEST(TextSearch, FindAllAndReplaceWithinARange) {
    const auto starts = [](const std::vector<TTextMatch>& matches) {
        std::vector<std::size_t> out;
        for (const TTextMatch& m : matches) out.push_back(m.Start);
        return out;
    };
    EXPECT_EQ(starts(FindAll("aaaa", "aa", Opt(false, false))), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(starts(FindAll("1+12+1", "1", Opt(false, true))), (std::vector<std::size_t>{0, 5}));
    EXPECT_TRUE(FindAll("abc", "", Opt(false, false)).empty());
    EXPECT_TRUE(FindAll("", "a", Opt(false, false)).empty());

    const std::string text = "1+1+1+1";
    // Only the occurrences wholly inside [2, 5): the 1s at 2 and 4.
    const auto inside = ReplaceAllPositions(text, "1", "9", Opt(false, false), 2, 5);
    EXPECT_EQ(ApplyReplacements(text, inside, "9"), "1+9+9+1");
    // One that begins inside and ends outside is left alone.
    EXPECT_TRUE(ReplaceAllPositions("abab", "ab", "x", Opt(false, false), 1, 3).empty());
    // The whole-word rule still looks at the character just before the range.
    EXPECT_TRUE(ReplaceAllPositions("xa a", "a", "b", Opt(false, true), 1, 2).empty());
}

TEST(TextSearch, FindPreviousTable) {
    const struct {
        const char* name;
        std::string text;
        std::size_t before;
        std::string pattern;
        std::optional<std::size_t> found;
    } rows[] = {
        {"the one that ends at the position", "12+12", 5, "12", 3},
        {"before the selection", "12+12", 3, "12", 0},
        {"one that ends after the position is not taken", "12+12", 4, "12", 0},
        {"nothing before the start", "12+12", 1, "12", std::nullopt},
        {"overlapping occurrences: the last one", "aaa", 3, "aa", 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StartOf(FindPrevious(row.text, row.before, row.pattern, Opt(false, false))), row.found) << row.name;
}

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
