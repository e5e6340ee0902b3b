// FileIdentityOf: stat(2) of the file, with the nanoseconds of its modification time.
#include "full/core/FileIdentity.h"

#include <sys/stat.h>

// stat follows links. Any failure, not only a missing file, gives none. st_mtim supplies the
// nanoseconds.
std::optional<TFileIdentity> FileIdentityOf(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return TFileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                         static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
                         static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

bool FileChangedSince(const std::string& path, const std::optional<TFileIdentity>& known) {
    if (!known) return false;
    // A deleted file gives none, which differs from a known identity, so it counts as changed.
    return FileIdentityOf(path) != known;
}
