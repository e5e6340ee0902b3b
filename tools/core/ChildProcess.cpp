// The child runs the computation and writes its answer into a pipe; the parent reads it, watching the flag.
#include "tools/core/ChildProcess.h"

#include "base/Exception.h"

#include <fcntl.h>
#include <gmp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>

namespace tools {

namespace {

constexpr int kPollMs = 10;

// How the child ends: its answer written, or memory ran out (its own allocations or the big-number library's),
// or anything else went wrong.
constexpr int kExitAnswered = 0;
constexpr int kExitOutOfMemory = 3;
constexpr int kExitFailed = 2;

// The big-number library ends a process whose allocation fails with an abort, which would look like a crash;
// in the child it ends with the exit that says memory ran out.
void* ChildAllocate(size_t size) {
    void* p = std::malloc(size);
    if (!p) _exit(kExitOutOfMemory);
    return p;
}

void* ChildReallocate(void* old, size_t, size_t size) {
    void* p = std::realloc(old, size);
    if (!p) _exit(kExitOutOfMemory);
    return p;
}

void ChildFree(void* p, size_t) { std::free(p); }

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void EndChild(pid_t child) {
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::optional<std::string> RunInChildProcess(const std::function<std::string()>& compute,
                                             const std::atomic_bool& cancelled) {
    if (cancelled) return std::nullopt;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw EChildProcessNotStarted();
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        throw EChildProcessNotStarted();
    }
    if (child == 0) {
        close(fds[0]);
        // What the child could say on its way out (the big-number library's note before it ends a process
        // out of memory) is the parent's to tell, in its own words.
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        mp_set_memory_functions(ChildAllocate, ChildReallocate, ChildFree);
        int status = kExitFailed;
        try {
            status = WriteAll(fds[1], compute()) ? kExitAnswered : kExitFailed;
        } catch (const std::bad_alloc&) {
            status = kExitOutOfMemory;
        } catch (...) {
            status = kExitFailed;
        }
        _exit(status);
    }
    close(fds[1]);
    std::string answer;
    char buffer[1 << 16];
    bool ended = false;
    while (!ended) {
        if (cancelled) {
            close(fds[0]);
            EndChild(child);
            return std::nullopt;
        }
        pollfd ready{fds[0], POLLIN, 0};
        const int n = poll(&ready, 1, kPollMs);
        if (n <= 0) continue;
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0)
            ended = true;
        else
            answer.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kExitOutOfMemory) throw EOutOfMemory("内存不足，无法完成计算。");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kExitAnswered) throw EChildProcessEnded();
    return answer;
}

}  // namespace tools
