// What tells one version of a file from another: its device, inode, size and modification time to the nanosecond.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file a path names now (links followed); none when there is no such file.
std::optional<TFileIdentity> FileIdentityOf(const std::string& path);

// True when the file at `path` is no longer the one `known` describes: rewritten, replaced or deleted. A document
// that never had a file (`known` empty) has not changed.
bool FileChangedSince(const std::string& path, const std::optional<TFileIdentity>& known);
