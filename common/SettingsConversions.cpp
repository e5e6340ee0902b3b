// The colour and font-style texts of the settings files, and the program folder they lie in.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/ProgramDirectory.h"
#include "common/SettingsConversions.h"

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The length of the UTF-8 character that starts with `lead`, for quoting it whole in a message.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string ColorToHexText(TRgbColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", color.Red, color.Green, color.Blue);
    return text;
}

TRgbColor HexTextToColor(std::string_view text) {
    constexpr TRgbColor kWhite{0xFF, 0xFF, 0xFF};
    std::string s;
    if (!text.empty() && text.front() == '#')
        s = text.substr(1);
    else
        s = std::string(text) + "FFFFFF";
    auto part = [&s](std::size_t from) { return from < s.size() ? s.substr(from, 2) : std::string(); };
    // Red, green and blue are read in reverse order as one number, so a missing part shifts the others.
    std::string number = "00" + part(4) + part(2) + part(0);
    std::uint32_t value = 0;
    for (char c : number) {
        int digit = HexDigitValue(c);
        if (digit < 0) return kWhite;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

std::string FontStyleToDigits(TFontStyles styles) {
    std::string digits;
    if (styles.Bold) digits += '1';
    if (styles.Italic) digits += '2';
    if (styles.Underline) digits += '3';
    if (styles.StrikeOut) digits += '4';
    return digits;
}

TFontStyles DigitsToFontStyle(std::string_view digits) {
    TFontStyles styles;
    for (std::size_t i = 0; i < digits.size();) {
        char c = digits[i];
        if (c < '0' || c > '9') {
            std::size_t length = Utf8Length(static_cast<unsigned char>(c));
            throw EConvertError("“" + std::string(digits.substr(i, length)) + "”不是有效的整数");
        }
        if (c == '1') styles.Bold = true;
        if (c == '2') styles.Italic = true;
        if (c == '3') styles.Underline = true;
        if (c == '4') styles.StrikeOut = true;
        ++i;
    }
    return styles;
}

std::string ProgramDirectory() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path folder = error ? std::filesystem::current_path(error) : program.parent_path();
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}
