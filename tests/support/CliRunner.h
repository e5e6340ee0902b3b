// Runs the real numlet-cli as a user does and captures its output, messages and exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

struct CliRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

inline std::string ShellQuote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `input`, when given, becomes standard input. Each run gets its own folder, so tests may run in parallel.
inline CliRun RunCli(const std::vector<std::string>& args, const std::string* input = nullptr) {
    TempFolder folder;
    std::string command = ShellQuote(std::string(NUMLET_BIN_DIR) + "/numlet-cli");
    for (const auto& a : args) command.append(" ").append(ShellQuote(a));
    if (input) {
        folder.Write("in", *input);
        command.append(" < ").append(ShellQuote(folder.Path("in")));
    }
    command.append(" 2> ").append(ShellQuote(folder.Path("err")));
    CliRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = folder.Read("err");
    return run;
}
