// The answer of a tool's input check: the value, or the Chinese message that refuses the input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tools {

template <class T>
struct TChecked {
    std::optional<T> Value;
    std::string Error;  // UTF-8, empty when Value holds

    static TChecked Ok(T value) { return {std::move(value), {}}; }
    static TChecked Refused(std::string message) { return {std::nullopt, std::move(message)}; }
    explicit operator bool() const { return Value.has_value(); }
};

// Blanks, line ends and other control characters removed from both ends.
std::string_view TrimBlanks(std::string_view text);

// The text as a message quotes it: a long paste is cut after `keep` characters (UTF-8 aware) and "…" added.
std::string QuotedInput(std::string_view text, size_t keep = 40);

}  // namespace tools
