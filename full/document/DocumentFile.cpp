// The .qlc document file: one scrambled hexadecimal line per document line, CRLF after each line.
#include "DocumentFile.h"

#include "FileBytes.h"
#include "Gb18030.h"
#include "qlEncode.h"

// Each piece of the file between line breaks is unscrambled with the key, then read from GB18030
// into UTF-8. A piece of odd length is reported through onOddLine, if one is given, and kept as an
// empty line. A bad hexadecimal pair or bytes that are not GB18030 raise EDocumentFormatError.
std::vector<std::string> DecodeDocument(std::string_view fileBytes, std::string_view key,
                                        const TOddLineHandler& onOddLine) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    auto decodeLine = [&](std::string_view hex) {
        // The number is 1-based and equals lines.size() + 1 because every piece, odd ones
        // included, adds exactly one entry before the next piece is read.
        const std::size_t number = lines.size() + 1;
        std::optional<std::string> bytes;
        try {
            bytes = UnscrambleText(hex, key);
        } catch (const EConvertError& e) {
            // The error carries the lines decoded before this one along with the failing line's
            // number.
            throw EDocumentFormatError("Line " + std::to_string(number) + ": " + e.Message(), number, lines);
        }
        if (!bytes) {
            if (onOddLine) onOddLine(number);
            // The empty entry keeps later line numbers in step with the file's lines.
            lines.emplace_back();
            return;
        }
        auto text = Gb18030ToUtf8(*bytes);
        if (!text)
            throw EDocumentFormatError("Line " + std::to_string(number) + " is not GB18030 text (wrong key?)",
                                       number, lines);
        lines.push_back(std::move(*text));
    };
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        if (fileBytes[i] != '\r' && fileBytes[i] != '\n') continue;
        decodeLine(fileBytes.substr(start, i - start));
        // CRLF counts as one break, but a lone CR or LF ends a line on its own: "A\r\rB" gives the
        // lines "A", "" and "B".
        if (fileBytes[i] == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a break is still decoded. A final break adds no empty line, so "AB\r\n"
    // gives one line.
    if (start < fileBytes.size()) decodeLine(fileBytes.substr(start));
    return lines;
}

// Every line, the last included, is followed by CRLF, which DecodeDocument reads back as the same
// number of lines. A line that is not valid UTF-8 raises EConvertError with its 1-based number.
std::string EncodeDocument(const std::vector<std::string>& lines, std::string_view key) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto encoded = Utf8ToGb18030(lines[i]);
        if (!encoded) throw EConvertError("Line " + std::to_string(i + 1) + " is not valid UTF-8 text");
        bytes += ScrambleText(*encoded, key);
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> ReadDocumentFile(const std::string& path, std::string_view key,
                                          const TOddLineHandler& onOddLine) {
    std::string bytes, error;
    // Any outcome other than Read ends the load with the reader's error text.
    if (ReadFileBytes(path, bytes, error) != TReadOutcome::Read) throw EDocumentFileError(error);
    return DecodeDocument(bytes, key, onOddLine);
}

void WriteDocumentFile(const std::string& path, const std::vector<std::string>& lines, std::string_view key) {
    // An empty error string means the write succeeded.
    std::string error = WriteFileAtomically(path, EncodeDocument(lines, key));
    if (!error.empty()) throw EDocumentFileError(error);
}
