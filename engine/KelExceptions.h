// The engine's exception tree: the common base, the three floating-point faults and the compiler's errors.
#pragma once

#include <exception>
#include <string>

// Base of every exception the engine and the conversion routines raise; carries the message text.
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

#define NUMLET_DECLARE_EXCEPTION(Name, Base, DefaultMessage)                        \
    class Name : public Base {                                                      \
    public:                                                                         \
        explicit Name(std::string message = DefaultMessage) : Base(std::move(message)) {} \
        const char* ClassName() const noexcept override { return #Name; }           \
    };

// Floating-point faults surfacing from evaluation and number reading.
NUMLET_DECLARE_EXCEPTION(EMathError, Exception, "Floating point error")
NUMLET_DECLARE_EXCEPTION(EInvalidOp, EMathError, "Invalid floating point operation")
NUMLET_DECLARE_EXCEPTION(EZeroDivide, EMathError, "Floating point division by zero")
NUMLET_DECLARE_EXCEPTION(EOverflow, EMathError, "Floating point overflow")
// Running out of memory while compiling is reported like any other failure.
NUMLET_DECLARE_EXCEPTION(EOutOfMemory, Exception, "Out of memory")

// The compiler's own errors.
NUMLET_DECLARE_EXCEPTION(EMathParserError, Exception, "")
NUMLET_DECLARE_EXCEPTION(EExpressionHasBlanks, EMathParserError, "Expression has blanks")
NUMLET_DECLARE_EXCEPTION(EMissMatchingBracket, EMathParserError, "Missing brackets in expression")
NUMLET_DECLARE_EXCEPTION(ESyntaxError, EMathParserError, "Error parsing expression:\r")
NUMLET_DECLARE_EXCEPTION(ETooManyNestings, EMathParserError, "Expression contains too many nestings")
NUMLET_DECLARE_EXCEPTION(EExpressionTooComplex, EMathParserError, "Expression is too complex")
NUMLET_DECLARE_EXCEPTION(EParserInternalError, EMathParserError, "TParser internal error")

#undef NUMLET_DECLARE_EXCEPTION
