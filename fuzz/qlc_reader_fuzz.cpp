// Fuzzes the .qlc reader: any bytes either decode or raise the document format error, and what decodes
// writes back to a file that decodes to the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "full/core/DocumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t oddLines = 0;
    try {
        lines = DecodeDocument(bytes, kDefaultDocumentKey, [&oddLines](std::size_t) { ++oddLines; });
    } catch (const EDocumentFormatError& e) {
        if (e.LineNumber() != e.LinesBefore().size() + 1) std::abort();
        return 0;
    }
    if (oddLines > lines.size()) std::abort();
    if (DecodeDocument(EncodeDocument(lines)) != lines) std::abort();
    return 0;
}
