// Whole-file reading of documents and settings files (writing: AtomicFile.h).
#pragma once

#include <string>

#include "common/AtomicFile.h"

enum class TReadOutcome { Read, Missing, Failed };

// Reads the whole file into `bytes`; on failure `error` says why, in Chinese, naming the file. Only a
// regular file is read: a FIFO, device or folder fails at once instead of waiting for a writer.
TReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);
