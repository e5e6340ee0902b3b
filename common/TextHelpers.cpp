// Small text helpers of the text rules.
#include "common/TextHelpers.h"

namespace {

// The byte is compared unsigned, so bytes of UTF-8 characters (128 and up) are never blanks, while
// NUL, tab, CR, LF and space are.
bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

char AsciiLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

template <class Equal>
std::string ReplaceWith(std::string_view text, std::string_view from, std::string_view to, Equal equal) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // The length check comes first, so the comparison never reads past the end.
        bool match = !from.empty() && text.size() - i >= from.size();
        for (std::size_t k = 0; match && k < from.size(); ++k) match = equal(text[i + k], from[k]);
        if (match) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

// The result is a view into the caller's text and is valid only while that text lives.
std::string_view TrimControlsAndSpaces(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsControlOrSpace(text[begin])) ++begin;
    while (end > begin && IsControlOrSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return ReplaceWith(text, from, to, [](char a, char b) { return a == b; });
}

std::string ReplaceAllIgnoreAsciiCase(std::string_view text, std::string_view from, std::string_view to) {
    return ReplaceWith(text, from, to, [](char a, char b) { return AsciiLowerChar(a) == AsciiLowerChar(b); });
}

std::string ReplaceConstantsAndPercent(std::string_view text) {
    // Matching ignores case, so "pi" and "Pi" are replaced too; "50%" becomes "50/100".
    std::string s = ReplaceAllIgnoreAsciiCase(text, "PI", "3.14159265358979324");
    s = ReplaceAllIgnoreAsciiCase(s, "LE", "2.71828182845904523");
    s = ReplaceAll(s, "%", "/100");
    return ReplaceAll(s, "％", "/100");
}

std::string AsciiLower(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = AsciiLowerChar(c);
    return s;
}
