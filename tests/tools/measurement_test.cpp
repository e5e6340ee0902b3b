// The measurement table against the units' exact definitions, and the conversion of one number text.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Exception.h"
#include "tools/core/Measurement.h"

namespace {

using tools::measurement::Conversions;
using tools::measurement::ConvertMeasurement;

// An exact rational read from decimal texts "numerator/denominator".
struct Rational {
    // The struct owns q. The default constructor initialises it, and the destructor clears it.
    // Copying is deleted so one mpq_t is never cleared twice.
    mpq_t q;
    Rational() { mpq_init(q); }
    // Delegating to the default constructor initialises q before mpq_div writes it. For "1" over
    // "25.4" the result is 1 ÷ 254/10 = 10/254, which reduces to 5/127.
    Rational(const char* numerator, const char* denominator) : Rational() {
        Rational n, d;
        n.SetDecimal(numerator);
        d.SetDecimal(denominator);
        mpq_div(q, n.q, d.q);
    }
    // A finite double is a binary fraction, so mpq_set_d holds its value with no rounding.
    explicit Rational(double value) : Rational() { mpq_set_d(q, value); }
    ~Rational() { mpq_clear(q); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;

    // The point is dropped and a power of ten goes under the digits, so "0.9144" becomes
    // "09144/10000", which reduces to 1143/1250. A text with no point gets the denominator 1.
    // Canonicalising is needed because the GMP rational operations expect reduced fractions.
    void SetDecimal(std::string text) {
        const size_t point = text.find('.');
        std::string denominator = "1";
        if (point != std::string::npos) {
            denominator += std::string(text.size() - point - 1, '0');
            text.erase(point, 1);
        }
        mpq_set_str(q, (text + "/" + denominator).c_str(), 10);
        mpq_canonicalize(q);
    }
};

// The factor is the double nearest the exact value: no other double lies closer.
bool IsNearestDouble(double factor, const Rational& exact) {
    // For a positive factor, nextafter toward 0 and toward 1e300 gives the neighbouring doubles
    // below and above it.
    Rational here(factor), below(std::nextafter(factor, 0.0)), above(std::nextafter(factor, 1e300));
    Rational d0, d1, d2;
    mpq_sub(d0.q, here.q, exact.q);
    mpq_abs(d0.q, d0.q);
    mpq_sub(d1.q, below.q, exact.q);
    mpq_abs(d1.q, d1.q);
    mpq_sub(d2.q, above.q, exact.q);
    mpq_abs(d2.q, d2.q);
    // A tie with a neighbour still passes, because only a strictly closer double fails the factor.
    return mpq_cmp(d0.q, d1.q) <= 0 && mpq_cmp(d0.q, d2.q) <= 0;
}

// Each unit's legal definition; rows in pairs, a conversion and its inverse.
const struct {
    // The factor is numerator over denominator. Rows must keep the table's order, because titles
    // and factors are matched by position.
    const char* title;
    const char* numerator;
    const char* denominator;
} kDefinitions[] = {
    {"毫米 ==> 英寸", "1", "25.4"},
    {"英寸 ==> 毫米", "25.4", "1"},
    {"米 ==> 码", "1", "0.9144"},
    {"码 ==> 米", "0.9144", "1"},
    {"米 ==> 英尺", "1", "0.3048"},
    {"英尺 ==> 米", "0.3048", "1"},
    {"公里 ==> 英里", "1000", "1609.344"},
    {"英里 ==> 公里", "1609.344", "1000"},
    {"海里 ==> 英里", "1852", "1609.344"},
    {"英里 ==> 海里", "1609.344", "1852"},
    {"海里 ==> 米", "1852", "1"},
    {"米 ==> 海里", "1", "1852"},
    {"平方厘米 ==> 平方英寸", "1", "6.4516"},  // 2.54²
    {"平方英寸 ==> 平方厘米", "6.4516", "1"},
    {"平方米 ==> 平方码", "1", "0.83612736"},  // 0.9144²
    {"平方码 ==> 平方米", "0.83612736", "1"},
    {"公亩 ==> 平方米", "100", "1"},
    {"平方米 ==> 公亩", "1", "100"},
    {"公亩 ==> 平方码", "100", "0.83612736"},
    {"平方码 ==> 公亩", "0.83612736", "100"},
    {"公顷 ==> 公亩", "100", "1"},
    {"公亩 ==> 公顷", "1", "100"},
    {"公顷 ==> 英亩", "10000", "4046.8564224"},  // an acre is 4840 square yards
    {"英亩 ==> 公顷", "4046.8564224", "10000"},
    {"亩 ==> 平方米", "10000", "15"},  // fifteen mu to the hectare
    {"平方米 ==> 亩", "15", "10000"},
    {"平方公里 ==> 平方英里", "1", "2.589988110336"},  // 1.609344²
    {"平方英里 ==> 平方公里", "2.589988110336", "1"},
    {"立方厘米 ==> 立方英寸", "1", "16.387064"},  // 2.54³
    {"立方英寸 ==> 立方厘米", "16.387064", "1"},
    {"立方米 ==> 立方码", "1", "0.764554857984"},  // 0.9144³
    {"立方码 ==> 立方米", "0.764554857984", "1"},
    {"毫升 ==> 英制品脱", "8", "4546.09"},  // an imperial gallon is 4.54609 L, a pint its eighth
    {"英制品脱 ==> 毫升", "4546.09", "8"},
    {"升 ==> 品脱", "8", "4.54609"},
    {"品脱 ==> 升", "4.54609", "8"},
    {"升 ==> 加仑", "1", "4.54609"},
    {"加仑 ==> 升", "4.54609", "1"},
    {"千克 ==> 磅", "1", "0.45359237"},
    {"磅 ==> 千克", "0.45359237", "1"},
    {"千克 ==> 盎司", "16", "0.45359237"},
    {"盎司 ==> 千克", "0.45359237", "16"},
};

// Failures print the one-based row number, the same numbering the conversion cases use.
TEST(Measurement, EveryFactorIsTheNearestDoubleOfItsDefinition) {
    const auto table = Conversions();
    ASSERT_EQ(table.size(), std::size(kDefinitions));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Title, kDefinitions[i].title) << i + 1;
        const Rational exact(kDefinitions[i].numerator, kDefinitions[i].denominator);
        EXPECT_TRUE(IsNearestDouble(table[i].Factor, exact)) << i + 1 << " " << table[i].Title;
    }
}

// Rows i and i + 1 must be exact inverses as rationals. Their rounded doubles may miss 1 by at
// most 4e-16.
TEST(Measurement, EveryPairIsItsOwnInverse) {
    const auto table = Conversions();
    // i + 1 < size keeps the loop from reading a partner past the table's end.
    for (size_t i = 0; i + 1 < table.size(); i += 2) {
        const Rational there(kDefinitions[i].numerator, kDefinitions[i].denominator);
        const Rational back(kDefinitions[i + 1].numerator, kDefinitions[i + 1].denominator);
        Rational product;
        mpq_mul(product.q, there.q, back.q);
        EXPECT_EQ(mpq_cmp_ui(product.q, 1, 1), 0) << table[i].Title;
        // Two rounded factors multiply to 1 within a few units of the last place.
        EXPECT_NEAR(table[i].Factor * table[i + 1].Factor, 1.0, 4e-16) << table[i].Title;
    }
}

// Cases name rows from one, and ConvertMeasurement takes a zero-based index, hence c.number − 1.
// Row 25 turns "3" into 3 × 10000/15 = 2000. The expected texts show at most 15 significant
// digits, with an E exponent for very small or very large results.
TEST(Measurement, Conversions) {
    const struct {
        size_t number;
        const char* text;
        const char* expected;
    } cases[] = {
        {1, "1", "0.0393700787401575"},
        {2, "100", "2540"},
        {11, "1", "1852"},
        {12, "1852", "1"},
        {25, "3", "2000"},
        {34, "1", "568.26125"},
        {36, "1", "0.56826125"},
        {33, "1", "0.0017597539863927"},
        {20, "1", "0.0083612736"},
        {42, "1", "0.028349523125"},
        {12, "0.001", "5.39956803455724E-7"},
        {1, "0", "0"},
        {42, "0", "0"},
        {17, ".5", "50"},
        {17, ".", "0"},
        {9, "1e20", "1.15077944802354E20"},
        {2, " 1", "25.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertMeasurement(c.number - 1, c.text), c.expected) << c.number << " " << c.text;
}

// The checked call returns an error text instead of throwing. Unreadable text, an input out of
// range and a result out of range each have their own message. 1e4931 times 1852 overflows, and
// 1e-4930 divided by 1852 underflows.
TEST(Measurement, RefusalsSayWhy) {
    const struct {
        size_t number;
        const char* text;
        const char* message;
    } cases[] = {
        {1, "", "不是有效的数字: "},         {1, "1.2.3", "不是有效的数字: 1.2.3"},
        {1, "1..2", "不是有效的数字: 1..2"}, {1, "1e5000", "数字超出范围: 1e5000"},
        {11, "1e4931", "转换结果超出范围"},  {12, "1e-4930", "转换结果超出范围"},  // would show 0 or lose digits
    };
    for (const auto& c : cases) {
        const auto result = tools::measurement::ConvertMeasurementChecked(c.number - 1, c.text);
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.Error, c.message) << c.text;
    }
    // The unchecked call throws EConvertError for unreadable text and EMathError for a result out
    // of range. Index 11 divides 1e4931 by 1852 and stays in range.
    EXPECT_THROW(ConvertMeasurement(0, "1.2.3"), EConvertError);
    EXPECT_THROW(ConvertMeasurement(10, "1e4931"), EMathError);
    EXPECT_EQ(ConvertMeasurement(11, "1e4931"), "5.39956803455724E4927");
}

}  // namespace
