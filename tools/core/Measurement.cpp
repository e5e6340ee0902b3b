// The measurement table: one constant factor per conversion, each direction stated on its own.
#include "tools/core/Measurement.h"

#include <array>
#include <cmath>

#include "base/Exception.h"
#include "tools/core/DecimalFormat.h"
#include "tools/core/FloatText.h"

namespace tools::measurement {

namespace {

constexpr std::array<MeasConvType, 42> kConversions{{
    {"毫米 ==> 英寸", 0.0394},
    {"英寸 ==> 毫米", 25.4001},
    {"米 ==> 码", 1.0936},
    {"码 ==> 米", 0.9144},
    {"米 ==> 英尺", 3.2808},
    {"英尺 ==> 米", 0.3048},
    {"公里 ==> 英里", 0.6214},
    {"英里 ==> 公里", 1.6093},
    {"海里 ==> 英里", 1.15},
    {"英里 ==> 海里", 0.8696},
    {"海里 ==> 米", 1852},
    {"米 ==> 海里", 0.0005},
    {"平方厘米 ==> 平方英寸", 0.155},
    {"平方英寸 ==> 平方厘米", 6.4516},
    {"平方米 ==> 平方码", 1.196},
    {"平方码 ==> 平方米", 0.8361},
    {"公亩 ==> 平方米", 100},
    {"平方米 ==> 公亩", 0.01},
    {"公亩 ==> 平方码", 119.6},
    {"平方码 ==> 公亩", 0.0084},
    {"公顷 ==> 公亩", 100},
    {"公亩 ==> 公顷", 0.01},
    {"公顷 ==> 英亩", 2.471},
    {"英亩 ==> 公顷", 0.4047},
    {"亩 ==> 平方米", 666.6667},
    {"平方米 ==> 亩", 0.0015},
    {"平方公里 ==> 平方英里", 0.386},
    {"平方英里 ==> 平方公里", 2.5907},
    {"立方厘米 ==> 立方英寸", 0.061},
    {"立方英寸 ==> 立方厘米", 16.3934},
    {"立方米 ==> 立方码", 1.308},
    {"立方码 ==> 立方米", 0.7645},
    {"毫升 ==> 英制品脱", 0.002},
    {"英制品脱 ==> 毫升", 500},
    {"升 ==> 品脱", 1.76},
    {"品脱 ==> 升", 0.5682},
    {"升 ==> 加仑", 0.22},
    {"加仑 ==> 升", 4.5455},
    {"千克 ==> 磅", 2.205},
    {"磅 ==> 千克", 0.4535},
    {"千克 ==> 盎司", 35.27},
    {"盎司 ==> 千克", 0.0284},
}};

}  // namespace

std::span<const MeasConvType> Conversions() { return kConversions; }

std::string ConvertMeasurement(size_t index, std::string_view text) {
    const long double number = ReadFloat(text);
    const long double product = number * static_cast<long double>(kConversions.at(index).Factor);
    if (std::isinf(product)) throw EMathError("Floating point overflow");
    return FormatGeneral(product);
}

}  // namespace tools::measurement
