// The subcommands of numlet-cli. Each takes the arguments after its own name and returns the exit code.
#pragma once

#include <string>

#include "common/CalculationFault.h"

// Exit codes shared by every subcommand.
enum NumletExitCode {
    kExitOk = 0,
    kExitInvalid = 1,     // an expression that has no value
    kExitFileError = 2,   // a file or format error, an input over the cap, out of memory; for `engine`, a
                          // compilation exception
    kExitFloatFault = 3,  // a floating-point fault or domain error while reading a value: a value that is none
    kExitUsage = 64,
};

int RunEngine(int argc, char** argv);  // CmdEngine.cpp
int RunEval(int argc, char** argv);    // CmdDocument.cpp
int RunCalc(int argc, char** argv);
int RunSimple(int argc, char** argv);
int RunDecode(int argc, char** argv);
int RunEncode(int argc, char** argv);
int RunLongInt(int argc, char** argv);  // CmdTools.cpp
int RunBase(int argc, char** argv);
int RunMeasure(int argc, char** argv);
int RunLoan(int argc, char** argv);
int RunPerm(int argc, char** argv);
int RunComb(int argc, char** argv);

// Says why a calculation has no value on standard error, "numlet-cli: 计算出错: 除数为零" (with `where` before
// the reason, such as "第3行: "), and gives kExitFloatFault. A failed calculation prints no number.
int ReportCalculationFault(TCalculationFault fault, const std::string& where = {});
