// The measurement table: one constant factor per conversion, from the units' exact definitions (inch
// 25.4 mm, yard 0.9144 m, mile 1609.344 m, nautical mile 1852 m, mu 2000/3 m², imperial gallon
// 4.54609 L and pint 0.56826125 L, pound 0.45359237 kg, ounce a sixteenth of it); a quotient is
// written to 30 digits so that the compiler gives its nearest double.
#include "tools/core/Measurement.h"

#include <array>
#include <cmath>

#include "base/Exception.h"
#include "tools/core/DecimalFormat.h"
#include "tools/core/FloatText.h"

namespace tools::measurement {

namespace {

constexpr std::array<MeasConvType, 42> kConversions{{
    {"毫米 ==> 英寸", 0.0393700787401574803149606299213},  // 1 / 25.4
    {"英寸 ==> 毫米", 25.4},
    {"米 ==> 码", 1.09361329833770778652668416448},  // 1 / 0.9144
    {"码 ==> 米", 0.9144},
    {"米 ==> 英尺", 3.28083989501312335958005249344},  // 1 / 0.3048
    {"英尺 ==> 米", 0.3048},
    {"公里 ==> 英里", 0.621371192237333969617434184363},  // 1 / 1.609344
    {"英里 ==> 公里", 1.609344},
    {"海里 ==> 英里", 1.15077944802354251173148810944},   // 1852 / 1609.344
    {"英里 ==> 海里", 0.868976241900647948164146868251},  // 1609.344 / 1852
    {"海里 ==> 米", 1852},
    {"米 ==> 海里", 0.000539956803455723542116630669546},         // 1 / 1852
    {"平方厘米 ==> 平方英寸", 0.155000310000620001240002480005},  // 1 / 6.4516
    {"平方英寸 ==> 平方厘米", 6.4516},
    {"平方米 ==> 平方码", 1.19599004630108025648150061732},  // 1 / 0.83612736
    {"平方码 ==> 平方米", 0.83612736},
    {"公亩 ==> 平方米", 100},
    {"平方米 ==> 公亩", 0.01},
    {"公亩 ==> 平方码", 119.599004630108025648150061732},  // 100 / 0.83612736
    {"平方码 ==> 公亩", 0.0083612736},
    {"公顷 ==> 公亩", 100},
    {"公亩 ==> 公顷", 0.01},
    {"公顷 ==> 英亩", 2.47105381467165342248243929199},  // 10000 / 4046.8564224
    {"英亩 ==> 公顷", 0.40468564224},
    {"亩 ==> 平方米", 666.666666666666666666666666667},  // 2000 / 3
    {"平方米 ==> 亩", 0.0015},
    {"平方公里 ==> 平方英里", 0.386102158542445847262881139373},  // 1 / 2.589988110336
    {"平方英里 ==> 平方公里", 2.589988110336},
    {"立方厘米 ==> 立方英寸", 0.0610237440947322839527568818917},  // 1 / 16.387064
    {"立方英寸 ==> 立方厘米", 16.387064},
    {"立方米 ==> 立方码", 1.30795061931439223149770408719},  // 1 / 0.764554857984
    {"立方码 ==> 立方米", 0.764554857984},
    {"毫升 ==> 英制品脱", 0.00175975398639270230021842946356},  // 1 / 568.26125
    {"英制品脱 ==> 毫升", 568.26125},
    {"升 ==> 品脱", 1.75975398639270230021842946356},  // 1 / 0.56826125
    {"品脱 ==> 升", 0.56826125},
    {"升 ==> 加仑", 0.219969248299087787527303682945},  // 1 / 4.54609
    {"加仑 ==> 升", 4.54609},
    {"千克 ==> 磅", 2.20462262184877580722973801345},  // 1 / 0.45359237
    {"磅 ==> 千克", 0.45359237},
    {"千克 ==> 盎司", 35.2739619495804129156758082152},  // 16 / 0.45359237
    {"盎司 ==> 千克", 0.028349523125},
}};

}  // namespace

std::span<const MeasConvType> Conversions() { return kConversions; }

std::string ConvertMeasurement(size_t index, std::string_view text) {
    const long double number = ReadFloat(text);
    const long double product = number * static_cast<long double>(kConversions.at(index).Factor);
    // A product too small for the 80-bit type would show as 0 or with lost digits.
    if (std::isinf(product) || (number != 0 && std::fpclassify(product) != FP_NORMAL))
        throw EMathError(std::string(kResultOutOfRangeMessage));
    return FormatGeneral(product);
}

TChecked<std::string> ConvertMeasurementChecked(size_t index, std::string_view text) {
    try {
        return TChecked<std::string>::Ok(ConvertMeasurement(index, text));
    } catch (const Exception& e) {
        return TChecked<std::string>::Refused(e.Message());
    }
}

}  // namespace tools::measurement
