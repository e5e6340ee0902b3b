// The key that scrambles and unscrambles this program's documents: the build setting NUMLET_DOCUMENT_KEY
// (eight lower-case letters or digits), else the default key.
#pragma once

#include "full/core/DocumentFile.h"

#include <string_view>

#ifdef NUMLET_DOCUMENT_KEY
inline constexpr std::string_view kDocumentKey = NUMLET_DOCUMENT_KEY;
#else
inline constexpr std::string_view kDocumentKey = kDefaultDocumentKey;
#endif
