// The root of every error class of the program, and the run-time errors that engine, documents and tools share.
#pragma once

#include <exception>
#include <string>

// Base of every exception the program raises; carries the message text the user sees.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }
    // The class name as users and the command line see it ("ESyntaxError").
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string FMessage;
};

// Declares an error class with its default message; ClassName() gives the class's own name. The names are the
// class's and its base's own, which brackets cannot enclose.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define NUMLET_DECLARE_EXCEPTION(Name, Base, DefaultMessage)                              \
    class Name : public Base {                                                            \
    public:                                                                               \
        explicit Name(std::string message = DefaultMessage) : Base(std::move(message)) {} \
        const char* ClassName() const noexcept override { return #Name; }                 \
    };
// NOLINTEND(bugprone-macro-parentheses)

// A text that cannot be read as the number, digit or hexadecimal pair it should hold.
NUMLET_DECLARE_EXCEPTION(EConvertError, Exception, "")

// Floating-point faults surfacing from evaluation, number reading and the tools' arithmetic.
NUMLET_DECLARE_EXCEPTION(EMathError, Exception, "Floating point error")
NUMLET_DECLARE_EXCEPTION(EInvalidOp, EMathError, "Invalid floating point operation")
NUMLET_DECLARE_EXCEPTION(EZeroDivide, EMathError, "Floating point division by zero")
NUMLET_DECLARE_EXCEPTION(EOverflow, EMathError, "Floating point overflow")
// Running out of memory is reported like any other failure.
NUMLET_DECLARE_EXCEPTION(EOutOfMemory, Exception, "Out of memory")
// The separate process that runs a long calculation could not be started, or ended without a whole answer
// (killed, crashed, its answer cut short). Their messages are what the user reads.
NUMLET_DECLARE_EXCEPTION(EChildProcessError, Exception, "计算进程出错，无法完成计算。")
NUMLET_DECLARE_EXCEPTION(EChildProcessNotStarted, EChildProcessError, "无法启动计算进程，无法完成计算。")
NUMLET_DECLARE_EXCEPTION(EChildProcessEnded, EChildProcessError, "计算进程意外结束，无法完成计算。")
