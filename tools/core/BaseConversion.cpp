// The base-conversion tool's modes: read in one of the bases 2, 8, 10, 16 and write in another.
#include "tools/core/BaseConversion.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "tools/core/qlDigitally.h"

namespace tools::base {

namespace {

constexpr std::array<TBaseConvMode, 12> kModes{{
    {"2进制 --> 8进制", "2->8"},
    {"2进制 --> 10进制", "2->10"},
    {"2进制 --> 16进制", "2->16"},
    {"8进制 --> 2进制", "8->2"},
    {"8进制 --> 10进制", "8->10"},
    {"8进制 --> 16进制", "8->16"},
    {"10进制 --> 2进制", "10->2"},
    {"10进制 --> 8进制", "10->8"},
    {"10进制 --> 16进制", "10->16"},
    {"16进制 --> 2进制", "16->2"},
    {"16进制 --> 8进制", "16->8"},
    {"16进制 --> 10进制", "16->10"},
}};

// A signed 32-bit decimal integer, or 0 for anything else (out of range included).
int32_t ReadDecimal(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return 0;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

}  // namespace

std::span<const TBaseConvMode> Modes() { return kModes; }

std::optional<std::string> ConvertBase(std::string_view code, std::string_view text) {
    const size_t arrow = code.find("->");
    bool known = false;
    for (const auto& mode : kModes) known = known || mode.Code == code;
    if (!known) return std::nullopt;

    text = TrimBlanks(text);
    if (text.empty()) return std::string();
    const int from = std::stoi(std::string(code.substr(0, arrow)));
    const int to = std::stoi(std::string(code.substr(arrow + 2)));
    const int32_t value = from == 10 ? ReadDecimal(text) : BaseToInt(text, from);
    if (to == 10) return std::to_string(value);
    return IntToBase(static_cast<uint32_t>(value), to, 0);
}

}  // namespace tools::base
