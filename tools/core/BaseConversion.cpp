// The base-conversion tool's modes: read in one of the bases 2, 8, 10, 16 and write in another.
#include "tools/core/BaseConversion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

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

// The source and target base of a mode code ("16->10").
std::pair<int, int> Bases(std::string_view code) {
    const size_t arrow = code.find("->");
    return {std::stoi(std::string(code.substr(0, arrow))), std::stoi(std::string(code.substr(arrow + 2)))};
}

// Names the range the base takes, written in that base: "超出32位整数的范围(-80000000～FFFFFFFF)".
std::string OutOfRangeMessage(int base) {
    const uint32_t highest = base == 10 ? INT32_MAX : UINT32_MAX;
    return "超出32位整数的范围(-" + IntToBase(uint32_t{1} << 31, base, 0) + "～" + IntToBase(highest, base, 0) + ")";
}

std::string WriteInBase(int32_t value, int base) {
    if (base == 10) return std::to_string(value);
    return IntToBase(static_cast<uint32_t>(value), base, 0);
}

}  // namespace

std::span<const TBaseConvMode> Modes() { return kModes; }

const TBaseConvMode* FindMode(std::string_view code) {
    for (const auto& mode : kModes)
        if (mode.Code == code) return &mode;
    return nullptr;
}

TChecked<int32_t> ReadBaseValue(int base, std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return TChecked<int32_t>::Refused(std::string(kEmptySourceMessage));
    std::string_view digits = text;
    const bool negative = digits.front() == '-';
    if (negative || digits.front() == '+') digits.remove_prefix(1);
    // Beyond 2^32 the exact magnitude no longer matters, only that it is too large.
    constexpr uint64_t kTooLarge = uint64_t{1} << 33;
    const auto badDigits = [&] {
        return TChecked<int32_t>::Refused("不是有效的" + std::to_string(base) + "进制数: " + QuotedInput(text));
    };
    if (digits.empty()) return badDigits();
    uint64_t magnitude = 0;
    for (char c : digits) {
        const int digit = static_cast<unsigned char>(c) < 0x80 ? DigitValue(c) : -1;
        if (digit < 0 || digit >= base) return badDigits();
        magnitude = std::min(magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit), kTooLarge);
    }
    // Base 10 is signed; the other bases also take the unsigned 32-bit pattern of a negative value.
    const uint64_t limit = negative ? uint64_t{1} << 31 : base == 10 ? INT32_MAX : UINT32_MAX;
    if (magnitude > limit) return TChecked<int32_t>::Refused(OutOfRangeMessage(base) + ": " + QuotedInput(text));
    const auto pattern = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
    return TChecked<int32_t>::Ok(static_cast<int32_t>(pattern));
}

TChecked<std::string> ConvertBaseChecked(const TBaseConvMode& mode, std::string_view text) {
    const auto [from, to] = Bases(mode.Code);
    const auto value = ReadBaseValue(from, text);
    if (!value) return TChecked<std::string>::Refused(value.Error);
    return TChecked<std::string>::Ok(WriteInBase(*value.Value, to));
}

std::optional<std::string> ConvertBase(std::string_view code, std::string_view text) {
    if (!FindMode(code)) return std::nullopt;
    text = TrimBlanks(text);
    if (text.empty()) return std::string();
    const auto [from, to] = Bases(code);
    return WriteInBase(from == 10 ? ReadDecimal(text) : BaseToInt(text, from), to);
}

}  // namespace tools::base
