// The measurement tool's 42 conversions and the conversion of one number text.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tools::measurement {

struct MeasConvType {
    std::string_view Title;  // "毫米 ==> 英寸"
    double Factor;           // the stated decimal factor, rounded ones included
};

std::span<const MeasConvType> Conversions();

// The text read as a number, multiplied in extended precision by the factor of conversion `index`
// (0-based), in general format with 15 significant digits. Throws EConvertError for a text that is
// not a number and EMathError when the product overflows.
std::string ConvertMeasurement(size_t index, std::string_view text);

}  // namespace tools::measurement
