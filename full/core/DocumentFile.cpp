// The .qlc document file: one scrambled hexadecimal line per document line, CRLF after each line.
#include "full/core/DocumentFile.h"

#include "common/FileBytes.h"
#include "common/Gb18030.h"
#include "full/core/qlEncode.h"

namespace {

// "文件“a.qlc”第3行", or "第3行" without a file name.
std::string WhereText(std::string_view fileName, std::size_t lineNumber) {
    std::string where;
    if (!fileName.empty()) where = "文件“" + std::string(fileName) + "”";
    return where + "第" + std::to_string(lineNumber) + "行";
}

}  // namespace

// Splits the bytes at CR, LF or CRLF and decodes each piece. Each piece adds exactly one entry or
// throws, so lines.size() + 1 is always the piece's 1-based number.
std::vector<std::string> DecodeDocument(std::string_view fileBytes, std::string_view key,
                                        const TOddLineHandler& onOddLine, std::string_view fileName) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    auto decodeLine = [&](std::string_view hex) {
        const std::size_t number = lines.size() + 1;
        std::optional<std::string> bytes;
        try {
            bytes = UnscrambleText(hex, key);
        } catch (const EConvertError& e) {
            // The message names the place of the error, and the exception carries a copy of the
            // lines decoded so far.
            throw EDocumentFormatError(WhereText(fileName, number) + "：" + e.Message() + "。", number, lines);
        }
        // An empty result stands for an odd-length line. An empty line still takes its place, so
        // the line numbers after it stay right.
        if (!bytes) {
            if (onOddLine) onOddLine(number);
            lines.emplace_back();
            return;
        }
        auto text = Gb18030ToUtf8(*bytes);
        if (!text)
            throw EDocumentFormatError(WhereText(fileName, number) + "不是GB18030文本（密钥不对？）。", number, lines);
        lines.push_back(std::move(*text));
    };
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        if (fileBytes[i] != '\r' && fileBytes[i] != '\n') continue;
        decodeLine(fileBytes.substr(start, i - start));
        // CRLF counts as one break. For example "a\r\nb" gives "a", "b", while "a\r\rb" gives "a",
        // "", "b".
        if (fileBytes[i] == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A trailing break adds no empty line: "x\r\n" is one line. Empty bytes give no lines.
    if (start < fileBytes.size()) decodeLine(fileBytes.substr(start));
    return lines;
}

// Each line, the last included, gets its own CRLF, so decoding the result gives back the same
// number of lines.
std::string EncodeDocument(const std::vector<std::string>& lines, std::string_view key, std::string_view fileName) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto encoded = Utf8ToGb18030(lines[i]);
        if (!encoded) throw EConvertError(WhereText(fileName, i + 1) + "不是有效的UTF-8文本。");
        bytes += ScrambleText(*encoded, key);
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> ReadDocumentFile(const std::string& path, std::string_view key,
                                          const TOddLineHandler& onOddLine) {
    std::string bytes, error;
    if (ReadFileBytes(path, bytes, error) != TReadOutcome::Read) throw EDocumentFileError(error);
    return DecodeDocument(bytes, key, onOddLine, path);
}

void WriteDocumentFile(const std::string& path, const std::vector<std::string>& lines, std::string_view key) {
    // Encoding finishes before the write starts, so an EConvertError leaves the file untouched.
    std::string error = WriteFileAtomically(path, EncodeDocument(lines, key, path));
    if (!error.empty()) throw EDocumentFileError(error);
}
