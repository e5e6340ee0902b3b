// Running totals of a document: for each line that ends a term, what the document calculation gives for the
// lines from the first through that line.
#pragma once

#include <atomic>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/CalculationFault.h"

class TKelParser;

// One entry per line: the value CalculateLines gives for lines[0..k], for a line k that holds code (something
// before its apostrophe other than blanks) and whose beginning calculates; nothing for a blank or comment-only
// line and for a beginning that does not calculate (an open bracket, a trailing operator).
//
// A document made of numbers, brackets and the four operators (the common case) is read once, from the top: each
// total is worked out from the numbers already read, in exactly the order the engine groups them ("+" and "*" to
// the right, "-" and "/" to the left, a bracket's content once, when it closes), without compiling the beginning
// again; a beginning with a bracket still open is no expression and costs nothing. From the first line that
// leaves that form, the lines in [firstWanted, endWanted) are calculated one beginning at a time (the others get
// nothing: a window asks for the lines it shows). Stops early, with what it has, when cancel is set. Raises
// EOutOfMemory as the calculation does.
//
// With faults, also one entry per line: why that line's total is no proper value (a division by zero, a domain
// error, an overflow; the total is then the calculation's 0), None elsewhere.
//
// With limitLine: the line whose beginning first holds more than one expression may (deeper than the engine's
// nesting limit: more than 2,049 terms), where that is known; kNoLine otherwise. No later line has a total then.
inline constexpr std::size_t kNoLine = std::numeric_limits<std::size_t>::max();
std::vector<std::optional<double>> RunningTotals(const std::vector<std::string>& lines, TKelParser& parser,
                                                 std::size_t firstWanted = 0,
                                                 std::size_t endWanted = std::numeric_limits<std::size_t>::max(),
                                                 const std::atomic_bool* cancel = nullptr,
                                                 std::vector<TCalculationFault>* faults = nullptr,
                                                 std::size_t* limitLine = nullptr);
