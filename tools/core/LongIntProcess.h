// The long-integer tool's calculation as the window runs it: in a child process that Cancel ends.
#pragma once

#include <atomic>
#include <optional>
#include <string_view>

#include "tools/core/LongIntInput.h"

namespace tools {

// CalculateLongInt run by RunInChildProcess: the same answer, or std::nullopt once `cancelled` is set.
// Operands of many millions of digits are converted and multiplied in the child, whose memory goes with it;
// running out of it there throws EOutOfMemory here, and a child that could not start or ended early the
// EChildProcessError that says so.
std::optional<TChecked<TLongIntResult>> CalculateLongIntCancellable(TLongIntOperation operation, std::string_view a,
                                                                    std::string_view b,
                                                                    const std::atomic_bool& cancelled, long digits = 0);

}  // namespace tools
