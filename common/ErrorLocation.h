// Where an invalid document goes wrong: the line that makes it invalid and the reason in plain Chinese.
//
// The line is the first one after which the document can no longer be made valid by what follows: lines
// 1..k (read as the document calculation reads them) still compile when completed with a number and the
// brackets still open, and lines 1..k+1 do not. When every such beginning can still be completed, the
// document stops too early: the line is the last one holding anything to calculate.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TKelParser;

struct TErrorLocation {
    int line = 0;        // zero-based
    std::string reason;  // "运算符后缺少数字", ...
    int column = -1;     // the offending text within the line, in UTF-8 bytes, when it can be located
    int length = 0;

    // "第3行: 运算符后缺少数字"
    std::string Text() const;
};

// Nothing when the lines calculate. Raises EOutOfMemory as the calculation does.
std::optional<TErrorLocation> LocateError(const std::vector<std::string>& lines, TKelParser& parser);
// The same for lines already found invalid (the calculation has just said so), without calculating them again.
TErrorLocation LocateErrorOfInvalid(const std::vector<std::string>& lines, TKelParser& parser);
