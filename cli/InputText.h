// Texts that numlet-cli reads from files or standard input: whole documents, and operands or
// expressions too long for one argument ("@FILE", "-").
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A whole file, or standard input for "-"; nullopt with a message on standard error when it cannot be read.
std::optional<std::string> ReadInput(const std::string& path);

// The texts of a subcommand's operands. "@FILE" stands for the contents of FILE and "-" for standard
// input, each with the line ends at its end removed (LF or CR LF, as many as there are; nothing else);
// any other argument stands for itself. Standard input can be read only once per invocation.
class OperandReader {
public:
    explicit OperandReader(const char* subcommand) : FSubcommand(subcommand) {}

    // nullopt after a message on standard error; ExitCode() then tells the kind of failure.
    std::optional<std::string> Read(std::string_view argument);
    int ExitCode() const { return FExitCode; }

private:
    const char* FSubcommand;
    bool FStdinTaken = false;
    int FExitCode = 0;
};

// The help lines that describe "@FILE" and "-" for operands.
extern const char kOperandSourcesHelp[];
