// Every file writer on real file systems: a full disk, a symbolic link, a read-only folder, a killed save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/FileBytes.h"
#include "common/SettingsFile.h"
#include "full/core/DocumentFile.h"
#include "tests/support/ScratchMount.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Bytes(const std::string& path) {
    std::string bytes, error;
    EXPECT_EQ(ReadFileBytes(path, bytes, error), TReadOutcome::Read) << error;
    return bytes;
}

// The first `count` bytes of a file (fewer when it is shorter).
std::string Head(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void Put(const std::string& path, const std::string& bytes) { ASSERT_EQ(WriteFileAtomically(path, bytes), ""); }

// The writers of the programs as they are called for one file, each writing `size` bytes or more; the
// history file's writer is the window's and is tested with it.
struct Writer {
    const char* name;
    std::function<std::string(const std::string& path, std::size_t size)> write;
};

const Writer kWriters[] = {
    {"WriteFileAtomically",
     [](const std::string& path, std::size_t size) { return WriteFileAtomically(path, std::string(size, 'x')); }},
    {"document",
     [](const std::string& path, std::size_t size) -> std::string {
         try {
             WriteDocumentFile(path, {std::string(size / 2, '1')});
             return "";
         } catch (const EDocumentFileError& e) {
             return e.Message();
         }
     }},
    {"Numlet.ini",
     [](const std::string& path, std::size_t size) {
         TNumletSettings s;
         s.FontName.assign(size, 'a');
         return WriteNumletSettings(path, s);
     }},
    {"NumletS.ini",
     [](const std::string& path, std::size_t size) {
         TNumletSSettings s;
         s.FontName.assign(size, 'a');
         return WriteNumletSSettings(path, s);
     }},
};

TEST(WriteFileAtomically, FullDiskKeepsTheOldFileAndSaysSo) {
    TempFolder folder;
    ScratchMount mounts;
    const std::string disk = folder.Path("disk");
    fs::create_directory(disk);
    if (!mounts.Tmpfs(disk, "64k")) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const std::string path = disk + "/file";
    for (const Writer& w : kWriters) {
        Put(path, "old\r\n");
        EXPECT_EQ(w.write(path, 200000), "无法写入文件“" + path + "”：磁盘空间不足。") << w.name;
        EXPECT_EQ(Bytes(path), "old\r\n") << w.name;
        EXPECT_EQ(Entries(disk), std::vector<std::string>{"file"}) << w.name;
    }
}

TEST(WriteFileAtomically, ThroughASymbolicLinkReplacesItsTarget) {
    TempFolder folder;
    fs::create_directory(folder.Path("real"));
    const std::string target = folder.Path("real/file");
    const std::string link = folder.Path("link");
    fs::create_symlink("real/file", link);
    for (const Writer& w : kWriters) {
        Put(target, "old\r\n");
        EXPECT_EQ(w.write(link, 10), "") << w.name;
        EXPECT_TRUE(fs::is_symlink(link)) << w.name;
        EXPECT_NE(Bytes(target), "old\r\n") << w.name;
        EXPECT_EQ(Bytes(link), Bytes(target)) << w.name;
        EXPECT_EQ(Entries(folder.Path("real")), std::vector<std::string>{"file"}) << w.name;
    }
    // A link to a file that does not exist yet creates that file.
    fs::create_symlink("real/new", folder.Path("dangling"));
    EXPECT_EQ(WriteFileAtomically(folder.Path("dangling"), "new"), "");
    EXPECT_TRUE(fs::is_symlink(folder.Path("dangling")));
    EXPECT_EQ(Bytes(folder.Path("real/new")), "new");
}

// A writable file shown at `path` in a read-only folder; false when bind mounts are not possible here.
bool WritableFileInReadOnlyFolder(ScratchMount& mounts, const std::string& path, const std::string& writable) {
    const std::string docs = fs::path(path).parent_path().string();
    fs::create_directory(docs);
    std::ofstream(path).put('\0');
    return mounts.Bind(docs, docs, true) && mounts.Bind(writable, path, false);
}

const std::string kNotInPlace =
    "文件所在的文件夹不能写入，文件只能原地改写，中断时会损坏它，所以没有改动原文件。请另存到可写的文件夹。";

// The folder is read-only and only the file itself can be written, as for a user without write permission on
// the folder: a rewrite in place could be cut off half-way, so every writer refuses and the file is kept.
TEST(WriteFileAtomically, WritableFileInAReadOnlyFolderIsNotRewrittenInPlace) {
    TempFolder folder;
    ScratchMount mounts;
    const std::string path = folder.Path("docs/file");
    Put(folder.Path("writable"), "old\r\n");
    if (!WritableFileInReadOnlyFolder(mounts, path, folder.Path("writable")))
        GTEST_SKIP() << "cannot bind-mount here (needs root)";
    std::string refused = "无法写入文件“";
    refused.append(path).append("”：文件系统是只读的。").append(kNotInPlace);
    for (const Writer& w : kWriters) {
        EXPECT_EQ(w.write(path, 100), refused) << w.name;
        EXPECT_EQ(Bytes(path), "old\r\n") << w.name;
    }
    EXPECT_EQ(Entries(folder.Path("docs")), std::vector<std::string>{"file"});
    // A new file cannot be made there at all.
    EXPECT_EQ(WriteFileAtomically(folder.Path("docs/new"), "x"),
              "无法创建文件“" + folder.Path("docs/new") + "”：文件系统是只读的。");
}

// A document in a read-only folder, saved over and over by a process that is killed at some moment of it:
// the file is always exactly the old document, never a new beginning over old lines.
TEST(WriteFileAtomically, KilledSaveInAReadOnlyFolderLeavesTheOldDocument) {
    TempFolder folder;
    ScratchMount mounts;
    const std::string path = folder.Path("docs/doc.qlc");
    std::vector<std::string> oldLines(50000, "+1");
    oldLines.front() = "1";
    WriteDocumentFile(folder.Path("writable.qlc"), oldLines);
    const std::string oldBytes = Bytes(folder.Path("writable.qlc"));
    if (!WritableFileInReadOnlyFolder(mounts, path, folder.Path("writable.qlc")))
        GTEST_SKIP() << "cannot bind-mount here (needs root)";
    pid_t child = ::fork();
    if (child == 0) {
        std::vector<std::string> newLines(50000, "+2");
        newLines.front() = "1000";
        for (;;) {
            try {
                WriteDocumentFile(path, newLines);
            } catch (const EDocumentFileError&) {
            }
        }
    }
    // Killed as soon as the file's first line changes (the moment a rewrite in place has begun), or after
    // two seconds of refused saves; only the first bytes are read while the child works.
    const std::string oldHead = oldBytes.substr(0, 64);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until && Head(path, oldHead.size()) == oldHead) ::usleep(1000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string after = Bytes(path);
    EXPECT_EQ(after.size(), oldBytes.size());
    EXPECT_TRUE(after == oldBytes);
}

// A process id that no process has any more.
pid_t EndedProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(WriteFileAtomically, RemovesWhatAKilledSaveOrExportOfTheSameFileLeft) {
    TempFolder folder;
    const pid_t ended = EndedProcess();
    const std::string ours = TemporaryFileName("doc.qlc", ended, 0);
    EXPECT_EQ(ours, ".doc.qlc.numlet-save-" + std::to_string(ended) + "-0.tmp");
    const std::vector<std::string> stale = {
        ours,
        "doc.qlc.~" + std::to_string(ended) + "-3",  // the older form
        "doc.qlc.Ab12Cd.part",                       // an older export's
    };
    const std::vector<std::string> kept = {
        TemporaryFileName("doc.qlc", ::getppid(), 0),  // a save still running
        TemporaryFileName("other.qlc", ended, 0),      // another file's
        "doc.qlc.~notes",
        "doc.qlc.~" + std::to_string(ended) + "-x",
        "my.doc.qlc.~1-2",
        "doc.qlc.Ab12C.part",
        "doc.qlc.Ab-2Cd.part",
        "other.qlc.Ab12Cd.part",
        "doc.qlc.Ab12Cd.partial",
    };
    for (const auto& name : stale) folder.Write(name, std::string(1000, 'x'));
    for (const auto& name : kept) folder.Write(name, "x");
    WriteDocumentFile(folder.Path("doc.qlc"), {"1"});
    std::vector<std::string> expected = kept;
    expected.push_back("doc.qlc");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(folder.Path("")), expected);
}

TEST(WriteFileAtomically, KilledWhileWritingLeavesTheOldFileAndTheNextSaveCleansUp) {
    TempFolder folder;
    const std::string path = folder.Path("doc.qlc");
    WriteDocumentFile(path, {"old"});
    pid_t child = ::fork();
    if (child == 0) {
        for (;;) WriteFileAtomically(path, std::string(64 << 20, 'x'));
    }
    // Killed as soon as one of its temporary files exists.
    for (int i = 0; i < 2000 && Entries(folder.Path("")).size() < 2; ++i) ::usleep(1000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    WriteDocumentFile(path, {"new"});
    EXPECT_EQ(ReadDocumentFile(path), std::vector<std::string>{"new"});
    EXPECT_EQ(Entries(folder.Path("")), std::vector<std::string>{"doc.qlc"});
}

TEST(ReadFileBytes, RefusesWhatIsNoRegularFileWithoutWaiting) {
    TempFolder folder;
    const std::string fifo = folder.Path("pipe.qlc");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        ReadDocumentFile(fifo);
        FAIL();
    } catch (const EDocumentFileError& e) {
        EXPECT_EQ(e.Message(), "“" + fifo + "”不是普通文件，无法打开。");
    }
    for (const std::string& path : {folder.Path(""), std::string("/dev/zero")}) {
        std::string bytes, error;
        EXPECT_EQ(ReadFileBytes(path, bytes, error), TReadOutcome::Failed) << path;
        EXPECT_EQ(error, "“" + path + "”不是普通文件，无法打开。");
    }
    auto read = ReadNumletSettings(fifo);
    EXPECT_TRUE(read.FileExists);
    EXPECT_EQ(read.Error, "“" + fifo + "”不是普通文件，无法打开。");
}

}  // namespace
