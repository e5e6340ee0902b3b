// Fuzzes the style-sheet check and the url finder of the skins: any bytes give a verdict with a line inside the
// text and a reason, and every url found lies inside the text, in order, starting with "url(" and ending with ")";
// in a sheet that passed the check (as a skin is read) each url's line is the one it stands on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "full/core/StyleSheetCheck.h"

namespace {

int LineCount(std::string_view text) {
    int lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;
    return lines;
}

bool IsUrlStart(std::string_view text) {
    if (text.size() < 4 || text[3] != '(') return false;
    for (std::size_t i = 0; i < 3; ++i)
        if ((text[i] | 0x20) != "url"[i]) return false;
    return true;
}

void CheckError(const TStyleSheetError& error, std::string_view text) {
    // A fault may be reported on the line after a final line break (an unclosed block at the end).
    if (error.Line < 1 || error.Line > LineCount(text) + 1 || error.Reason.empty() || error.Text().empty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto fault = CheckStyleSheet(text);
    if (fault) CheckError(*fault, text);

    std::vector<TStyleSheetUrl> urls;
    if (const auto error = FindStyleSheetUrls(text, urls)) {
        CheckError(*error, text);
        return 0;
    }
    std::size_t after = 0;
    int line = 1;
    for (const TStyleSheetUrl& url : urls) {
        if (url.Offset < after || url.Length < 5 || url.Offset + url.Length > text.size()) std::abort();
        const std::string_view whole = text.substr(url.Offset, url.Length);
        if (!IsUrlStart(whole) || whole.back() != ')') std::abort();
        if (url.Value.find_first_of("\\\n\r") != std::string::npos) std::abort();
        const int standsOn = LineCount(text.substr(0, url.Offset));
        if (url.Line < line || url.Line > standsOn || (!fault && url.Line != standsOn)) std::abort();
        line = url.Line;
        after = url.Offset + url.Length;
    }
    return 0;
}
