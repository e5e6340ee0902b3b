// Whole-file reading of documents and settings files (writing: AtomicFile.h).
#pragma once

#include <cstddef>
#include <string>

#include "common/AtomicFile.h"

enum class TReadOutcome { Read, Missing, Failed };

// Reads the whole file into `bytes`; on failure `error` says why, in Chinese, naming the file. Only a
// regular file is read: a FIFO, device or folder fails at once instead of waiting for a writer.
TReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);
// The same for a file that may hold at most `maxBytes`: a larger one fails before it is read
// ("文件“…”太大（超过 256 KB），没有读取。").
TReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error, std::size_t maxBytes);
