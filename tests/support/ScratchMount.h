// Real file-system conditions for tests: a tiny tmpfs that fills up, and read-only or file bind mounts.
// Everything mounted is detached again, in reverse order, when the object ends. Needs root.
#pragma once

#include <sys/mount.h>

#include <string>
#include <vector>

class ScratchMount {
public:
    ScratchMount() = default;
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    ~ScratchMount() {
        for (auto it = FMounted.rbegin(); it != FMounted.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
    }

    // A tmpfs of `size` bytes ("64k") on the existing folder; false when mounting is not possible here.
    bool Tmpfs(const std::string& folder, const std::string& size) {
        const std::string options = "size=" + size;
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        FMounted.push_back(folder);
        return true;
    }

    // Shows `from` (a folder or a file) at `onto`, read-only when asked.
    bool Bind(const std::string& from, const std::string& onto, bool readOnly) {
        if (::mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        FMounted.push_back(onto);
        return !readOnly || ::mount(nullptr, onto.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::vector<std::string> FMounted;
};
