// Reading the end of a text file that may be far larger than what is shown of it, and appending to one without
// rewriting it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FileBytes.h"

struct TFileTail {
    std::string bytes;        // the last whole lines (each with its LF), and a last line without one
    std::uint64_t start = 0;  // where bytes begins in the file
    std::uint64_t size = 0;   // the file's size when it was read
};

// The file's last `maxLines` lines, at most about `maxBytes` of them (a line is never cut: fewer lines come when
// they are long). Lines end at LF. Only a regular file is read, as ReadFileBytes does.
TReadOutcome ReadFileTail(const std::string& path, std::size_t maxLines, std::size_t maxBytes, TFileTail& tail,
                          std::string& error);

// The bytes from `offset` to the end (nothing when the file is shorter).
TReadOutcome ReadFileFrom(const std::string& path, std::uint64_t offset, std::string& bytes, std::string& error);

// Appends the bytes to an existing regular file. On a failure the file is cut back to its old size, so it holds
// its old bytes or all the new ones. Gives the error text in Chinese, naming the file, or "" on success.
std::string AppendToFile(const std::string& path, std::string_view bytes);
