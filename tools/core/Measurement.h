// The measurement tool's 42 conversions and the conversion of one number text.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/core/Checked.h"

namespace tools::measurement {

struct MeasConvType {
    std::string_view Title;  // "毫米 ==> 英寸"
    double Factor;           // the nearest double of the exact factor
};

std::span<const MeasConvType> Conversions();

// The text read as a number, multiplied in extended precision by the factor of conversion `index`
// (0-based), in general format with 15 significant digits. Throws EConvertError with ParseFloat's
// message for a text that is not a number or does not fit, and EMathError "转换结果超出范围" when the
// product overflows or underflows.
std::string ConvertMeasurement(size_t index, std::string_view text);

inline constexpr std::string_view kResultOutOfRangeMessage = "转换结果超出范围";

// ConvertMeasurement for the window and numlet-cli: the result text, or the message of its error.
TChecked<std::string> ConvertMeasurementChecked(size_t index, std::string_view text);

}  // namespace tools::measurement
