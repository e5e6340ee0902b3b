// Hexadecimal text and the scrambling of one document line with a key.
#include "full/core/qlEncode.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The pair as it can be shown in a message: printable ASCII as it is, other bytes as \xNN.
std::string Printable(std::string_view pair) {
    std::string out;
    for (char c : pair) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHexDigits[b >> 4];
            out += kHexDigits[b & 0xF];
        }
    }
    return out;
}

// Every pass of the scrambling is an exclusive or with one key byte, so together they are one.
unsigned char CombinedKey(std::string_view key) {
    unsigned char combined = 0;
    for (char c : key) combined ^= static_cast<unsigned char>(c);
    return combined;
}

}  // namespace

std::string TextToHex(std::string_view bytes) {
    std::string hex;
    hex.resize(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        hex[2 * i] = kHexDigits[b >> 4];
        hex[2 * i + 1] = kHexDigits[b & 0xF];
    }
    return hex;
}

std::string HexToText(std::string_view hex) {
    std::string padded(hex);
    if (padded.size() % 2 != 0) padded += '0';
    std::string bytes;
    bytes.resize(padded.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = HexDigitValue(padded[2 * i]);
        int low = HexDigitValue(padded[2 * i + 1]);
        if (high < 0 || low < 0)
            throw EConvertError("“" + Printable(std::string_view(padded).substr(2 * i, 2)) + "”不是有效的十六进制数");
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::string ScrambleText(std::string_view bytes, std::string_view key) {
    unsigned char combined = CombinedKey(key);
    std::string scrambled(bytes);
    for (char& c : scrambled) c = static_cast<char>(static_cast<unsigned char>(c) ^ combined);
    return TextToHex(scrambled);
}

std::optional<std::string> UnscrambleText(std::string_view hex, std::string_view key) {
    if (hex.size() % 2 != 0) return std::nullopt;
    unsigned char combined = CombinedKey(key);
    std::string bytes = HexToText(hex);
    for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ combined);
    return bytes;
}
