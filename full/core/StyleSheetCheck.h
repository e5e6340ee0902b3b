// A window-free check that a skin file's text is a style sheet: rules "selector { property: value; }" with
// balanced braces, brackets and quotes, comments closed, valid UTF-8 and no control bytes. The windowing
// library applies a broken sheet without a word, so a skin is checked before it is applied.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TStyleSheetError {
    int Line = 1;        // 1-based line where the fault was found
    std::string Reason;  // in Chinese, for the message box

    // "第 3 行: 缺少 "}"".
    std::string Text() const;
};

// nullopt when `text` is a well-formed style sheet (an empty one included).
std::optional<TStyleSheetError> CheckStyleSheet(std::string_view text);

// One rule of a style sheet: its selector text and its declarations (property in lower case, value), both with
// comments taken out and blanks trimmed.
struct TStyleSheetRule {
    std::string Selector;
    std::vector<std::pair<std::string, std::string>> Declarations;
};

// The rules of a sheet that CheckStyleSheet accepts, in text order; none for one it refuses.
std::vector<TStyleSheetRule> StyleSheetRules(std::string_view text);

// A url(...) of a style sheet: where it stands in the text (from "url" to its ")") and the file it names.
struct TStyleSheetUrl {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    std::string Value;  // unquoted, blanks trimmed
    int Line = 1;
};

// Every url(...) of the sheet outside comments and quoted texts, in text order. The windowing library opens
// the files they name (again and again while it draws), so a skin's references are checked and replaced
// before it is applied. Gives an error for a url that does not close or holds a line break or "\".
std::optional<TStyleSheetError> FindStyleSheetUrls(std::string_view text, std::vector<TStyleSheetUrl>& urls);
