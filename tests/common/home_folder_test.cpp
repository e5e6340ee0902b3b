// The user's home when HOME is missing: taken from the password database, as the desktop libraries do.
#include "common/HomeFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Restores HOME as it was when the test began.
class HomeVariable {
public:
    // Saves HOME only when it is set; an empty value still counts as set, so the destructor
    // restores it as empty instead of unsetting it.
    HomeVariable() {
        if (const char* home = std::getenv("HOME")) FSaved = home;
    }
    ~HomeVariable() {
        if (FSaved)
            ::setenv("HOME", FSaved->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    // Copying is barred so that exactly one destructor puts HOME back for each saved value.
    HomeVariable(const HomeVariable&) = delete;
    HomeVariable& operator=(const HomeVariable&) = delete;

private:
    std::optional<std::string> FSaved;
};

// Reads the home straight from the password entry of the real user id, giving an empty string when
// there is no entry or no directory in it.
std::string PasswordDatabaseHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

TEST(HomeFolder, SetHomeWins) {
    HomeVariable keep;
    ::setenv("HOME", "/srv/someone", 1);
    EXPECT_EQ(UserHomeFolder(), "/srv/someone");
    // Adopting must leave a HOME that is already set untouched, which the next line checks.
    EXPECT_TRUE(AdoptUserHomeFolder());
    EXPECT_STREQ(std::getenv("HOME"), "/srv/someone");
}

TEST(HomeFolder, UnsetOrEmptyHomeComesFromThePasswordDatabase) {
    const std::string expected = PasswordDatabaseHome();
    // Without an absolute home in the database there is nothing to fall back to, so the comparison
    // would be meaningless.
    if (expected.empty() || expected[0] != '/') GTEST_SKIP() << "this user has no home in the password database";
    for (const bool empty : {false, true}) {
        // A guard per pass restores HOME between the unset and the empty case, so neither leaks
        // into the other.
        HomeVariable keep;
        if (empty)
            ::setenv("HOME", "", 1);
        else
            ::unsetenv("HOME");
        EXPECT_EQ(UserHomeFolder(), expected);
        EXPECT_TRUE(AdoptUserHomeFolder());
        // After adoption HOME must exist and hold the database value.
        ASSERT_NE(std::getenv("HOME"), nullptr);
        EXPECT_EQ(std::string(std::getenv("HOME")), expected);
    }
}
