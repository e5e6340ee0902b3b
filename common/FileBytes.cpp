// Whole-file reading of regular files.
#include "common/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "common/SystemErrorText.h"

TReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    return ReadFileBytes(path, bytes, error, std::numeric_limits<std::size_t>::max());
}

TReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error, std::size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer before it can be refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        error = FileErrorText("无法打开文件", path, e);
        return e == ENOENT ? TReadOutcome::Missing : TReadOutcome::Failed;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = NotRegularFileText(path);
        return TReadOutcome::Failed;
    }
    // Too large is refused before anything is read; a file that grows while it is read is refused too.
    const auto tooLarge = [&] {
        ::close(fd);
        bytes.clear();
        error = "文件“" + path + "”太大（超过 " + std::to_string(maxBytes / 1024) + " KB），没有读取。";
        return TReadOutcome::Failed;
    };
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
            if (bytes.size() > maxBytes) return tooLarge();
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = FileErrorText("无法读取文件", path, errno);
            ::close(fd);
            bytes.clear();
            return TReadOutcome::Failed;
        }
    }
    ::close(fd);
    return TReadOutcome::Read;
}
