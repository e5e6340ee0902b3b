// A window-free check that a skin file's text is a style sheet: rules "selector { property: value; }" with
// balanced braces, brackets and quotes, comments closed, valid UTF-8 and no control bytes. The windowing
// library applies a broken sheet without a word, so a skin is checked before it is applied.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TStyleSheetError {
    int Line = 1;        // 1-based line where the fault was found
    std::string Reason;  // in Chinese, for the message box

    // "第 3 行: 缺少 "}"".
    std::string Text() const;
};

// nullopt when `text` is a well-formed style sheet (an empty one included).
std::optional<TStyleSheetError> CheckStyleSheet(std::string_view text);
