// Conversion between the UTF-8 text used inside and the code page 936 bytes of files (read and written
// as GB18030, its superset, so every character survives and GBK files read unchanged).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The GB18030 bytes of a UTF-8 text; nullopt when the text is not valid UTF-8.
std::optional<std::string> Utf8ToGb18030(std::string_view utf8);
// The UTF-8 text of GB18030 bytes; nullopt when the bytes are not valid GB18030.
std::optional<std::string> Gb18030ToUtf8(std::string_view gb18030);
