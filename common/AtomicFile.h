// The one routine through which both programs replace a whole file: documents, history and settings files.
#pragma once

#include <string>
#include <string_view>

// Writes the bytes so that the file holds either its old bytes or the complete new ones, never a part:
// into a temporary file beside it that is flushed to disk and renamed over it. A symbolic link is
// followed and the file it names is replaced, the link stays. A replaced file keeps its permissions.
// When no temporary file can be made in the folder (the folder, not the file, is read-only) nothing is
// written: a rewrite in place could be interrupted half-way, so the error says so and the file stays whole.
// Temporary files that a killed save or export of the same file left behind are removed (all cleanup of
// temporary names is here). Gives the error text in
// Chinese, naming the file, or "" on success.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

// The name of a temporary file of ours for the file `name`, written by the process `pid`.
std::string TemporaryFileName(std::string_view name, long pid, unsigned serial);
