// numlet-cli: the window-free core on the command line.

#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "base/Exception.h"
#include "cli/Commands.h"
#include "cli/InputText.h"
#include "common/FreedMemory.h"
#include "engine/KelParser10.h"

namespace {

// One entry of the subcommand table; run receives only the arguments after the subcommand name,
// and its return value becomes the process exit code.
struct Subcommand {
    const char* name;
    int (*run)(int, char**);
    const char* summary;
};

// Order matters twice: main tries the names in this order with exact, case-sensitive comparison,
// and PrintUsage lists them in the same order.
const Subcommand kSubcommands[] = {
    {"engine", RunEngine, "compile an expression with the engine and read its value"},
    {"eval", RunEval, "evaluate one expression as the document calculator does"},
    {"calc", RunCalc, "calculate a document (.qlc or text file, - for standard input)"},
    {"simple", RunSimple, "the simple edition's one-line calculation"},
    {"decode", RunDecode, "print the lines of a .qlc document"},
    {"encode", RunEncode, "write a .qlc document from text"},
    {"longint", RunLongInt, "long-integer add, sub, mul, div"},
    {"base", RunBase, "convert a number between bases 2, 8, 10 and 16"},
    {"measure", RunMeasure, "measurement conversion"},
    {"loan", RunLoan, "monthly repayment schedules of a loan"},
    {"perm", RunPerm, "permutations P(N, M)"},
    {"comb", RunComb, "combinations C(N, M)"},
};

// Lists the names of one of the engine's tables on one wrapped line.
template <class Table>
void PrintNames(std::FILE* out, const char* title, const Table& table) {
    std::fprintf(out, "  %s:", title);
    // The column is a running count of characters on the current line, and each name adds its own
    // length plus the space before it.
    int column = 4 + static_cast<int>(std::strlen(title));
    for (const auto& entry : table.Names()) {
        const int width = static_cast<int>(entry.first.size()) + 1;
        // A name that would take the line past 100 columns starts a new line indented by three
        // spaces, so the title can end up alone on its line when the first name is wide.
        if (column + width > 100) {
            std::fprintf(out, "\n   ");
            column = 3;
        }
        std::fprintf(out, " %s", entry.first.c_str());
        column += width;
    }
    std::fprintf(out, "\n");
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: numlet-cli SUBCOMMAND [ARGS...]\n       numlet-cli SUBCOMMAND --help\n\nsubcommands:\n");
    for (const auto& s : kSubcommands) std::fprintf(out, "  %-9s %s\n", s.name, s.summary);
    // A parser is built here only to read its name tables, so the usage text always lists whatever
    // names the engine holds.
    const TKelParser parser;
    std::fprintf(out,
                 "\nexpressions: numbers (1.5E3, PI), + - * / ^ DIV MOD, brackets, and these names "
                 "(letter case ignored; angles in radians):\n");
    PrintNames(out, "variables (all 0)", parser.Variables());
    PrintNames(out, "functions of one argument", parser.Functions1());
    PrintNames(out, "functions of two arguments, NAME(a,b)", parser.Functions2());
    std::fprintf(out, "\n%s", kOperandSourcesHelp);
    std::fprintf(out,
                 "\nexit codes: 0 success, 1 invalid expression, 2 file or format error, input over 64 MiB, out "
                 "of memory or a failed calculation process (engine: compilation error), 3 floating-point fault or "
                 "calculation fault (a value that is none, reason on standard error), 64 usage error\n");
}

// Runs a subcommand. Running out of memory (a calculation too large for this machine) or a calculation process
// that could not start or ended early ends it with a message and the exit code of a failed input, never with an
// abort.
int RunGuarded(const Subcommand& s, int argc, char** argv) {
    // The catches are tried in order. EChildProcessError prints its own text, while both
    // out-of-memory kinds fall through to the shared message below.
    try {
        return s.run(argc, argv);
    } catch (const EChildProcessError& e) {
        // stdout is flushed before stderr is written, so any output the subcommand already printed
        // comes before the error line when both streams go to one terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "numlet-cli %s: %s\n", s.name, e.what());
        return kExitFileError;
    } catch (const EOutOfMemory&) {
    } catch (const std::bad_alloc&) {
    }
    std::fflush(stdout);
    std::fprintf(stderr, "numlet-cli %s: 内存不足，无法完成。\n", s.name);
    return kExitFileError;
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    // With no subcommand, usage goes to standard error and the exit code is kExitUsage.
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    std::string_view name = argv[1];
    // A help request is not an error: usage goes to standard output with kExitOk.
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return kExitOk;
    }
    // The subcommand name and the program name are dropped. For example, "numlet-cli base 255 16"
    // calls RunBase with argc 2 and argv {"255", "16"}.
    for (const auto& s : kSubcommands)
        if (name == s.name) return RunGuarded(s, argc - 2, argv + 2);
    std::fprintf(stderr, "numlet-cli: unknown subcommand '%s'\n", argv[1]);
    PrintUsage(stderr);
    return kExitUsage;
}
