// WriteFileAtomically: temporary file, flush, rename; the target of a link; never in place.
#include "common/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/SystemErrorText.h"

namespace {

constexpr std::string_view kTemporaryMark = ".numlet-save-";
constexpr std::string_view kNotInPlaceText =
    "文件所在的文件夹不能写入，文件只能原地改写，中断时会损坏它，所以没有改动原文件。请另存到可写的文件夹。";

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links ends at (which need not exist yet); the path itself for any other file.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return path;
        target.resize(static_cast<std::size_t>(n));
        path = (!target.empty() && target.front() == '/') ? target : FolderOf(path) + "/" + target;
    }
    return path;  // a loop: the write below reports it
}

// A whole number of decimal digits, or -1.
long DigitsValue(std::string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The writer's pid when `entry` is one of our temporary files for `name` (also the older form
// "<name>.~<pid>-<serial>"), else -1.
long TemporaryOwner(std::string_view entry, std::string_view name) {
    std::string_view rest;
    std::string prefix = "." + std::string(name) + std::string(kTemporaryMark);
    std::string oldPrefix = std::string(name) + ".~";
    if (entry.substr(0, prefix.size()) == prefix)
        rest = entry.substr(prefix.size());
    else if (entry.substr(0, oldPrefix.size()) == oldPrefix)
        rest = entry.substr(oldPrefix.size());
    else
        return -1;
    if (rest.size() > 4 && rest.substr(rest.size() - 4) == ".tmp") rest.remove_suffix(4);
    std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || DigitsValue(rest.substr(dash + 1)) < 0) return -1;
    return DigitsValue(rest.substr(0, dash));
}

// Earlier PDF exports wrote through "<name>.XXXXXX.part" (six letters or digits) and left it behind when
// killed; nothing writes such files any more, so one found beside the file is a leftover of ours.
bool IsOldPartFile(std::string_view entry, std::string_view name) {
    constexpr std::string_view kPart = ".part";
    if (entry.size() != name.size() + 1 + 6 + kPart.size() || entry.substr(0, name.size()) != name ||
        entry[name.size()] != '.' || entry.substr(entry.size() - kPart.size()) != kPart)
        return false;
    for (char c : entry.substr(name.size() + 1, 6))
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Removes the temporary files of `name` whose writing process no longer runs (a save that was killed) and the
// older leftovers of a killed export.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsOldPartFile(entry->d_name, name)) {
            const long pid = TemporaryOwner(entry->d_name, name);
            if (pid <= 0 || pid == ::getpid()) continue;
            if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        }
        std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// Writes all bytes from the offset on; gives 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

std::string TemporaryFileName(std::string_view name, long pid, unsigned serial) {
    return "." + std::string(name) + std::string(kTemporaryMark) + std::to_string(pid) + "-" + std::to_string(serial) +
           ".tmp";
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> serial{0};
    const std::string target = FollowLinks(path);
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    RemoveStaleTemporaries(folder, name);

    const std::string temporary = folder + "/" + TemporaryFileName(name, ::getpid(), serial++);
    // 0666 under the umask: the same permissions a plainly created file gets.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat existing;
        const bool folderNotWritable = error == EACCES || error == EPERM || error == EROFS;
        // The folder takes no temporary file but the file itself could be written. Rewriting it in place
        // would leave old and new bytes mixed if the save were interrupted (a kill, a power cut), which
        // later reads as a valid but different file: it is refused and the file keeps its old bytes.
        if (folderNotWritable && ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
            return FileErrorText("无法写入文件", path, error) + std::string(kNotInPlaceText);
        return FileErrorText("无法创建文件", path, error);
    }
    int error = 0;
    // A file that is replaced keeps its permissions.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return FileErrorText("无法写入文件", path, error);
    }
    return "";
}
