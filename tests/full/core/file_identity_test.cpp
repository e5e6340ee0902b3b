// The identity of a document's file: what a rewrite, a replacement or a deletion changes, and what leaves it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "full/core/FileIdentity.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets the file's modification time to a second and a nanosecond of our choosing.
void SetModified(const std::string& path, std::time_t seconds, long nanoseconds) {
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileIdentity, NoFileHasNoIdentity) {
    TempFolder folder;
    EXPECT_FALSE(FileIdentityOf(folder.Path("missing.qlc")));
    // An untitled document has nothing on disk to have changed.
    EXPECT_FALSE(FileChangedSince(folder.Path("missing.qlc"), std::nullopt));
}

TEST(FileIdentity, WhatCountsAsAChange) {
    struct Case {
        const char* name;
        void (*change)(const TempFolder& folder, const std::string& path);
        bool changed;
    };
    const Case cases[] = {
        {"untouched", [](const TempFolder&, const std::string&) {}, false},
        {"read again", [](const TempFolder& f, const std::string&) { (void)f.Read("doc.qlc"); }, false},
        // Same size and the same second: only the nanoseconds tell the versions apart.
        {"rewritten within the second",
         [](const TempFolder& f, const std::string& p) {
             f.Write("doc.qlc", "6564");
             SetModified(p, 1'700'000'000, 2);
         },
         true},
        {"grown, time put back",
         [](const TempFolder& f, const std::string& p) {
             f.Write("doc.qlc", "656465");
             SetModified(p, 1'700'000'000, 1);
         },
         true},
        // Another program saving by rename: same size and time, another inode.
        {"replaced by rename",
         [](const TempFolder& f, const std::string& p) {
             f.Write("new.qlc", "6566");
             SetModified(f.Path("new.qlc"), 1'700'000'000, 1);
             ASSERT_EQ(std::rename(f.Path("new.qlc").c_str(), p.c_str()), 0);
         },
         true},
        {"deleted", [](const TempFolder&, const std::string& p) { std::remove(p.c_str()); }, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.Path("doc.qlc");
        folder.Write("doc.qlc", "6566");
        SetModified(path, 1'700'000'000, 1);
        const auto known = FileIdentityOf(path);
        ASSERT_TRUE(known) << c.name;
        c.change(folder, path);
        EXPECT_EQ(FileChangedSince(path, known), c.changed) << c.name;
    }
}

}  // namespace
