// The recovery file of a document with unsaved changes: which document it belongs to, then its lines, scrambled
// as a .qlc document is, so the kept text is no more readable than the saved one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "full/core/DocumentFile.h"

struct TRecoveredDocument {
    std::string DocumentFile;        // the document's path (file-system bytes); empty for an untitled one
    std::vector<std::string> Lines;  // UTF-8, as the editor holds them
};

// The file's bytes: a first line that marks the format, the scrambled path, then the lines as EncodeDocument
// writes them.
std::string EncodeRecovery(const TRecoveredDocument& document, std::string_view key = kDefaultDocumentKey);

// Raises EDocumentFormatError for bytes that are not a recovery file written with this key (a file cut short
// by a crash cannot be one: it is only ever replaced whole).
TRecoveredDocument DecodeRecovery(std::string_view bytes, std::string_view key = kDefaultDocumentKey);
