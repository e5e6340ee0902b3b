// Finding the user's home as the desktop libraries do: the environment first, then the password database.
#include "common/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

std::optional<std::string> HomeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return std::nullopt;
    return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> UserHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home);
    return HomeFromPasswordDatabase();
}

bool AdoptUserHomeFolder() {
    const std::optional<std::string> home = UserHomeFolder();
    // Setting it again to its own value changes nothing; from the password database it fills the gap.
    return home && ::setenv("HOME", home->c_str(), 1) == 0;
}
