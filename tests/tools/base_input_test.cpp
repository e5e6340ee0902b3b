// The base-conversion tool's checked reading: every digit belongs to the base and the value fits 32 bits.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/core/BaseConversion.h"
#include "tools/core/qlDigitally.h"

namespace {

using tools::base::ConvertBaseChecked;
using tools::base::FindMode;

// Folds both outcomes into one string so each table row can be checked with a single EXPECT_EQ.
// The "refused: " prefix keeps a refusal from ever equalling a converted value.
std::string Convert(const char* code, const std::string& text) {
    const auto result = ConvertBaseChecked(*FindMode(code), text);
    return result ? *result.Value : "refused: " + result.Error;
}

// The refusal of a value beyond 32 bits names the range of the base it was read in.
const std::string kBeyondDecimal = "超出32位整数的范围(-2147483648～2147483647): ";
// Each base states its range in its own digits. Hex runs from -80000000 (INT32_MIN) to FFFFFFFF
// (2^32 - 1). So FFFFFFFF is accepted and reads as -1, while the decimal range stops at the signed
// maximum, so 4294967295 in decimal is refused.
const std::string kBeyondHex = "超出32位整数的范围(-80000000～FFFFFFFF): ";
// 20000000000 in octal is 2 × 8^10 = 2^31, and 37777777777 is 2^32 - 1.
const std::string kBeyondOctal = "超出32位整数的范围(-20000000000～37777777777): ";
// Built from repeats: "-1" followed by 31 zeros is -2^31, and 32 ones is 2^32 - 1.
const std::string kBeyondBinary = "超出32位整数的范围(-1" + std::string(31, '0') + "～" + std::string(32, '1') + "): ";

// Checks where the refusals draw the line. Full-width digits, exponents, points, doubled signs and
// inner blanks are refused as invalid digits. A text that is only blanks gets the empty-source
// message instead. Values past the range get the range message of the source base.
TEST(BaseInput, RefusesBadDigitsAndValuesBeyond32Bits) {
    const struct {
        const char* code;
        std::string text;
        std::string message;
    } cases[] = {
        {"16->10", "0x1F", "不是有效的16进制数: 0x1F"},
        {"16->10", "100000000", kBeyondHex + "100000000"},
        {"16->10", "G", "不是有效的16进制数: G"},
        {"16->10", "１２", "不是有效的16进制数: １２"},
        {"10->16", "１２", "不是有效的10进制数: １２"},
        {"8->10", "9", "不是有效的8进制数: 9"},
        {"2->10", "12", "不是有效的2进制数: 12"},
        {"2->10", std::string(33, '1'), kBeyondBinary + std::string(33, '1')},
        {"2->10", "-", "不是有效的2进制数: -"},
        {"10->16", "1e3", "不是有效的10进制数: 1e3"},
        {"10->16", "1.5", "不是有效的10进制数: 1.5"},
        {"10->16", "+-1", "不是有效的10进制数: +-1"},
        {"10->16", "1 000", "不是有效的10进制数: 1 000"},
        {"10->16", "2147483648", kBeyondDecimal + "2147483648"},
        {"10->16", "4294967295", kBeyondDecimal + "4294967295"},
        {"10->16", "-2147483649", kBeyondDecimal + "-2147483649"},
        {"10->2", "99999999999999999999999", kBeyondDecimal + "99999999999999999999999"},
        {"16->2", "-80000001", kBeyondHex + "-80000001"},
        {"8->16", "40000000000", kBeyondOctal + "40000000000"},
        {"10->8", " \t", "请输入即将转换的数字。"},
    };
    // Streaming c.text names the failing row, since many rows share the same mode.
    for (const auto& c : cases) EXPECT_EQ(Convert(c.code, c.text), std::string("refused: ") + c.message) << c.text;
}

// The checked reading keeps the 32-bit two's-complement view: 32 ones in binary and FFFFFFFF both
// give -1. A leading '+', leading zeros and surrounding blanks are accepted.
TEST(BaseInput, ReadsSignedAndUnsignedValues) {
    const struct {
        const char* code;
        std::string text;
        const char* expected;
    } cases[] = {
        {"10->16", "255", "FF"},
        {"16->2", "ff", "11111111"},
        {"8->10", "777", "511"},
        {"2->10", "-101", "-5"},
        {"16->10", "-1", "-1"},
        {"16->10", "FFFFFFFF", "-1"},
        {"16->10", "-80000000", "-2147483648"},
        {"16->10", "7fffffff", "2147483647"},
        {"2->10", std::string(32, '1'), "-1"},
        {"10->16", "-2147483648", "80000000"},
        {"10->16", "+17", "11"},
        {"10->2", " 0005 ", "101"},
    };
    // Both code and text are printed because the same text appears under several modes.
    for (const auto& c : cases) EXPECT_EQ(Convert(c.code, c.text), c.expected) << c.code << " " << c.text;
}

// Where a text is valid and in range, the lenient reading gives the same answer.
TEST(BaseInput, AgreesWithTheLenientReadingOnValidTexts) {
    // The fixed seed makes all 3000 cases the same on every run.
    std::mt19937 rng(32);
    for (int i = 0; i < 3000; ++i) {
        // Any of the twelve modes, in the order Modes() lists them.
        const auto& mode = tools::base::Modes()[rng() % 12];
        // The source base is the number before '-', so "16->10" gives 16.
        const int from = std::stoi(std::string(mode.Code.substr(0, mode.Code.find('-'))));
        // Shifting right by 0 to 31 bits spreads the values over all magnitudes. Without it,
        // nearly every value would have its top bits set; a shift of 28, for example, leaves a
        // value below 16.
        const auto value = static_cast<uint32_t>(rng() >> (rng() % 32));
        // Decimal texts are written as signed int32 because the decimal range is signed:
        // 0xFFFFFFFF becomes "-1". Other bases get IntToBase's unsigned digits, which always lie
        // in range.
        const std::string text =
            from == 10 ? std::to_string(static_cast<int32_t>(value)) : tools::IntToBase(value, from);
        const auto checked = ConvertBaseChecked(mode, text);
        ASSERT_TRUE(checked) << mode.Code << " " << text << ": " << checked.Error;
        // ASSERT stops at the first disagreement, so one bad mode does not flood the log.
        ASSERT_EQ(*checked.Value, tools::base::ConvertBase(mode.Code, text)) << mode.Code << " " << text;
    }
}

}  // namespace
