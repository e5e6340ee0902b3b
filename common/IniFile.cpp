// An ini file as its lines.
#include "common/IniFile.h"

#include "common/Gb18030.h"

namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool EqualIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The section name of a "[name]" line; nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return TrimBlanks(line.substr(1, line.size() - 2));
}

// The half-open range of line indexes of the section's keys; {npos, npos} when the section is missing.
std::pair<std::size_t, std::size_t> SectionRange(const std::vector<std::string>& lines, std::string_view section) {
    constexpr auto npos = std::string::npos;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !EqualIgnoreAsciiCase(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end])) ++end;
        return {i + 1, end};
    }
    return {npos, npos};
}

// The index of the key's line within [begin, end), or end.
std::size_t FindKey(const std::vector<std::string>& lines, std::size_t begin, std::size_t end, std::string_view key) {
    for (std::size_t i = begin; i < end; ++i) {
        std::string_view line = lines[i];
        std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && EqualIgnoreAsciiCase(TrimBlanks(line.substr(0, eq)), key)) return i;
    }
    return end;
}

}  // namespace

TIniLines TIniLines::FromBytes(std::string_view bytes) {
    TIniLines ini;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        ini.FLines.emplace_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) ini.FLines.emplace_back(bytes.substr(start));
    return ini;
}

std::optional<std::string> TIniLines::Read(std::string_view section, std::string_view key) const {
    auto [begin, end] = SectionRange(FLines, section);
    if (begin == std::string::npos) return std::nullopt;
    // Keys and the "=" are ASCII, which never occurs inside a GB18030 character, so the line is split as
    // bytes and only the value is decoded.
    std::size_t i = FindKey(FLines, begin, end, key);
    if (i == end) return std::nullopt;
    std::string_view line = FLines[i];
    return Gb18030ToUtf8(TrimBlanks(line.substr(line.find('=') + 1)));
}

bool TIniLines::Write(std::string_view section, std::string_view key, std::string_view utf8Value) {
    auto value = Utf8ToGb18030(utf8Value);
    if (!value) return false;
    std::string line = std::string(key) + "=" + *value;
    auto [begin, end] = SectionRange(FLines, section);
    if (begin == std::string::npos) {
        std::string header = "[";
        header += section;
        header += ']';
        FLines.push_back(std::move(header));
        FLines.push_back(std::move(line));
        return true;
    }
    std::size_t i = FindKey(FLines, begin, end, key);
    if (i != end) {
        FLines[i] = std::move(line);
        return true;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    std::size_t at = end;
    while (at > begin && TrimBlanks(FLines[at - 1]).empty()) --at;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return true;
}

std::string TIniLines::ToBytes() const {
    std::string bytes;
    for (const auto& line : FLines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}
