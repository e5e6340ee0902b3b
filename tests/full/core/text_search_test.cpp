// The find and replace rules on the document's text, against a slow literal reading of the same rules.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "full/core/TextSearch.h"

namespace {

// Literal reference: every byte position in turn, compared byte by byte, the whole-word rule read from the
// characters on both sides; Replace All edits the text itself and searches on right after what it put in.
struct TReference {
    static char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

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

    static std::optional<char32_t> Before(const std::string& t, std::size_t i) {
        if (i == 0) return std::nullopt;
        std::size_t s = i - 1;
        while (!IsLead(t, s)) --s;
        return Decode(t, s);
    }

    static std::optional<std::size_t> Find(const std::string& t, std::size_t from, const std::string& p,
                                           TSearchOptions o) {
        if (p.empty()) return std::nullopt;
        for (std::size_t i = from; i + p.size() <= t.size(); ++i) {
            bool same = true;
            for (std::size_t k = 0; k < p.size() && same; ++k)
                same = o.MatchCase ? t[i + k] == p[k] : Fold(t[i + k]) == Fold(p[k]);
            if (!same) continue;
            if (o.WholeWord) {
                const auto before = Before(t, i);
                const char32_t first = Decode(t, i);
                const char32_t last = *Before(t, i + p.size());
                if (before && IsWordCharacter(*before) && IsWordCharacter(first)) continue;
                if (i + p.size() < t.size() && IsWordCharacter(Decode(t, i + p.size())) && IsWordCharacter(last))
                    continue;
            }
            return i;
        }
        return std::nullopt;
    }

    static std::string ReplaceAll(std::string t, const std::string& p, const std::string& r, TSearchOptions o) {
        std::size_t from = 0;
        while (const auto at = Find(t, from, p, o)) {
            t.replace(*at, p.size(), r);
            from = *at + r.size();
        }
        return t;
    }
};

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
        {"non-ASCII letters keep their case", "\xC3\x89t\xC3\xA9", 0, "\xC3\xA9", Opt(false, false), 3},
        {"full-width digits are not folded", "１2", 0, "2", Opt(false, true), 3},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FindNext(row.text, row.from, row.pattern, row.options), row.found) << row.name;
        EXPECT_EQ(TReference::Find(row.text, row.from, row.pattern, row.options), row.found)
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
    };
    for (const auto& row : rows) {
        const auto positions = ReplaceAllPositions(row.text, row.pattern, row.replacement, row.options);
        EXPECT_EQ(ApplyReplacements(row.text, positions, row.pattern.size(), row.replacement), row.result) << row.name;
        EXPECT_EQ(TReference::ReplaceAll(row.text, row.pattern, row.replacement, row.options), row.result)
            << row.name << " (reference)";
    }
}

// Random texts over a small alphabet with word characters, signs, a Latin and a Chinese letter.
TEST(TextSearch, AgreesWithTheLiteralReading) {
    const std::vector<std::string> alphabet{"a", "A", "b", "1", "_", "+", " ", "\xC3\xA9", "价", "\n"};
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
        const auto positions = ReplaceAllPositions(text, pattern, replacement, options);
        ASSERT_EQ(ApplyReplacements(text, positions, pattern.size(), replacement),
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
        {"non-ASCII letters are not folded", "\xC3\x89", "\xC3\xA9", false, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SelectionMatches(row.selection, row.find, row.matchCase), row.matches) << row.name;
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
