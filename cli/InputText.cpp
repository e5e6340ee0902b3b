// Reading numlet-cli's documents, operands and expressions from files and standard input.
#include "cli/InputText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/Commands.h"
#include "common/SystemErrorText.h"

namespace {

enum class ReadResult { Ok, Failed, TooLarge };

// The whole stream in chunks, stopping as soon as it holds more than the cap: an endless stream
// (standard input from /dev/zero, a FIFO whose writer never stops) ends in a message, not in a lack
// of memory. Failed keeps errno.
ReadResult ReadCapped(int fd, std::string& bytes) {
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(have + kChunk);
        const ssize_t n = ::read(fd, bytes.data() + have, kChunk);
        if (n < 0 && errno == EINTR) {
            bytes.resize(have);
            continue;
        }
        bytes.resize(have + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n < 0) return ReadResult::Failed;
        if (n == 0) return ReadResult::Ok;
        if (bytes.size() > kInputCapBytes) return ReadResult::TooLarge;
    }
}

void ReportTooLarge(const std::string& name) {
    std::fprintf(stderr, "numlet-cli: “%s”超过 %zu MiB 的上限，已停止读取。\n", name.c_str(), kInputCapBytes >> 20);
}

std::optional<std::string> ReadStream(int fd, const std::string& name, const char* failure) {
    std::string bytes;
    switch (ReadCapped(fd, bytes)) {
        case ReadResult::Ok: return bytes;
        case ReadResult::Failed:
            std::fprintf(stderr, "numlet-cli: %s\n", FileErrorText(failure, name, errno).c_str());
            return std::nullopt;
        case ReadResult::TooLarge: ReportTooLarge(name); return std::nullopt;
    }
    return std::nullopt;
}

// Line ends after the last character of the text: a file written by an editor or by echo ends with one.
void DropFinalLineEnds(std::string& text) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r') text.pop_back();
    }
}

}  // namespace

const char kOperandSourcesHelp[] =
    "An operand or expression written as @FILE is read from FILE, and - reads it from standard input\n"
    "(once per invocation); the line ends (LF or CR LF) at its end are dropped, nothing else. FILE is a\n"
    "regular file or a pipe; at most 64 MiB are read (more exits 2). After -- every argument stands for\n"
    "itself: -- - is the text \"-\".\n";

std::optional<std::string> ReadInput(const std::string& path) {
    if (path == "-") return ReadStream(STDIN_FILENO, "标准输入", "无法读取");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "numlet-cli: %s\n", FileErrorText("无法打开文件", path, errno).c_str());
        return std::nullopt;
    }
    // A device such as /dev/zero is no document; a FIFO is read as a stream, within the cap.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        if (folder)
            std::fprintf(stderr, "numlet-cli: %s\n", FileErrorText("无法读取文件", path, EISDIR).c_str());
        else
            std::fprintf(stderr, "numlet-cli: “%s”不是普通文件或管道，无法读取。\n", path.c_str());
        return std::nullopt;
    }
    // A regular file known to be too large is refused before it is read; one that grows is stopped in the reading.
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > kInputCapBytes) {
        ::close(fd);
        ReportTooLarge(path);
        return std::nullopt;
    }
    auto bytes = ReadStream(fd, path, "无法读取文件");
    ::close(fd);
    return bytes;
}

std::optional<std::string> OperandReader::Read(std::string_view argument, bool asWritten) {
    if (asWritten) return std::string(argument);
    if (argument == "-") {
        if (FStdinTaken) {
            std::fprintf(stderr,
                         "numlet-cli %s: standard input (-) can be read only once\nTry 'numlet-cli %s --help'.\n",
                         FSubcommand, FSubcommand);
            FExitCode = kExitUsage;
            return std::nullopt;
        }
        FStdinTaken = true;
    } else if (!argument.starts_with('@')) {
        return std::string(argument);
    }
    auto text = ReadInput(argument == "-" ? std::string("-") : std::string(argument.substr(1)));
    if (!text) {
        FExitCode = kExitFileError;
        return std::nullopt;
    }
    DropFinalLineEnds(*text);
    return text;
}
