// numlet-cli on inputs without end or beyond its memory: devices, endless standard input, FIFOs, files over
// the 64 MiB cap and calculations that run out of memory end in a message and exit 2, never in an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/AddressSanitizer.h"
#include "tests/support/CliRunner.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::size_t kCap = std::size_t{64} << 20;
const std::string kStdinTooLarge = "numlet-cli: “标准输入”超过 64 MiB 的上限，已停止读取。\n";

std::string Cli() { return ShellQuote(std::string(NUMLET_BIN_DIR) + "/numlet-cli"); }

// Runs a shell command line (pipes, redirections, ulimit) with its output and messages in the folder.
CliRun RunShell(const TempFolder& folder, const std::string& line) {
    const std::string command =
        "{ " + line + "; } > " + ShellQuote(folder.Path("out")) + " 2> " + ShellQuote(folder.Path("err"));
    // The shell is what the test drives; its environment is the test program's own, unchanged meanwhile.
    const int status = std::system(command.c_str());  // NOLINT(concurrency-mt-unsafe)
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read("out"), folder.Read("err")};
}

// A file of the given size that takes no disk space: a hole reads as NUL bytes.
std::string SparseFile(const TempFolder& folder, const std::string& name, std::size_t size) {
    folder.Write(name, "");
    std::filesystem::resize_file(folder.Path(name), size);
    return folder.Path(name);
}

TEST(CliInputLimits, DevicesAreRefusedAsFiles) {
    const std::string refused = "numlet-cli: “/dev/zero”不是普通文件或管道，无法读取。\n";
    const std::vector<std::vector<std::string>> cases = {
        {"eval", "@/dev/zero"},
        {"engine", "@/dev/zero"},
        {"simple", "@/dev/zero"},
        {"calc", "/dev/zero"},
        {"decode", "/dev/zero"},
        {"encode", "/dev/zero"},
        {"longint", "add", "@/dev/zero", "1"},
    };
    for (const auto& args : cases) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_EQ(run.err, refused) << args[0];
    }
}

TEST(CliInputLimits, EndlessStandardInputStopsAtTheCap) {
    TempFolder folder;
    for (const char* args : {"eval -", "engine -", "calc -", "decode -", "encode -", "longint add - 1"}) {
        const CliRun run = RunShell(folder, Cli() + " " + args + " < /dev/zero");
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_EQ(run.err, kStdinTooLarge) << args;
    }
    // A pipe whose writer never stops: the reader leaves, and the writer ends on the broken pipe.
    const CliRun piped = RunShell(folder, "yes 1+ | " + Cli() + " eval -");
    EXPECT_EQ(piped.exitCode, 2);
    EXPECT_EQ(piped.err, kStdinTooLarge);
}

TEST(CliInputLimits, FilesUpToTheCapAreReadAndLargerOnesRefused) {
    TempFolder folder;
    // NUL bytes are blanks to the document rules: a document of nothing but them calculates to 0.
    const std::string atCap = SparseFile(folder, "at-cap.txt", kCap);
    CliRun run = RunCli({"calc", atCap});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "0.00\n");
    const std::string overCap = SparseFile(folder, "over-cap.txt", kCap + 1);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"calc", overCap}, {"eval", "@" + overCap}, {"decode", overCap}}) {
        run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_EQ(run.err, "numlet-cli: “" + overCap + "”超过 64 MiB 的上限，已停止读取。\n") << args[0];
    }
}

TEST(CliInputLimits, FifosAreReadAsCappedStreams) {
    TempFolder folder;
    const std::string fifo = folder.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CliRun run = RunShell(folder, "printf '1+2' > " + ShellQuote(fifo) + " & " + Cli() + " eval @" + ShellQuote(fifo));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "3.00\n");
    run = RunShell(folder, "yes 1 > " + ShellQuote(fifo) + " & " + Cli() + " eval @" + ShellQuote(fifo));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "numlet-cli: “" + fifo + "”超过 64 MiB 的上限，已停止读取。\n");
}

// Eight million one-line terms need far more memory than the 200 MB the shell allows here.
TEST(CliInputLimits, RunningOutOfMemoryIsReported) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit allows";
    TempFolder folder;
    std::string document;
    for (int k = 0; k < 8'000'000; ++k) document += "1\n";
    folder.Write("lines.txt", document);
    for (const char* sub : {"calc", "encode"}) {
        const CliRun run =
            RunShell(folder, std::string("ulimit -v 200000; ") + Cli() + " " + sub + " " + folder.Path("lines.txt"));
        EXPECT_EQ(run.exitCode, 2) << sub;
        EXPECT_EQ(run.err, std::string("numlet-cli ") + sub + ": 内存不足，无法完成。\n") << sub;
    }
}

// The big-number library ends the process that runs out of memory; the product of two five-million-digit
// numbers is worked out where that loses nothing, and the shell sees the message, not an abort.
TEST(CliInputLimits, LongIntegersOutOfMemoryIsReported) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit allows";
    TempFolder folder;
    folder.Write("a.txt", std::string(5'000'000, '9'));
    const std::string a = "@" + folder.Path("a.txt");
    const CliRun run = RunShell(folder, "ulimit -v 60000; " + Cli() + " longint mul " + a + " " + a);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "numlet-cli longint: 内存不足，无法完成。\n");
    EXPECT_EQ(run.out, "");
    const CliRun enough = RunShell(folder, Cli() + " longint mul " + a + " 2");
    EXPECT_EQ(enough.exitCode, 0);
    EXPECT_EQ(enough.out, "1" + std::string(4'999'999, '9') + "8\n");
}

}  // namespace
