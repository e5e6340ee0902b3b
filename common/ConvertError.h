// The conversion error raised when a text cannot be read as the number, digit or hexadecimal pair it should hold.
#pragma once

#include <string>

#include "KelExceptions.h"

class EConvertError : public Exception {
public:
    explicit EConvertError(std::string message) : Exception(std::move(message)) {}
    const char* ClassName() const noexcept override { return "EConvertError"; }
};
