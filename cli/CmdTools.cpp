// numlet-cli subcommands of the calculation tools: longint, base, measure, loan, perm, comb.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Exception.h"
#include "cli/Commands.h"
#include "cli/InputText.h"
#include "tools/core/BaseConversion.h"
#include "tools/core/FloatText.h"
#include "tools/core/LoanSchedule.h"
#include "tools/core/LongIntInput.h"
#include "tools/core/LongIntProcess.h"
#include "tools/core/Measurement.h"
#include "tools/core/PermComb.h"
#include "tools/core/qlLongIntCalc.h"

namespace {

// "-h" only in first place: later on it could be an operand (which reads as 0).
bool WantsHelp(int argc, char** argv) {
    // "--help" anywhere asks for help, so "perm 5 --help" prints the usage text even though 5
    // alone would be a usage error.
    if (argc > 0 && std::string_view(argv[0]) == "-h") return true;
    for (int i = 0; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") return true;
    return false;
}

// Help that was asked for goes to standard output with the operand sources text and exits 0.
// Otherwise only the usage text goes to standard error and the exit is 64.
int Usage(const char* text, bool asked) {
    std::fputs(text, asked ? stdout : stderr);
    if (asked) std::fputs(kOperandSourcesHelp, stdout);
    return asked ? kExitOk : kExitUsage;
}

// The texts of the operand arguments, or the exit code after a message when one cannot be read.
bool ReadOperands(const char* subcommand, std::initializer_list<const char*> arguments, std::vector<std::string>& texts,
                  int& exitCode) {
    // One reader serves all the operands, so "-" may stand for at most one of them. Reading stops
    // at the first failure: "perm - -" reads standard input once and then exits 64 on the second
    // "-".
    OperandReader reader(subcommand);
    for (const char* argument : arguments) {
        auto text = reader.Read(argument);
        if (!text) {
            exitCode = reader.ExitCode();
            return false;
        }
        texts.push_back(std::move(*text));
    }
    return true;
}

// A whole decimal number within [low, high], and nothing else.
bool ReadWhole(std::string_view text, long long low, long long high, long long& value) {
    // from_chars for long long accepts a leading '-' but no '+' or blanks, so "+5" and " 5" are
    // refused. "12abc" fails the end check, "100" fails the range 0 to 99, and "-0" reads as 0 and
    // passes.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// Sends a refusal to standard error and gives exit 1.
int Invalid(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitInvalid;
}

void PrintLine(const std::string& text) { std::printf("%s\n", text.c_str()); }

const char kLongIntUsage[] =
    "usage: numlet-cli longint add|sub|mul|div A B [D]\n"
    "Adds, subtracts, multiplies or divides two unsigned decimal numbers of any length: digits with at\n"
    "most one point, blanks around them ignored; anything else is refused with a message and exit 1, as\n"
    "is a zero divisor. div truncates the quotient to D significant digits (default: the length of the\n"
    "longer operand without its leading zeros) and, when the quotient is not exact, says the digits and\n"
    "the remainder on standard error. A and B may be @FILE or -; an unreadable FILE exits 2.\n";

const char kBaseUsage[] =
    "usage: numlet-cli base MODE TEXT|@FILE|-\n"
    "Converts a whole number; MODE is one of 2->8 2->10 2->16 8->2 8->10 8->16 10->2 10->8 10->16\n"
    "16->2 16->8 16->10. TEXT is an optional sign and digits of the source base. Base 10 takes\n"
    "-2147483648 to 2147483647; bases 2, 8 and 16 take up to 32 bits (FFFFFFFF is -1) or, after \"-\", a\n"
    "magnitude up to 2^31. Other digits and values out of range are refused with a message and exit 1.\n"
    "A negative value written in base 2, 8 or 16 shows its 32-bit two's complement.\n";

const char kMeasureUsage[] =
    "usage: numlet-cli measure INDEX NUMBER|@FILE|-\n"
    "       numlet-cli measure --list\n"
    "Converts NUMBER by conversion INDEX (1 to 42), each factor from the units' exact definitions;\n"
    "--list prints the conversions. A NUMBER that is no number, or a number or result beyond the range\n"
    "of the 80-bit type, is refused with a message and exit 1.\n";

const char kLoanUsage[] =
    "usage: numlet-cli loan AMOUNT YEARS RATE [--discount INDEX] [--method debx|debj]\n"
    "Prints the monthly repayment schedule as CSV. AMOUNT in units of 10,000 yuan (0 to 99999999),\n"
    "YEARS 0 to 99, RATE the annual rate in percent (not negative, at most 12 decimals), INDEX the rate\n"
    "multiplier 0 to 16 (default 6, the standard rate). debx: equal instalments, debj: equal principal;\n"
    "both when --method is absent. Amounts are rounded half away from zero to the cent from their exact\n"
    "values. A refused RATE, or amounts beyond the 64-bit range, give a message and exit 1.\n"
    "AMOUNT, YEARS and RATE may each be @FILE or -.\n";

const char kPermUsage[] =
    "usage: numlet-cli perm N M\nPrints P(N, M), the ordered selections of M out of N (0 to 99); N and M may be\n"
    "@FILE or -.\n";
const char kCombUsage[] =
    "usage: numlet-cli comb N M\nPrints C(N, M), the unordered selections of M out of N (0 to 99); N and M may be\n"
    "@FILE or -.\n";

// A header line joins every caption in kColumnCaptions with commas. Each row then prints its
// caption followed by the six amount texts in the fixed order listed, and two lines with the
// totals close the table.
void PrintSchedule(const tools::loan::Schedule& schedule) {
    std::string header;
    for (const auto caption : tools::loan::kColumnCaptions) {
        if (!header.empty()) header += ',';
        header += caption;
    }
    PrintLine(header);
    for (const auto& row : schedule.Rows) {
        std::string line = row.Caption;
        for (const tools::loan::TAmount* amount :
             {&row.Payment, &row.Principal, &row.Interest, &row.PrincipalSoFar, &row.InterestSoFar, &row.PaymentSoFar})
            line.append(",").append(amount->Text);
        PrintLine(line);
    }
    PrintLine("总还款金额," + schedule.TotalPayment.Text);
    PrintLine("总支付利息," + schedule.TotalInterest.Text);
}

// Shared by perm and comb, which differ only in name, usage text and the function called; the
// cancel argument is always null. When M exceeds N a message goes to standard error, but the
// computed text is still printed and the exit is 0.
int RunSelection(const char* name, int argc, char** argv, const char* usage,
                 std::string (*compute)(int, int, TKelCancel)) {
    if (WantsHelp(argc, argv)) return Usage(usage, true);
    if (argc != 2) return Usage(usage, false);
    std::vector<std::string> operands;
    int exitCode = kExitOk;
    if (!ReadOperands(name, {argv[0], argv[1]}, operands, exitCode)) return exitCode;
    long long n = 0, m = 0;
    // The range check comes after reading, so operands from @FILE or "-" are held to 0 to 99 like
    // literal ones.
    if (!ReadWhole(operands[0], 0, 99, n)) return Invalid("N must be a whole number from 0 to 99.");
    if (!ReadWhole(operands[1], 0, 99, m)) return Invalid("M must be a whole number from 0 to 99.");
    if (m > n) std::fprintf(stderr, "%s\n", std::string(tools::kMGreaterThanNMessage).c_str());
    PrintLine(compute(static_cast<int>(n), static_cast<int>(m), nullptr));
    return kExitOk;
}

}  // namespace

int RunLongInt(int argc, char** argv) {
    if (WantsHelp(argc, argv)) return Usage(kLongIntUsage, true);
    // The operation and both operands are required, and a fourth argument is allowed only for div:
    // "add 1 2 5" is a usage error.
    if (argc < 3 || argc > 4) return Usage(kLongIntUsage, false);
    const std::string_view op = argv[0];
    if (op != "add" && op != "sub" && op != "mul" && op != "div") return Usage(kLongIntUsage, false);
    if (argc == 4 && op != "div") return Usage(kLongIntUsage, false);
    std::vector<std::string> operands;
    int exitCode = kExitOk;
    if (!ReadOperands("longint", {argv[1], argv[2]}, operands, exitCode)) return exitCode;
    long long digits = 0;  // 0: as the window carries a quotient
    // Ten million digits take seconds; far more would look like a hang.
    if (argc == 4 && !ReadWhole(argv[3], 1, 10'000'000, digits))
        return Invalid("D must be a whole number from 1 to 10000000.");
    const tools::TLongIntOperation operation = op == "add"   ? tools::TLongIntOperation::Add
                                               : op == "sub" ? tools::TLongIntOperation::Subtract
                                               : op == "mul" ? tools::TLongIntOperation::Multiply
                                                             : tools::TLongIntOperation::Divide;
    // In a child process, as the window does: the big-number library ends a process that runs out of memory.
    const std::atomic_bool never(false);
    const auto result =
        *tools::CalculateLongIntCancellable(operation, operands[0], operands[1], never, static_cast<long>(digits));
    // A refused operand or a zero divisor arrives here as the result's Error text, which gives
    // exit 1.
    if (!result) return Invalid(result.Error);
    PrintLine(result.Value->Value);
    // Standard output stays the quotient alone, for scripts; the note says it was cut.
    if (!result.Value->Exact)
        std::fprintf(stderr, "商截取到 %ld 位有效数字，余数为 %s\n", result.Value->Digits,
                     result.Value->Remainder.c_str());
    return kExitOk;
}

int RunBase(int argc, char** argv) {
    if (WantsHelp(argc, argv)) return Usage(kBaseUsage, true);
    if (argc != 2) return Usage(kBaseUsage, false);
    std::vector<std::string> operands;
    int exitCode = kExitOk;
    // The operand is read before MODE is looked up, so an unknown MODE with "-" still consumes
    // standard input before the usage error.
    if (!ReadOperands("base", {argv[1]}, operands, exitCode)) return exitCode;
    const auto* mode = tools::base::FindMode(argv[0]);
    if (!mode) return Usage(kBaseUsage, false);
    const auto result = tools::base::ConvertBaseChecked(*mode, operands[0]);
    if (!result) return Invalid(result.Error);
    PrintLine(*result.Value);
    return kExitOk;
}

int RunMeasure(int argc, char** argv) {
    if (WantsHelp(argc, argv)) return Usage(kMeasureUsage, true);
    const auto conversions = tools::measurement::Conversions();
    // "--list" is recognised only as the sole argument and prints each conversion's title numbered
    // from 1.
    if (argc == 1 && std::string_view(argv[0]) == "--list") {
        for (size_t i = 0; i < conversions.size(); ++i)
            std::printf("%zu\t%.*s\n", i + 1, static_cast<int>(conversions[i].Title.size()),
                        conversions[i].Title.data());
        return kExitOk;
    }
    if (argc != 2) return Usage(kMeasureUsage, false);
    long long index = 0;
    // The upper bound is the size of the conversion table itself, while the message gives a fixed
    // 42. INDEX is checked before NUMBER is read.
    if (!ReadWhole(argv[0], 1, static_cast<long long>(conversions.size()), index))
        return Invalid("INDEX must be a whole number from 1 to 42.");
    std::vector<std::string> operands;
    int exitCode = kExitOk;
    if (!ReadOperands("measure", {argv[1]}, operands, exitCode)) return exitCode;
    // The 1-based INDEX becomes a 0-based position: INDEX 1 picks the first conversion.
    const auto result = tools::measurement::ConvertMeasurementChecked(static_cast<size_t>(index - 1), operands[0]);
    if (!result) return Invalid(result.Error);
    PrintLine(*result.Value);
    return kExitOk;
}

int RunLoan(int argc, char** argv) {
    if (WantsHelp(argc, argv)) return Usage(kLoanUsage, true);
    std::vector<const char*> positional;
    std::string_view method;
    long long discount = tools::loan::kStandardDiscount;
    // Options may come anywhere among the positional arguments, and each option's value is
    // consumed with it. A repeated option keeps the last value given, and any other argument, even
    // one starting with "--", counts as positional.
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--discount" || arg == "--method") {
            if (i + 1 >= argc) return Usage(kLoanUsage, false);
            const std::string_view value = argv[++i];
            if (arg == "--method") {
                if (value != "debx" && value != "debj") return Usage(kLoanUsage, false);
                method = value;
            } else if (!ReadWhole(value, 0, 16, discount)) {
                return Invalid("INDEX must be a whole number from 0 to 16.");
            }
        } else {
            positional.push_back(argv[i]);
        }
    }
    // Exactly three positional arguments are required, so an unknown option makes four and is
    // reported as a usage error.
    if (positional.size() != 3) return Usage(kLoanUsage, false);
    std::vector<std::string> operands;
    int exitCode = kExitOk;
    if (!ReadOperands("loan", {positional[0], positional[1], positional[2]}, operands, exitCode)) return exitCode;
    tools::loan::LoanInput input;
    long long years = 0;
    if (!ReadWhole(operands[0], 0, 99'999'999, input.Amount))
        return Invalid("AMOUNT must be a whole number from 0 to 99999999.");
    if (!ReadWhole(operands[1], 0, 99, years)) return Invalid("YEARS must be a whole number from 0 to 99.");
    input.Years = static_cast<int>(years);
    input.RateText = operands[2];
    input.Discount = static_cast<int>(discount);
    // The rate is parsed here only to refuse a bad one with its own message. Its parsed value is
    // dropped, and the schedules work from input.RateText.
    if (const auto rate = tools::loan::ParseLoanRate(input.RateText); !rate) return Invalid(rate.Error);
    // Both schedules are worked out before anything is printed, so a fault leaves no partial output.
    const auto schedules = tools::loan::CalcLoanSchedules(input);
    if (!schedules) return Invalid(schedules.Error);
    // Without --method both flags are true: both schedules are printed with one empty line between
    // them. "debj" clears debx and "debx" clears debj.
    const bool debx = method != "debj", debj = method != "debx";
    if (debx) PrintSchedule(schedules.Value->Debx);
    if (debx && debj) PrintLine("");
    if (debj) PrintSchedule(schedules.Value->Debj);
    return kExitOk;
}

int RunPerm(int argc, char** argv) { return RunSelection("perm", argc, argv, kPermUsage, tools::Permutation); }

int RunComb(int argc, char** argv) { return RunSelection("comb", argc, argv, kCombUsage, tools::Combination); }
