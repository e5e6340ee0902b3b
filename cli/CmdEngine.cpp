// numlet-cli engine: compile one expression with a fresh parser component and read its value.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/InputText.h"
#include "engine/KelFunctions.h"
#include "engine/KelParser10.h"

namespace {

struct EngineOptions {
    bool ops = false;
    std::vector<std::pair<std::string, Extended>> assignments;
    unsigned long long repeat = 1;
    std::string expression;
    bool expressionAsWritten = false;  // given after "--": never @FILE or standard input
};

// Prints the names twelve to a line, the first on each line after two spaces and the rest after
// one. For example, 25 names give lines of 12, 12 and 1, and the last partial line still gets its
// newline. An empty span prints nothing.
void PrintNames(std::span<const TKelFunctionEntry> functions) {
    int column = 0;
    for (const TKelFunctionEntry& f : functions) {
        std::printf(column == 0 ? "  %s" : " %s", f.name);
        if (++column == 12) {
            std::printf("\n");
            column = 0;
        }
    }
    if (column != 0) std::printf("\n");
}

// The function lists come from KelFunctions1() and KelFunctions2() at run time, so the help
// follows the parser's own tables. kOperandSourcesHelp fills the %s after the first paragraph.
void PrintHelp() {
    std::printf(
        "usage: numlet-cli engine [--ops] [--set NAME=VALUE]... [--repeat N] [--] EXPR|@FILE|-\n"
        "\n"
        "Creates a fresh parser component, sets the variables given, sets its expression to EXPR exactly\n"
        "as given (no clean-up) and reads its value N times.\n"
        "%s"
        "\n"
        "  --ops             first print the compiled operation list in evaluation order, one line per\n"
        "                    operation: the kind number and the kind's name (function1/function2 NAME\n"
        "                    for calls)\n"
        "  --set NAME=VALUE  set a variable before compiling; VALUE is a C floating-point number\n"
        "  --repeat N        read the value N times (default 1); each read evaluates the list again\n"
        "  --                end of options and sources: the next argument is EXPR as written (for an\n"
        "                    EXPR that begins with \"--\", or the text \"-\" or \"@...\")\n"
        "\n"
        "Each read prints the value with 21 significant digits and \"false\", the component's CalcError. A\n"
        "read that stops at a domain error (CalcError true: a divisor of zero, an argument outside a\n"
        "function's domain) prints no value: standard error gives the reason (\"numlet-cli: 计算出错: 除数为零\")\n"
        "and the exit code is 3.\n"
        "\n"
        "Variables (0 unless set): A B C D E T X Y\n"
        "Operators: + - * / ^ DIV MOD and brackets; letter case is ignored; angles are in radians.\n"
        "Functions of one argument:\n",
        kOperandSourcesHelp);
    PrintNames(KelFunctions1());
    std::printf("Functions of two arguments:\n");
    PrintNames(KelFunctions2());
    std::printf(
        "  ARG(x, y) is the angle of the point (x, y): atan(y/x), plus pi when x < 0;\n"
        "  pi/2 when x = 0 and y > 0, else -pi/2 when x = 0.\n"
        "  PH(x) reduces the angle x to the range from -pi to pi.\n"
        "  RANDOM(x) and RND(x) draw from one generator that starts afresh with every process.\n"
        "\n"
        "Errors are printed as CLASSNAME: MESSAGE (a carriage return in the message as \\r).\n"
        "Exit codes: 0 success, 2 compilation error or unreadable FILE, 3 floating-point fault while reading\n"
        "the value (EZeroDivide, EInvalidOp, EOverflow) or domain error, 64 usage error.\n");
}

// Writes the message and the help hint to standard error and gives kExitUsage (64), so a caller
// can return the result directly.
int UsageError(const std::string& what) {
    std::fprintf(stderr, "numlet-cli engine: %s\nTry 'numlet-cli engine --help'.\n", what.c_str());
    return kExitUsage;
}

// The exception's class and message, each carriage return written as the two characters \r.
void PrintException(const Exception& e) {
    std::string message;
    for (char c : e.Message()) {
        if (c == '\r')
            message += "\\r";
        else
            message += c;
    }
    std::printf("%s: %s\n", e.ClassName(), message.c_str());
}

// NAME=VALUE with a number that strtold reads completely and within range; the name is checked
// against the component's variable table later.
bool ParseAssignment(std::string_view text, EngineOptions& options, std::string& error) {
    // The first '=' splits the text. "X=1=2" gives the name X and the value "1=2", which strtold
    // stops reading at '=' and so refuses.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "--set needs NAME=VALUE, got '" + std::string(text) + "'";
        return false;
    }
    const std::string name(text.substr(0, equals));
    const std::string value(text.substr(equals + 1));
    char* end = nullptr;
    // strtold sets errno only on a range error and never clears it, so it is zeroed first or an
    // older ERANGE would be read as this number's.
    errno = 0;
    const Extended number = strtold(value.c_str(), &end);
    // strtold on "" leaves end at the start, which for an empty value is also its end, so the end
    // check alone would accept it. The explicit empty test refuses it.
    if (value.empty() || end != value.c_str() + value.size()) {
        error = "'" + value + "' is not a number";
        return false;
    }
    // Only overflow is refused: "1e99999" sets ERANGE and gives infinity. Underflow such as
    // "1e-99999" also sets ERANGE but gives a tiny or zero value, which is accepted. A written
    // "inf" sets no ERANGE and is accepted.
    if (errno == ERANGE && std::isinf(number)) {
        error = "'" + value + "' is too large";
        return false;
    }
    options.assignments.emplace_back(name, number);
    return true;
}

// from_chars into an unsigned long long takes decimal digits only, with no sign or blanks, and
// reports result_out_of_range beyond its limit. "0" is accepted, and the loop in RunEngine then
// reads no value at all.
bool ParseRepeat(std::string_view text, EngineOptions& options, std::string& error) {
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, options.repeat);
    if (text.empty() || ec != std::errc() || stop != end) {
        error = "--repeat needs a whole number of reads, got '" + std::string(text) + "'";
        return false;
    }
    return true;
}

// Fills options from the arguments; on failure sets error. Sets help when --help was asked for.
bool ParseArguments(int argc, char** argv, EngineOptions& options, bool& help, std::string& error) {
    // Arguments are handled left to right, so an error before "--help" ends parsing with that
    // error, while "--help" stops parsing before anything after it is checked.
    bool haveExpression = false;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only "--" and a lower-case letter starts an option: "-5+1" and "--5" are expressions.
        const bool isOption =
            !optionsEnded && arg.size() > 2 && arg.starts_with("--") && arg[2] >= 'a' && arg[2] <= 'z';
        // "--" is only two characters, so it never counts as an option. The first one ends the
        // options, and any later "--" is taken as EXPR, so "-- --" gives the expression "--".
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!isOption) {
            if (haveExpression) {
                error = "only one EXPR may be given (quote an expression as one argument)";
                return false;
            }
            options.expression = arg;
            // Whether "--" came first decides how OperandReader treats the text: "-" and "@FILE"
            // are sources before "--" and literal text after it.
            options.expressionAsWritten = optionsEnded;
            haveExpression = true;
        } else if (arg == "--help") {
            help = true;
            return true;
        } else if (arg == "--ops") {
            options.ops = true;
        } else if (arg == "--set" || arg == "--repeat") {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            const std::string_view value = argv[++i];
            if (!(arg == "--set" ? ParseAssignment(value, options, error) : ParseRepeat(value, options, error)))
                return false;
        } else if (arg.starts_with("--set=")) {
            // substr(6) drops "--set=", leaving "X=1" from "--set=X=1". The next branch does the
            // same with 9 for "--repeat=".
            if (!ParseAssignment(arg.substr(6), options, error)) return false;
        } else if (arg.starts_with("--repeat=")) {
            if (!ParseRepeat(arg.substr(9), options, error)) return false;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    // Checked after the loop, so a command made only of options fails here with a usage error.
    if (!haveExpression) {
        error = "missing EXPR";
        return false;
    }
    return true;
}

// The table is indexed by the kind number, so its order has to follow the numbering of the kinds.
// Any number past its end prints as "unknown".
const char* KindName(std::uint8_t kind) {
    static const char* const names[] = {
        "pass-through", "number",       "negation",         "sum",           "difference", "product",
        "quotient",     "remainder",    "integer-quotient", "integer-power", "power",      "square",
        "cube",         "fourth-power", "function1",        "function2",
    };
    return kind < std::size(names) ? names[kind] : "unknown";
}

// Walks the compiled list from Head() along next and prints nothing when there is no list. A
// function call's routine is turned back into its name through the parser's own function tables.
void PrintOperations(const TKelParser& parser) {
    const TKelOperationList* list = parser.OperationList();
    if (!list) return;
    for (const TKelOperation* op = list->Head(); op; op = op->next) {
        std::printf("%u %s", static_cast<unsigned>(op->kind), KindName(op->kind));
        if (op->kind == kkFunction1) std::printf(" %s", parser.Functions1().NameOf(op->routine).c_str());
        if (op->kind == kkFunction2) std::printf(" %s", parser.Functions2().NameOf(op->routine).c_str());
        std::printf("\n");
    }
}

}  // namespace

int RunEngine(int argc, char** argv) {
    EngineOptions options;
    bool help = false;
    std::string error;
    if (!ParseArguments(argc, argv, options, help, error)) return UsageError(error);
    if (help) {
        PrintHelp();
        return kExitOk;
    }

    // The operand is read only after the arguments are checked, so a usage error exits 64 without
    // touching a file or standard input.
    OperandReader operands("engine");
    const auto expression = operands.Read(options.expression, options.expressionAsWritten);
    if (!expression) return operands.ExitCode();

    TKelParser parser;
    for (const auto& [name, value] : options.assignments) {
        // The table maps each name to the component's own storage, the same that X() and SetX() use.
        Extended* slot = parser.Variables().Find(name);
        // This usage error comes after the operand has been read, so standard input may already
        // have been consumed.
        if (!slot) return UsageError("unknown variable '" + name + "' (variables: A B C D E T X Y)");
        *slot = value;
    }
    // A compilation failure is printed to standard output in the CLASSNAME: MESSAGE form and exits
    // 2, not 3.
    try {
        parser.SetExpression(*expression);
    } catch (const Exception& e) {
        PrintException(e);
        return kExitFileError;
    }
    if (options.ops) PrintOperations(parser);
    // Each pass calls Value() again. The first fault ends the command, and values printed by
    // earlier passes stay on standard output.
    for (unsigned long long i = 0; i < options.repeat; ++i) {
        try {
            const Extended value = parser.Value();
            // CalcError is checked after Value() returns, so a value from a read that hit a domain
            // error is never printed. The fault report sets the exit code 3.
            if (parser.CalcError()) return ReportCalculationFault(DomainFaultOf(parser));
            std::printf("%.21Lg false\n", value);
        } catch (const Exception& e) {
            PrintException(e);
            return kExitFloatFault;
        }
    }
    return kExitOk;
}
