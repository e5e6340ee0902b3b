// Texts that numlet-cli reads from files or standard input: whole documents, and operands or
// expressions too long for one argument ("@FILE", "-").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The most a file or standard input may hold: far beyond any document or operand typed by hand, and
// small enough that reading it cannot exhaust the memory.
inline constexpr std::size_t kInputCapBytes = std::size_t{64} << 20;

// A whole regular file or FIFO, or standard input for "-", of at most kInputCapBytes; nullopt with a
// message on standard error when it cannot be read, is of another kind (a device, a folder) or is larger.
std::optional<std::string> ReadInput(const std::string& path);

// The texts of a subcommand's operands. "@FILE" stands for the contents of FILE and "-" for standard
// input, each with the line ends at its end removed (LF or CR LF, as many as there are; nothing else);
// any other argument stands for itself, and so does every argument after "--" (asWritten). Standard input
// can be read only once per invocation.
class OperandReader {
public:
    explicit OperandReader(const char* subcommand) : FSubcommand(subcommand) {}

    // nullopt after a message on standard error; ExitCode() then tells the kind of failure.
    std::optional<std::string> Read(std::string_view argument, bool asWritten = false);
    int ExitCode() const { return FExitCode; }

private:
    const char* FSubcommand;
    bool FStdinTaken = false;
    int FExitCode = 0;
};

// The help lines that describe "@FILE" and "-" for operands.
extern const char kOperandSourcesHelp[];
