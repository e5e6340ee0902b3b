// Trimming and quoting user input for the tools' input checks.
#include "tools/core/Checked.h"

namespace tools {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

std::string QuotedInput(std::string_view text, size_t keep) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters++ == keep) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

}  // namespace tools
