// GetFiles, SearchFiles and NormaliseFolder on real folders, and the skins menu's entries made from them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>

#include "common/U_GetFiles.h"
#include "full/core/SkinList.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own TempFolder, and the helpers below build skin files inside it.
class GetFilesTest : public ::testing::Test {
protected:
    TempFolder folder;

    // Missing parent folders are created first so that nested paths such as "Skin/Dark/Night.Skn"
    // can be written. Every file gets the same fixed content.
    void Touch(const std::string& relative) {
        fs::create_directories(fs::path(folder.Path(relative)).parent_path());
        folder.Write(relative, "QWidget { color: black; }");
    }

    // The list is seeded with "left over" so that an exact comparison proves GetFiles empties it
    // before filling it. Sorting removes any dependence on directory order. An empty `from` means
    // the "Skin" folder.
    std::vector<std::string> Sorted(std::string_view extension, bool recurse, std::string_view from = {}) {
        std::vector<std::string> list{"left over"};
        GetFiles(from.empty() ? folder.Path("Skin") : std::string(from), extension, recurse, list);
        std::sort(list.begin(), list.end());
        return list;
    }

    // Only ASCII A-Z are lowered, and across the whole path including the temporary folder's part.
    // Other bytes pass through unchanged, matching the lower-case paths GetFiles returns.
    std::string Lower(const std::string& relative) {
        std::string path = folder.Path(relative);
        std::transform(path.begin(), path.end(), path.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return path;
    }
};

TEST(NormaliseFolder, AppendsTheSeparatorOnce) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } rows[] = {
        {"plain folder", "/opt/numlet", "/opt/numlet/"},
        {"already ends in one", "/opt/numlet/", "/opt/numlet/"},
        {"empty stays empty", "", ""},
        {"blank stays blank", "  ", "  "},
        {"relative", "Skin", "Skin/"},
    };
    // A separator is appended only when one is missing. Empty and blank text come back unchanged
    // rather than becoming "/".
    for (const auto& row : rows) EXPECT_EQ(NormaliseFolder(row.in), row.out) << row.name;
}

// Only files whose name ends in the extension are listed. "notes.txt", "blue.skn.bak" and the
// folder named "folder.skn" are left out, while hidden folders are searched at any depth. Without
// recursion, only the two top-level files come back.
TEST_F(GetFilesTest, ListsMatchingFilesInLowerCaseAtAnyDepth) {
    Touch("Skin/Green.SKN");
    Touch("Skin/blue.skn");
    Touch("Skin/notes.txt");
    Touch("Skin/blue.skn.bak");
    Touch("Skin/Dark/Night.Skn");
    Touch("Skin/.hidden/deep/er/x.skn");
    fs::create_directories(folder.Path("Skin/folder.skn"));
    const std::vector<std::string> expected{Lower("Skin/.hidden/deep/er/x.skn"), Lower("Skin/Dark/Night.Skn"),
                                            Lower("Skin/Green.SKN"), Lower("Skin/blue.skn")};
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(Sorted(".skn", true), sortedExpected);
    EXPECT_EQ(Sorted("  .SKN\t", true), sortedExpected) << "the extension is trimmed and compared in any case";
    EXPECT_EQ(Sorted(".skn", false), (std::vector<std::string>{Lower("Skin/blue.skn"), Lower("Skin/Green.SKN")}));
}

// Unlike GetFiles, FindFiles keeps the on-disk case in Path and the lowered form in LowerPath. The
// trailing slash given for the folder is not doubled in the result.
TEST_F(GetFilesTest, FindFilesKeepsThePathsAsOnDisk) {
    Touch("Skin/Sub/Green.SKN");
    const auto files = FindFiles(folder.Path("Skin/"), ".skn", true);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Path, folder.Path("Skin/Sub/Green.SKN"));
    EXPECT_TRUE(fs::exists(files[0].Path));
    EXPECT_EQ(files[0].LowerPath, Lower("Skin/Sub/Green.SKN"));
}

// Each unusable starting point yields an empty list. Because the list was seeded, each case also
// proves the list was cleared.
TEST_F(GetFilesTest, AMissingOrUnusableFolderGivesAnEmptyList) {
    Touch("Skin/a.txt");
    EXPECT_TRUE(Sorted(".skn", true, folder.Path("nowhere")).empty()) << "no such folder";
    EXPECT_TRUE(Sorted(".skn", true, folder.Path("Skin/a.txt")).empty()) << "a file, not a folder";
    EXPECT_TRUE(Sorted(".skn", true, "").empty()) << "blank folder text";
}

// Root reads every folder whatever its mode, so the listing runs in a child process as an ordinary user.
TEST_F(GetFilesTest, AnUnreadableFolderGivesAnEmptyList) {
    Touch("Skin/blue.skn");
    Touch("Open/blue.skn");
    // The temporary folder and "Open" are made readable and searchable by others so that the
    // unprivileged child can reach them. "Skin" gets no permissions at all.
    fs::permissions(folder.Path(""), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder.Path("Open"), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder.Path("Skin"), fs::perms::none);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Under root the child drops to uid and gid 65534 and exits with 3 if it cannot. `_exit`
        // ends the child without running the parent's test teardown.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::vector<std::string> closed{"left over"}, open;
        GetFiles(folder.Path("Skin"), ".skn", true, closed);
        GetFiles(folder.Path("Open"), ".skn", true, open);
        ::_exit(closed.empty() && open.size() == 1 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The mode is restored before any ASSERT can return early, so the folder is always readable
    // again.
    fs::permissions(folder.Path("Skin"), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a closed folder was listed or an open one was not; 3: no ordinary user";
}

TEST_F(GetFilesTest, ALinkCycleIsNotFollowed) {
    Touch("Skin/blue.skn");
    // The link points back at its own parent folder. The listing must still finish, and it must
    // report "blue.skn" only once.
    fs::create_directory_symlink(folder.Path("Skin"), folder.Path("Skin/loop"));
    EXPECT_EQ(Sorted(".skn", true), std::vector<std::string>{Lower("Skin/blue.skn")});
}

std::vector<std::string> CaptionsOf(const std::vector<TSkinEntry>& entries) {
    std::vector<std::string> captions;
    captions.reserve(entries.size());
    for (const auto& e : entries) captions.push_back(e.Caption);
    return captions;
}

TEST_F(GetFilesTest, SkinEntriesSortSkipShortNamesAndLeaveGapsInTheLetters) {
    Touch("Skin/Green.SKN");
    Touch("Skin/a.skn");
    Touch("Skin/blue.skn");
    // "a.skn" has a one-letter name, so it is dropped but still uses up letter A. That gives
    // "blue" B and "Green" C; captions are lowered while Path keeps the case on disk.
    const auto entries = SkinMenuEntries(FindFiles(folder.Path("Skin"), ".skn", true));
    EXPECT_EQ(CaptionsOf(entries), (std::vector<std::string>{"blue(&B)", "green(&C)"}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Path, folder.Path("Skin/Green.SKN")) << "opened by its name on disk";
}

TEST(SkinMenuEntries, CaptionRules) {
    const struct {
        const char* name;
        std::vector<std::string> paths;
        std::vector<std::string> captions;
    } rows[] = {
        {"two letters are long enough", {"/s/ab.skn"}, {"ab(&A)"}},
        {"one Chinese character is six bytes in the code page", {"/s/蓝.skn"}, {"蓝(&A)"}},
        {"one letter is too short but uses up A", {"/s/a.skn", "/s/bb.skn"}, {"bb(&B)"}},
        {"every .skn removed, in any case", {"/s/x.skn.SKN"}, {"x(&A)"}},
        {"subfolders ordered by their full path",
         {"/s/z/aa.skn", "/s/b/zz.skn", "/s/m.skn1.skn"},
         {"zz(&A)", "m1(&B)", "aa(&C)"}},
        {"the letters go on past Z", std::vector<std::string>(27, "/s/long.skn"), {}},
    };
    for (const auto& row : rows) {
        std::vector<TFoundFile> files;
        // Each row passes the same string as both the path and the lowered path.
        for (const auto& p : row.paths) files.push_back({p, p});
        const auto captions = CaptionsOf(SkinMenuEntries(files));
        // An empty captions row marks the 27-file case: entry 26 gets Z, and entry 27 gets '[',
        // the ASCII character after 'Z'.
        if (row.captions.empty()) {
            ASSERT_EQ(captions.size(), 27u) << row.name;
            EXPECT_EQ(captions[25], "long(&Z)") << row.name;
            EXPECT_EQ(captions[26], "long(&[)") << row.name;
        } else {
            EXPECT_EQ(captions, row.captions) << row.name;
        }
    }
}

// The skin folder is "Skin", or else a folder of that name in another case; none gives ".../Skin".
TEST_F(GetFilesTest, TheSkinFolderIsFoundInAnyCase) {
    // "skins" does not count as the skin folder. With no match, the plain root + "/Skin" is
    // returned. Once exact "Skin" exists it wins over "SKIN" and "skin".
    const std::string root = folder.Path("program");
    fs::create_directories(root + "/skins");  // not the name
    EXPECT_EQ(FindSkinFolder(root), root + "/Skin");
    fs::create_directories(root + "/skin");
    fs::create_directories(root + "/SKIN");
    EXPECT_EQ(FindSkinFolder(root), root + "/SKIN");
    fs::create_directories(root + "/Skin");
    EXPECT_EQ(FindSkinFolder(root), root + "/Skin");
}

}  // namespace
