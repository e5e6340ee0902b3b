// EncodeRecovery and DecodeRecovery: a marked header line, the scrambled path, the .qlc lines.
#include "full/core/RecoveryFile.h"

#include <optional>

#include "full/core/qlEncode.h"

namespace {

// DecodeRecovery compares the first line against this byte for byte, so any other text, spacing or
// version number is refused.
constexpr std::string_view kMark = "NUMLET-RECOVERY 1";

// Every way a recovery file can be refused (mark, line ending, path, key) raises this same error
// with the same message.
[[noreturn]] void NotRecovery() { throw EDocumentFormatError("恢复文件已损坏，无法读取。", 0, {}); }

// The line that starts at `from`, and where the next one starts.
std::string_view LineAt(std::string_view bytes, std::size_t& from) {
    // A line with no "\r\n" after it means the bytes stop inside the header, so the file is
    // refused rather than read to its end.
    const std::size_t end = bytes.find("\r\n", from);
    if (end == std::string_view::npos) NotRecovery();
    const std::string_view line = bytes.substr(from, end - from);
    from = end + 2;
    return line;
}

}  // namespace

std::string EncodeRecovery(const TRecoveredDocument& document, std::string_view key) {
    std::string bytes(kMark);
    bytes += "\r\n";
    // DecodeRecovery reads the path back as everything up to the next "\r\n".
    bytes += ScrambleText(document.DocumentFile, key);
    bytes += "\r\n";
    bytes += EncodeDocument(document.Lines, key);
    return bytes;
}

TRecoveredDocument DecodeRecovery(std::string_view bytes, std::string_view key) {
    std::size_t at = 0;
    if (LineAt(bytes, at) != kMark) NotRecovery();
    TRecoveredDocument document;
    std::optional<std::string> path;
    try {
        // Both ways of failing count as a damaged file or a wrong key: a conversion error and an
        // empty result.
        path = UnscrambleText(LineAt(bytes, at), key);
    } catch (const EConvertError&) {
        NotRecovery();
    }
    if (!path) NotRecovery();
    document.DocumentFile = *path;
    // Everything after the second "\r\n" is the body, and DecodeDocument checks it on its own
    // terms.
    document.Lines = DecodeDocument(bytes.substr(at), key);
    return document;
}
