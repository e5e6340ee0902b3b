// An ini file as its lines, so that writing a few keys keeps every other line as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TIniLines {
public:
    // Lines end at CR, LF or CRLF; the bytes are code page 936 (GB18030).
    static TIniLines FromBytes(std::string_view bytes);
    // The value of the first "key=value" line of the section, blanks trimmed, as UTF-8. Section and key
    // names are matched without regard to ASCII case; a line that is not GB18030 text is skipped.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    // Replaces the key's first line in the section, or adds it at the section's end (adding the section at
    // the end of the file when it is missing). Gives false when the value is not UTF-8 text.
    bool Write(std::string_view section, std::string_view key, std::string_view utf8Value);
    // Every line followed by CRLF.
    std::string ToBytes() const;

private:
    std::vector<std::string> FLines;  // raw bytes without line ends
};
