// ReadFileTail reads backwards in blocks until it has the lines it wants; AppendToFile undoes a part-written append.
#include "common/FileTail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/SystemErrorText.h"

namespace {

constexpr std::size_t kBlock = 65536;

// A regular file opened for reading without waiting on a FIFO, or -1 with the outcome and error set.
int OpenRegular(const std::string& path, int flags, TReadOutcome& outcome, std::string& error, struct stat& info) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        error = FileErrorText("无法打开文件", path, e);
        outcome = e == ENOENT ? TReadOutcome::Missing : TReadOutcome::Failed;
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = NotRegularFileText(path);
        outcome = TReadOutcome::Failed;
        return -1;
    }
    return fd;
}

bool ReadAt(int fd, char* into, std::size_t count, std::uint64_t offset) {
    while (count > 0) {
        const ssize_t n = ::pread(fd, into, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        count -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

}  // namespace

TReadOutcome ReadFileTail(const std::string& path, std::size_t maxLines, std::size_t maxBytes, TFileTail& tail,
                          std::string& error) {
    tail = {};
    TReadOutcome outcome = TReadOutcome::Read;
    struct stat info {};
    const int fd = OpenRegular(path, O_RDONLY, outcome, error, info);
    if (fd < 0) return outcome;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    tail.size = size;
    // Blocks are read from the end until the wanted count of line ends lies before the last line (whose end,
    // if it has one, is the file's last byte), or the beginning or the byte limit is reached.
    std::string read;
    std::uint64_t start = size;
    std::size_t ends = 0;
    bool enough = false;
    while (start > 0 && !enough) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, start));
        start -= count;
        std::string block(count, '\0');
        if (!ReadAt(fd, block.data(), count, start)) {
            error = FileErrorText("无法读取文件", path, errno == 0 ? EIO : errno);
            ::close(fd);
            return TReadOutcome::Failed;
        }
        read.insert(0, block);
        // Scans the new block backwards for line ends; the file's last byte ends the last line, not one before it.
        for (std::size_t i = count; i-- > 0;) {
            if (block[i] != '\n' || start + i + 1 == size) continue;
            // `ends` line ends found: the lines after this one are that many.
            if (++ends >= maxLines || read.size() - i > maxBytes) {
                // The lines begin after this line end.
                read.erase(0, i + 1);
                start += i + 1;
                enough = true;
                break;
            }
        }
        if (!enough && read.size() > maxBytes + kBlock) {
            // One line longer than the limit: what follows its end is shown, the line itself is not.
            const std::size_t end = read.find('\n');
            const std::size_t keep = end == std::string::npos ? read.size() : end + 1;
            read.erase(0, keep);
            start += keep;
            enough = true;
        }
    }
    ::close(fd);
    tail.bytes = std::move(read);
    tail.start = start;
    return TReadOutcome::Read;
}

TReadOutcome ReadFileFrom(const std::string& path, std::uint64_t offset, std::string& bytes, std::string& error) {
    bytes.clear();
    TReadOutcome outcome = TReadOutcome::Read;
    struct stat info {};
    const int fd = OpenRegular(path, O_RDONLY, outcome, error, info);
    if (fd < 0) return outcome;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (offset < size) {
        bytes.resize(static_cast<std::size_t>(size - offset));
        if (!ReadAt(fd, bytes.data(), bytes.size(), offset)) {
            error = FileErrorText("无法读取文件", path, errno == 0 ? EIO : errno);
            bytes.clear();
            ::close(fd);
            return TReadOutcome::Failed;
        }
    }
    ::close(fd);
    return TReadOutcome::Read;
}

std::string AppendToFile(const std::string& path, std::string_view bytes) {
    TReadOutcome outcome = TReadOutcome::Read;
    std::string error;
    struct stat info {};
    const int fd = OpenRegular(path, O_WRONLY | O_APPEND, outcome, error, info);
    if (fd < 0) return FileErrorText("无法写入文件", path, outcome == TReadOutcome::Missing ? ENOENT : EINVAL);
    const off_t oldSize = info.st_size;
    int failure = 0;
    for (std::size_t done = 0; done < bytes.size() && failure == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            failure = errno;
        else if (n == 0)
            failure = EIO;
    }
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (failure != 0) {
        // What was written of the new lines goes again: the file ends where it ended.
        static_cast<void>(::ftruncate(fd, oldSize));
        ::close(fd);
        return FileErrorText("无法写入文件", path, failure);
    }
    if (::close(fd) != 0) return FileErrorText("无法写入文件", path, errno);
    return {};
}
