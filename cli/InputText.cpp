// Reading numlet-cli's documents, operands and expressions from files and standard input.
#include "cli/InputText.h"

#include <cerrno>
#include <cstdio>

#include "cli/Commands.h"
#include "common/SystemErrorText.h"

namespace {

// All of a stream; false (errno kept) when reading failed.
bool ReadAll(std::FILE* file, std::string& bytes) {
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    return std::ferror(file) == 0;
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
    "(once per invocation); the line ends (LF or CR LF) at its end are dropped, nothing else.\n";

std::optional<std::string> ReadInput(const std::string& path) {
    std::string bytes;
    if (path == "-") {
        if (!ReadAll(stdin, bytes)) {
            std::fprintf(stderr, "numlet-cli: %s\n", FileErrorText("无法读取", "标准输入", errno).c_str());
            return std::nullopt;
        }
        return bytes;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::fprintf(stderr, "numlet-cli: %s\n", FileErrorText("无法打开文件", path, errno).c_str());
        return std::nullopt;
    }
    const bool read = ReadAll(file, bytes);
    const int error = errno;
    std::fclose(file);
    if (!read) {
        std::fprintf(stderr, "numlet-cli: %s\n", FileErrorText("无法读取文件", path, error).c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> OperandReader::Read(std::string_view argument) {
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
