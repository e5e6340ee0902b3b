// Errors the tools' arithmetic raises, with the texts the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace tools {

// A text that does not read as a number.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point fault: "Invalid floating point operation", "Floating point overflow", ...
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tools
