// The .qlc document file: one scrambled hexadecimal line per document line, CRLF after each line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"

// The key of a program without a configured one.
inline constexpr std::string_view kDefaultDocumentKey = "t5vq8wn2";

// A file that cannot be opened, read or written.
class EDocumentFileError : public Exception {
public:
    explicit EDocumentFileError(std::string message) : Exception(std::move(message)) {}
    const char* ClassName() const noexcept override { return "EDocumentFileError"; }
};

// A file line that cannot be read: a pair that is not two hexadecimal digits, or bytes that are not
// GB18030 text. Loading stops there; the lines before it are kept for a caller that shows them.
class EDocumentFormatError : public Exception {
public:
    EDocumentFormatError(std::string message, std::size_t lineNumber, std::vector<std::string> linesBefore)
        : Exception(std::move(message)), FLineNumber(lineNumber), FLinesBefore(std::move(linesBefore)) {}
    const char* ClassName() const noexcept override { return "EDocumentFormatError"; }
    std::size_t LineNumber() const { return FLineNumber; }  // 1-based
    const std::vector<std::string>& LinesBefore() const { return FLinesBefore; }

private:
    std::size_t FLineNumber;
    std::vector<std::string> FLinesBefore;
};

// Called with the 1-based number of a file line of odd length; that line is loaded as an empty line.
using TOddLineHandler = std::function<void(std::size_t lineNumber)>;

// LoadScrambledLines, window-free: the UTF-8 document lines of the file's bytes. Lines end at CR, LF or CRLF; a last
// line without a break counts; an empty file is an empty document. Error messages are Chinese and name the line, and
// the file when a name is given.
std::vector<std::string> DecodeDocument(std::string_view fileBytes, std::string_view key = kDefaultDocumentKey,
                                        const TOddLineHandler& onOddLine = {}, std::string_view fileName = {});
// ScrambleLines, window-free: the file's bytes for UTF-8 lines (written as GB18030). Raises EConvertError for a line
// that is not UTF-8.
std::string EncodeDocument(const std::vector<std::string>& lines, std::string_view key = kDefaultDocumentKey,
                           std::string_view fileName = {});

// Reads and decodes the file; raises EDocumentFileError or EDocumentFormatError. Only a regular file is
// read: a FIFO or device is refused at once ("“…”不是普通文件，无法打开。") instead of waiting for a writer.
std::vector<std::string> ReadDocumentFile(const std::string& path, std::string_view key = kDefaultDocumentKey,
                                          const TOddLineHandler& onOddLine = {});
// Writes through WriteFileAtomically, so a failure leaves the old file as it was. Raises EDocumentFileError
// or EConvertError.
void WriteDocumentFile(const std::string& path, const std::vector<std::string>& lines,
                       std::string_view key = kDefaultDocumentKey);
