// Long arithmetic that can be stopped at once: it runs in a child process, which is ended on cancel.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace tools {

// Forks, runs `compute` in the child and gives back the bytes it returned. While it runs, `cancelled` is
// looked at every few milliseconds; once it is set the child is killed and reaped and std::nullopt comes
// back, so neither its thread of work nor its memory outlives the cancel. `compute` must only compute
// (no threads, locks or windows): it runs in a copy of a process that may have other threads. Throws
// EOutOfMemory when the child ran out of memory, EChildProcessEnded when it ended otherwise without an answer
// (crashed, killed by others) and EChildProcessNotStarted when it could not be started.
std::optional<std::string> RunInChildProcess(const std::function<std::string()>& compute,
                                             const std::atomic_bool& cancelled);

}  // namespace tools
