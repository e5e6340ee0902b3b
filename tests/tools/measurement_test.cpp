// The measurement table and the conversion of one number text.
#include <gtest/gtest.h>

#include <string>

#include "base/Exception.h"
#include "tools/core/Measurement.h"

namespace {

using tools::measurement::Conversions;
using tools::measurement::ConvertMeasurement;

TEST(Measurement, TableHoldsTheStatedFactors) {
    const auto table = Conversions();
    ASSERT_EQ(table.size(), 42u);
    const struct {
        size_t number;  // 1-based, as listed
        const char* title;
        double factor;
    } rows[] = {
        {1, "毫米 ==> 英寸", 0.0394},     {2, "英寸 ==> 毫米", 25.4001},   {11, "海里 ==> 米", 1852},
        {12, "米 ==> 海里", 0.0005},      {25, "亩 ==> 平方米", 666.6667}, {30, "立方英寸 ==> 立方厘米", 16.3934},
        {33, "毫升 ==> 英制品脱", 0.002}, {34, "英制品脱 ==> 毫升", 500},  {42, "盎司 ==> 千克", 0.0284},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(table[r.number - 1].Title, r.title) << r.number;
        EXPECT_EQ(table[r.number - 1].Factor, r.factor) << r.number;
    }
    for (const auto& row : table) EXPECT_NE(row.Title.find(" ==> "), std::string_view::npos) << row.Title;
}

TEST(Measurement, Conversions) {
    const struct {
        size_t number;
        const char* text;
        const char* expected;
    } cases[] = {
        {1, "1", "0.0394"},
        {2, "100", "2540.01"},
        {11, "1", "1852"},
        {25, "3", "2000.0001"},
        {12, "0.001", "5E-7"},
        {1, "0", "0"},
        {42, "0", "0"},
        {17, ".5", "50"},
        {17, ".", "0"},
        {9, "1e20", "1.15E20"},
        {3, "1234567890123456789", "1.35012344463901E18"},
        {8, "2.5", "4.02325"},
        {2, " 1", "25.4001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertMeasurement(c.number - 1, c.text), c.expected) << c.number << " " << c.text;
}

TEST(Measurement, NotANumber) {
    for (const char* text : {"", "1.2.3", "abc", "1..2"}) {
        try {
            ConvertMeasurement(0, text);
            ADD_FAILURE() << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(Measurement, OverflowIsAnError) {
    EXPECT_THROW(ConvertMeasurement(10, "1e4931"), EMathError);
    EXPECT_EQ(ConvertMeasurement(11, "1e4931"), "5E4927");
}

}  // namespace
