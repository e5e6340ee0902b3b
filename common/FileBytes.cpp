// Whole-file reading and all-or-nothing writing through a temporary file and rename.
#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string Describe(const char* what, const std::string& path, int error) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(error);
}

}  // namespace

TReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        error = Describe("Cannot open file", path, e);
        return e == ENOENT ? TReadOutcome::Missing : TReadOutcome::Failed;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = Describe("Cannot read file", path, errno);
            ::close(fd);
            bytes.clear();
            return TReadOutcome::Failed;
        }
    }
    ::close(fd);
    return TReadOutcome::Read;
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    std::string temporary = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // 0666 under the umask: the same permissions a plainly created file gets.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Describe("Cannot create file", path, errno);
    std::size_t done = 0;
    int error = 0;
    // A file that is replaced keeps its permissions.
    struct stat existing;
    if (::stat(path.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
    while (error == 0 && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Describe("Cannot write file", path, error);
    }
    return "";
}
