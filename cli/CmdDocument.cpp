// numlet-cli eval, calc, simple, decode and encode: the document core on the command line.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/InputText.h"
#include "common/CalculationFault.h"
#include "common/ErrorLocation.h"
#include "common/ParserAccess.h"
#include "common/ResultFormat.h"
#include "common/RunningTotals.h"
#include "common/SimpleCalculation.h"
#include "common/SystemErrorText.h"
#include "common/TextRules.h"
#include "engine/KelParser10.h"
#include "full/core/DocumentFile.h"
#include "full/core/EditorLines.h"

namespace {

constexpr const char* kInvalidMessage = "表达式无效,无法计算结果!";

// Arguments of one subcommand: "--name" flags, "--name VALUE" or "--name=VALUE" options, and positionals.
// A lone "-" and texts such as "-5+3" are positionals; "--" ends the options, and an expression after it
// stands for itself ("-" is then the text "-", not standard input).
struct ParsedArgs {
    std::map<std::string, std::string> options;
    std::vector<std::string> positionals;
    std::size_t asWrittenFrom = SIZE_MAX;  // the positionals from here on came after "--"
    bool help = false;
    std::string error;
};

ParsedArgs ParseArgs(int argc, char** argv, const std::vector<std::string>& valueOptions,
                     const std::vector<std::string>& flags) {
    ParsedArgs parsed;
    bool optionsEnded = false;
    auto contains = [](const std::vector<std::string>& list, const std::string& name) {
        for (const auto& item : list)
            if (item == name) return true;
        return false;
    };
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        if (optionsEnded || arg == "-" || (arg.rfind("--", 0) != 0 && arg != "-h" && arg != "-o")) {
            parsed.positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            parsed.asWrittenFrom = parsed.positionals.size();
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        if (std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        if (contains(flags, name) && !inlineValue) {
            parsed.options[name].assign(1, '1');
        } else if (contains(valueOptions, name)) {
            if (!inlineValue) {
                if (i + 1 >= argc) {
                    parsed.error = "option " + name + " needs a value";
                    return parsed;
                }
                value = argv[++i];
            }
            parsed.options[name] = value;
        } else {
            parsed.error = "unknown option '" + arg + "'";
            return parsed;
        }
    }
    return parsed;
}

int UsageError(const char* subcommand, const std::string& message, const char* usage) {
    std::fprintf(stderr, "numlet-cli %s: %s\n%s", subcommand, message.c_str(), usage);
    return kExitUsage;
}

// The decimals option: a whole number (more than 8 shows 8); 2 without the option.
std::optional<std::string> DecimalsOption(const ParsedArgs& args) {
    auto it = args.options.find("--decimals");
    if (it == args.options.end()) return std::string("2");
    if (it->second.empty() || it->second.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return it->second;
}

std::string KeyOption(const ParsedArgs& args) {
    auto it = args.options.find("--key");
    return it == args.options.end() ? std::string(kDefaultDocumentKey) : it->second;
}

// Lines of a text: ends at CR, LF or CRLF; a last line without a break counts.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool HasQlcExtension(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".qlc";
}

// The name the messages give a file: its path, or "标准输入" for "-".
std::string InputName(const std::string& path) { return path == "-" ? "标准输入" : path; }

TOddLineHandler OddLineReporter(const std::string& path) {
    return [name = InputName(path)](std::size_t line) {
        std::fprintf(stderr, "numlet-cli: 文件“%s”第%zu行：密文错误！\n", name.c_str(), line);
    };
}

// The invalid-expression message, and the reason on a line of its own when there is more to say than that.
int ReportInvalid(const std::string& reason = {}) {
    std::fprintf(stderr, "%s\n", kInvalidMessage);
    if (!reason.empty()) std::fprintf(stderr, "numlet-cli: %s\n", reason.c_str());
    return kExitInvalid;
}

// The document calculation's last steps, shared by eval and calc: the value, or for an invalid expression or a
// value that is none (a division by zero, a domain error, a result no double holds) nothing on standard output
// and the reason on standard error. A text refused for one of the engine's limits names the limit: where, when
// lines tell it (calc), else only which.
int PrintCalculation(const std::string& text, const std::string& decimals,
                     const std::vector<std::string>* lines = nullptr) {
    TKelParser parser;
    if (const std::optional<TInvalidReason> why = WhyInvalid(parser, text)) {
        if (*why == TInvalidReason::Syntax) return ReportInvalid();
        return ReportInvalid(lines ? LocateErrorOfInvalid(*lines, parser).Text() : InvalidReasonText(*why));
    }
    const TCalculationOutcome outcome = EvaluateWithFault(parser, text);
    if (outcome.Fault != TCalculationFault::None) return ReportCalculationFault(outcome.Fault);
    std::printf("%s\n", FormatResult(outcome.Value, decimals).c_str());
    return kExitOk;
}

const char* kEvalUsage =
    "usage: numlet-cli eval [--decimals N] EXPR|@FILE|-\n"
    "Evaluates EXPR as the document calculator does and prints the result with N decimals (default 2,\n"
    "at most 8).\n"
    "Exit codes: 0 a value; 1 an invalid expression; 2 an unreadable FILE or input over 64 MiB; 3 a\n"
    "calculation fault, whose reason standard error gives: \"numlet-cli: 计算出错: 除数为零\" (division by\n"
    "zero), \"定义域错误\" (an argument outside a function's domain), \"溢出\" (beyond the range of a double)\n"
    "or \"无效运算\" (invalid operation); 64 a usage error. Only a value is printed on standard output.\n";

const char* kCalcUsage =
    "usage: numlet-cli calc [--decimals N] [--key KEY] [--totals] FILE\n"
    "Calculates a document: FILE is a .qlc document (unscrambled with KEY, default t5vq8wn2) or any other\n"
    "file read as UTF-8 text; - reads text from standard input. Comments after ', lines joined, PI, LE and\n"
    "percent replaced. Lines are the editor's: a line also ends at a U+2029 (or U+FDD0, U+FDD1) inside a\n"
    "file's line, while U+2028 and U+00A0 are characters of their line. Prints the result with N decimals\n"
    "(default 2). An invalid document exits 1 and a calculation fault 3, as eval does: nothing on standard\n"
    "output, the reason on standard error.\n"
    "--totals prints instead, for every line, the running total the editor shows beside it: the result for\n"
    "the lines from the first through that line, or an empty line where that beginning is no expression\n"
    "(a blank or comment-only line, an open bracket, a trailing operator). A beginning whose total is a\n"
    "fault also gets an empty line, its reason goes to standard error (\"numlet-cli: 第2行: 计算出错: 除数为零\")\n"
    "and the exit code is 3. A document of more terms than one expression holds (2,049) says so on standard\n"
    "error at the line where that happens, and exits 1 unless a fault came first.\n";

const char* kSimpleUsage =
    "usage: numlet-cli simple [--decimals N] [--keep-space] [--filtrate-comma] EXPR|@FILE|-\n"
    "The simple edition's calculation: prints the result (reduced to 15 significant digits, N decimals,\n"
    "default 2) and on the next line the history line. An empty expression prints nothing; an invalid one\n"
    "exits 1 and a calculation fault 3, with the reason on standard error and nothing on standard output, as\n"
    "eval does; an unreadable FILE exits 2.\n";

const char* kDecodeUsage =
    "usage: numlet-cli decode [--key KEY] FILE\n"
    "Prints the lines of a .qlc document (- for standard input) as UTF-8 text. A line of odd length is\n"
    "reported on standard error and printed empty.\n";

const char* kEncodeUsage =
    "usage: numlet-cli encode [--key KEY] [-o OUT] FILE|-\n"
    "Writes the lines of a UTF-8 text file (- for standard input) as a .qlc document to OUT, or to\n"
    "standard output without -o.\n";

}  // namespace

int ReportCalculationFault(TCalculationFault fault, const std::string& where) {
    // What went to standard output before stays ahead of the message.
    std::fflush(stdout);
    std::fprintf(stderr, "numlet-cli: %s计算出错: %s\n", where.c_str(), CalculationFaultText(fault).c_str());
    return kExitFloatFault;
}

int RunEval(int argc, char** argv) {
    ParsedArgs args = ParseArgs(argc, argv, {"--decimals"}, {});
    if (args.help) return std::printf("%s%s", kEvalUsage, kOperandSourcesHelp), kExitOk;
    if (!args.error.empty()) return UsageError("eval", args.error, kEvalUsage);
    if (args.positionals.size() != 1) return UsageError("eval", "expected one expression", kEvalUsage);
    auto decimals = DecimalsOption(args);
    if (!decimals) return UsageError("eval", "--decimals needs a whole number", kEvalUsage);
    OperandReader operands("eval");
    const auto expression = operands.Read(args.positionals[0], args.asWrittenFrom == 0);
    if (!expression) return operands.ExitCode();
    return PrintCalculation(*expression, *decimals);
}

// The lines of the document named in args as the editor holds them, or nothing after a file or format error
// (reported here). The file's bytes are gone before the calculation, which needs the memory more.
std::optional<std::vector<std::string>> ReadDocumentLines(const ParsedArgs& args) {
    const std::string& path = args.positionals[0];
    auto bytes = ReadInput(path);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    if (path != "-" && HasQlcExtension(path)) {
        try {
            lines = DecodeDocument(*bytes, KeyOption(args), OddLineReporter(path), InputName(path));
        } catch (const Exception& e) {
            std::fprintf(stderr, "numlet-cli: %s\n", e.Message().c_str());
            return std::nullopt;
        }
    } else {
        lines = SplitLines(*bytes);
    }
    return CalculationLinesOf(lines);
}

// Each line's running total, as the editor's margin shows it: the total with the decimals, or an empty line. A total
// that is a fault leaves its line empty too, and its reason goes to standard error.
int PrintRunningTotals(const std::vector<std::string>& lines, const std::string& decimals) {
    TKelParser parser;
    std::vector<TCalculationFault> faults;
    std::size_t limitLine = kNoLine;
    const std::vector<std::optional<double>> totals =
        RunningTotals(lines, parser, 0, std::numeric_limits<std::size_t>::max(), nullptr, &faults, &limitLine);
    int exitCode = kExitOk;
    for (std::size_t k = 0; k < totals.size(); ++k) {
        if (k == limitLine) {
            // From here on the document is more than one expression holds: said once, where it happens.
            std::printf("\n");
            std::fflush(stdout);
            std::fprintf(stderr, "numlet-cli: 第%zu行: %s\n", k + 1,
                         InvalidReasonText(TInvalidReason::TooManyTerms).c_str());
            if (exitCode == kExitOk) exitCode = kExitInvalid;
        } else if (faults[k] != TCalculationFault::None) {
            std::printf("\n");
            exitCode = ReportCalculationFault(faults[k], "第" + std::to_string(k + 1) + "行: ");
        } else {
            std::printf("%s\n", totals[k] ? FormatResult(*totals[k], decimals).c_str() : "");
        }
    }
    return exitCode;
}

int RunCalc(int argc, char** argv) {
    ParsedArgs args = ParseArgs(argc, argv, {"--decimals", "--key"}, {"--totals"});
    if (args.help) return std::printf("%s", kCalcUsage), kExitOk;
    if (!args.error.empty()) return UsageError("calc", args.error, kCalcUsage);
    if (args.positionals.size() != 1) return UsageError("calc", "expected one file", kCalcUsage);
    auto decimals = DecimalsOption(args);
    if (!decimals) return UsageError("calc", "--decimals needs a whole number", kCalcUsage);
    std::optional<std::vector<std::string>> lines = ReadDocumentLines(args);
    if (!lines) return kExitFileError;
    if (args.options.count("--totals") != 0) return PrintRunningTotals(*lines, *decimals);
    return PrintCalculation(BuildCalculationText(*lines), *decimals, &*lines);
}

int RunSimple(int argc, char** argv) {
    ParsedArgs args = ParseArgs(argc, argv, {"--decimals"}, {"--keep-space", "--filtrate-comma"});
    if (args.help) return std::printf("%s%s", kSimpleUsage, kOperandSourcesHelp), kExitOk;
    if (!args.error.empty()) return UsageError("simple", args.error, kSimpleUsage);
    if (args.positionals.size() != 1) return UsageError("simple", "expected one expression", kSimpleUsage);
    auto decimals = DecimalsOption(args);
    if (!decimals) return UsageError("simple", "--decimals needs a whole number", kSimpleUsage);
    TSimpleOptions options;
    options.KeepSpace = args.options.count("--keep-space") != 0;
    options.FiltrateComma = args.options.count("--filtrate-comma") != 0;
    OperandReader operands("simple");
    const auto expression = operands.Read(args.positionals[0], args.asWrittenFrom == 0);
    if (!expression) return operands.ExitCode();
    TKelParser parser;
    TSimpleOutcome outcome = SimpleCalculate(parser, *expression, options, *decimals);
    switch (outcome.Kind) {
        case TSimpleOutcomeKind::EmptyEcho: return kExitOk;
        case TSimpleOutcomeKind::Invalid: return ReportInvalid();
        case TSimpleOutcomeKind::Ok: break;
    }
    if (outcome.Fault != TCalculationFault::None) return ReportCalculationFault(outcome.Fault);
    std::printf("%s\n%s\n", outcome.ResultText.c_str(), outcome.HistoryLine.c_str());
    return kExitOk;
}

int RunDecode(int argc, char** argv) {
    ParsedArgs args = ParseArgs(argc, argv, {"--key"}, {});
    if (args.help) return std::printf("%s", kDecodeUsage), kExitOk;
    if (!args.error.empty()) return UsageError("decode", args.error, kDecodeUsage);
    if (args.positionals.size() != 1) return UsageError("decode", "expected one file", kDecodeUsage);
    auto bytes = ReadInput(args.positionals[0]);
    if (!bytes) return kExitFileError;
    // Whole lines: a NUL byte is part of the line, as the window loads it.
    auto print = [](const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
    };
    const std::string& path = args.positionals[0];
    try {
        print(DecodeDocument(*bytes, KeyOption(args), OddLineReporter(path), InputName(path)));
    } catch (const EDocumentFormatError& e) {
        print(e.LinesBefore());
        std::fflush(stdout);
        std::fprintf(stderr, "numlet-cli: %s\n", e.Message().c_str());
        return kExitFileError;
    }
    return kExitOk;
}

int RunEncode(int argc, char** argv) {
    ParsedArgs args = ParseArgs(argc, argv, {"--key", "-o"}, {});
    if (args.help) return std::printf("%s", kEncodeUsage), kExitOk;
    if (!args.error.empty()) return UsageError("encode", args.error, kEncodeUsage);
    if (args.positionals.size() != 1) return UsageError("encode", "expected one file", kEncodeUsage);
    auto text = ReadInput(args.positionals[0]);
    if (!text) return kExitFileError;
    std::vector<std::string> lines = SplitLines(*text);
    try {
        auto out = args.options.find("-o");
        if (out != args.options.end()) {
            WriteDocumentFile(out->second, lines, KeyOption(args));
        } else {
            std::string bytes = EncodeDocument(lines, KeyOption(args));
            std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "numlet-cli encode: %s\n", e.Message().c_str());
        return kExitFileError;
    }
    return kExitOk;
}
