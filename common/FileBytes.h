// Whole-file reading and the all-or-nothing file writing of documents and settings.
#pragma once

#include <string>
#include <string_view>

enum class TReadOutcome { Read, Missing, Failed };

// Reads the whole file into `bytes`; on failure `error` says why.
TReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Writes the bytes to a new file beside the target and renames it over the target, so that the target is
// either the old file or the complete new one. Gives the error text, or "" on success.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);
