// CheckStyleSheet: a small scanner over the text of a style sheet.
#include "full/core/StyleSheetCheck.h"

#include "common/TextHelpers.h"

namespace {

// The line of the first control byte or malformed UTF-8 sequence, or 0 when there is none.
int FirstStrayByteLine(std::string_view text, std::string& reason) {
    // The line is counted before the byte is judged, so a bad byte is reported on its own line.
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') ++line;
        if (c < 0x80) {
            // Of the bytes below 0x20, only tab, LF, CR and FF are allowed.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
                reason = "含有控制字符";
                return line;
            }
            if (c == 0x7F) {
                reason = "含有控制字符";
                return line;
            }
            ++i;
            continue;
        }
        // The lead byte gives the length: C2–DF two, E0–EF three, F0–F4 four. Continuation bytes
        // and the overlong leads C0 and C1 get 0.
        std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // F5–FF fall into the three-byte branch above, so they are reset here.
        if (c >= 0xF5) length = 0;
        // A sequence that runs past the end of the text is malformed.
        bool ok = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok && length == 3) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // E0 with a second byte below A0 is an overlong form. ED with A0 or more encodes a
            // surrogate.
            ok = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0);
        }
        if (ok && length == 4) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // F0 below 90 is overlong. F4 with 90 or more lies beyond U+10FFFF.
            ok = !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
        }
        if (!ok) {
            reason = "不是有效的 UTF-8 文本";
            return line;
        }
        i += length;
    }
    return 0;
}

// Any byte from 0x80 up is accepted, since the text has already passed the UTF-8 check. Braces,
// ';', '(', ')', '@' and '/' are not selector characters; comments are handled before this test.
bool IsSelectorChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view(" \t\r\n\f_-#.:*>,[]=\"'~|!+").find(c) != std::string_view::npos;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsPropertyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// FPos and FLine move together. The first fault is kept in FFault, and each step returns false
// once it is set. Given a vector, the scanner also collects the rules it reads.
class TScanner {
public:
    explicit TScanner(std::string_view text, std::vector<TStyleSheetRule>* rules = nullptr)
        : FText(text), FRules(rules) {}

    std::optional<TStyleSheetError> Run() {
        while (true) {
            SkipSpace();
            if (FFault) return FFault;
            if (AtEnd()) return std::nullopt;
            // A '}' outside any rule can only be a stray one.
            if (Peek() == '}') return Fault("多余的 \"}\"");
            if (!Rule()) return FFault;
        }
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek() const { return FText[FPos]; }

    // An earlier fault is never overwritten, so the first problem found is the one reported.
    std::optional<TStyleSheetError> Fault(std::string reason) {
        if (!FFault) FFault = TStyleSheetError{FLine, std::move(reason)};
        return FFault;
    }

    // Advance is used wherever the byte may be '\n'. Plain ++FPos appears only on bytes known not
    // to be one, which keeps FLine right.
    void Advance() {
        if (FText[FPos] == '\n') ++FLine;
        ++FPos;
    }

    // Skips a comment that starts here; false (and a fault) for one that never closes.
    bool SkipComment() {
        // An unclosed comment is reported on the line where it opened, not where the text runs
        // out.
        const int line = FLine;
        FPos += 2;
        while (!AtEnd() && !(Peek() == '*' && FPos + 1 < FText.size() && FText[FPos + 1] == '/')) Advance();
        if (AtEnd()) {
            FFault = TStyleSheetError{line, "注释没有结束 (缺少 \"*/\")"};
            return false;
        }
        FPos += 2;
        return true;
    }

    bool AtComment() const { return Peek() == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '*'; }

    // An unclosed comment stops the loop through FFault. The callers check FFault, not a return
    // value.
    void SkipSpace() {
        while (!AtEnd() && !FFault) {
            if (IsSpace(Peek()))
                Advance();
            else if (AtComment())
                SkipComment();
            else
                break;
        }
    }

    // Reads a quoted text starting at its quote; a fault when it does not close on its line.
    bool SkipQuoted() {
        const char quote = Peek();
        ++FPos;
        while (!AtEnd() && Peek() != quote && Peek() != '\n') ++FPos;
        if (AtEnd() || Peek() != quote) {
            Fault("引号没有结束");
            return false;
        }
        ++FPos;
        return true;
    }

    bool Rule() {
        const int selectorLine = FLine;
        std::string selector;
        while (!AtEnd() && Peek() != '{') {
            if (AtComment()) {
                if (!SkipComment()) return false;
                selector += ' ';
                continue;
            }
            const char c = Peek();
            if (c == '}' || c == ';') {
                Fault("选择器后缺少 \"{\"");
                return false;
            }
            if (!IsSelectorChar(c)) {
                Fault(std::string("选择器中有无效字符 \"") + c + "\"");
                return false;
            }
            selector += c;
            Advance();
        }
        if (AtEnd()) {
            // The text ended before any '{', so the fault goes on the line where the selector
            // began.
            FFault = TStyleSheetError{selectorLine, "选择器后缺少 \"{\""};
            return false;
        }
        // Each comma-separated part must hold more than blanks, so "a, ,b" and "a," are refused.
        if (!SelectorListOk(selector, selectorLine)) return false;
        // The rule is added before its body is read, and Declaration appends to back().
        // StyleSheetRules throws every rule away if a later fault follows.
        if (FRules) FRules->push_back({std::string(TrimControlsAndSpaces(selector)), {}});
        const int openLine = FLine;
        ++FPos;  // "{"
        while (true) {
            SkipSpace();
            if (FFault) return false;
            if (AtEnd()) {
                FFault = TStyleSheetError{openLine, "缺少与 \"{\" 配对的 \"}\""};
                return false;
            }
            const char c = Peek();
            if (c == '}') {
                ++FPos;
                return true;
            }
            // Empty declarations such as ";;" are passed over.
            if (c == ';') {
                ++FPos;
                continue;
            }
            if (!Declaration(openLine)) return false;
        }
    }

    bool SelectorListOk(const std::string& selector, int line) {
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = selector.find(',', start);
            const std::size_t length = comma == std::string::npos ? std::string::npos : comma - start;
            const std::string_view part = std::string_view(selector).substr(start, length);
            if (TrimControlsAndSpaces(part).empty()) {
                FFault = TStyleSheetError{line, "选择器为空"};
                return false;
            }
            if (comma == std::string::npos) return true;
            start = comma + 1;
        }
    }

    bool Declaration(int openLine) {
        const std::size_t nameStart = FPos;
        while (!AtEnd() && IsPropertyChar(Peek())) ++FPos;
        // A property name is made of ASCII letters, digits, '-' and '_' only.
        const std::string name(FText.substr(nameStart, FPos - nameStart));
        if (name.empty()) {
            if (Peek() == '{')
                Fault("规则中不能再有 \"{\"");
            else
                Fault(std::string("属性名中有无效字符 \"") + Peek() + "\"");
            return false;
        }
        // The name must be followed by a blank, ':' or a comment, so "col@r" is refused at '@'.
        if (!AtEnd() && !IsSpace(Peek()) && Peek() != ':' && !AtComment()) {
            Fault(std::string("属性名中有无效字符 \"") + Peek() + "\"");
            return false;
        }
        SkipSpace();
        if (FFault) return false;
        if (AtEnd() || Peek() != ':') {
            Fault("属性 " + name + " 后缺少 \":\"");
            return false;
        }
        ++FPos;
        // Counting parentheses keeps a ';' or '}' inside "url(a;b)" from ending the value.
        int depth = 0;
        bool hasValue = false;
        std::string value;
        // A comment inside a value becomes one space. The value is built from the slices of text
        // between comments.
        std::size_t from = FPos;  // the value's text since the last comment
        while (!AtEnd()) {
            const char c = Peek();
            if ((c == ';' || c == '}') && depth == 0) break;
            if (AtComment()) {
                value.append(FText.substr(from, FPos - from)).append(" ");
                if (!SkipComment()) return false;
                from = FPos;
                continue;
            }
            if (c == '{') {
                Fault("规则中不能再有 \"{\"");
                return false;
            }
            // This is reached only while a parenthesis is open, because at depth 0 such a byte
            // ends the value above.
            if (c == '}' || c == ';') {
                Fault("括号不配对");
                return false;
            }
            if (c == '"' || c == '\'') {
                if (!SkipQuoted()) return false;
                // A quoted text counts as a value even when it is empty, so `content: ""` is
                // accepted.
                hasValue = true;
                continue;
            }
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth < 0) {
                    Fault("括号不配对");
                    return false;
                }
            }
            // A value of only blanks and comments is refused below.
            if (!IsSpace(c)) hasValue = true;
            Advance();
        }
        if (AtEnd()) {
            // The text ended inside the value, and the fault goes on the line of the rule's '{'.
            FFault = TStyleSheetError{openLine, depth > 0 ? "括号不配对" : "缺少与 \"{\" 配对的 \"}\""};
            return false;
        }
        if (depth != 0) {
            Fault("括号不配对");
            return false;
        }
        if (!hasValue) {
            Fault("属性 " + name + " 没有值");
            return false;
        }
        if (FRules) {
            value.append(FText.substr(from, FPos - from));
            // The property name is lowered, but the value keeps its case.
            FRules->back().Declarations.emplace_back(AsciiLower(name), std::string(TrimControlsAndSpaces(value)));
        }
        return true;
    }

    std::string_view FText;
    std::vector<TStyleSheetRule>* FRules;
    std::size_t FPos = 0;
    int FLine = 1;
    std::optional<TStyleSheetError> FFault;
};

}  // namespace

std::string TStyleSheetError::Text() const { return "第 " + std::to_string(Line) + " 行: " + Reason; }

std::optional<TStyleSheetError> CheckStyleSheet(std::string_view text) {
    // A UTF-8 byte order mark is dropped so that its bytes are not checked or scanned.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string reason;
    // The byte check runs first, so the scanner only ever sees valid UTF-8 free of stray control
    // bytes.
    if (const int line = FirstStrayByteLine(text, reason)) return TStyleSheetError{line, reason};
    return TScanner(text).Run();
}

std::vector<TStyleSheetRule> StyleSheetRules(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<TStyleSheetRule> rules;
    // On any fault the partial rules are dropped, so a caller gets all of the rules or none.
    if (TScanner(text, &rules).Run()) rules.clear();
    return rules;
}

namespace {

bool IsNameChar(char c) { return IsPropertyChar(c); }

// "url(" matches in any ASCII case, but not after a name character, so "myurl(" is not a url.
bool StartsWithUrl(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return false;
    if (at > 0 && IsNameChar(text[at - 1])) return false;
    return AsciiLower(text.substr(at, 4)) == "url(";
}

}  // namespace

std::optional<TStyleSheetError> FindStyleSheetUrls(std::string_view text, std::vector<TStyleSheetUrl>& urls) {
    urls.clear();
    int line = 1;
    // This is a separate pass with its own line count. Apart from url(...) it checks nothing.
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            // An unclosed comment runs to the end of the text, and no error is given for it here.
            const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
            for (std::size_t k = i + 2; k < stop; ++k)
                if (text[k] == '\n') ++line;
            i = stop;
            continue;
        }
        if (c == '"' || c == '\'') {
            const std::size_t end = text.find(c, i + 1);
            // A quoted text is skipped up to the next same quote, even across lines. Without one,
            // the rest of the text is skipped.
            i = end == std::string_view::npos ? text.size() : end + 1;
            continue;
        }
        if (!StartsWithUrl(text, i)) {
            ++i;
            continue;
        }
        // Offset is the index of the 'u' of "url".
        TStyleSheetUrl url{i, 0, {}, line};
        std::size_t k = i + 4;
        while (k < text.size() && IsSpace(text[k])) ++k;
        // In the quoted form only blanks may stand between the closing quote and ')'.
        if (k < text.size() && (text[k] == '"' || text[k] == '\'')) {
            const std::size_t end = text.find(text[k], k + 1);
            if (end == std::string_view::npos) return TStyleSheetError{line, "url 的引号没有结束"};
            url.Value = std::string(text.substr(k + 1, end - k - 1));
            k = end + 1;
            while (k < text.size() && IsSpace(text[k])) ++k;
            if (k >= text.size() || text[k] != ')') return TStyleSheetError{line, "url 缺少 \")\""};
        } else {
            // In the unquoted form the value runs to the first ')' and is trimmed.
            const std::size_t end = text.find(')', k);
            if (end == std::string_view::npos) return TStyleSheetError{line, "url 缺少 \")\""};
            url.Value = std::string(TrimControlsAndSpaces(text.substr(k, end - k)));
            k = end;
        }
        // A backslash or line break is refused in either form.
        if (url.Value.find_first_of("\\\n\r") != std::string::npos)
            return TStyleSheetError{line, "url 中不能有换行或 \"\\\""};
        // Length runs through the ')'. For "url(a.png)" at offset 10 the ')' is at 19, giving 19 +
        // 1 - 10 = 10.
        url.Length = k + 1 - i;
        urls.push_back(std::move(url));
        i = k + 1;
    }
    return std::nullopt;
}
