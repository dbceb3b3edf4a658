/*
 * Pins the text form of long double numbers, the reading of decimal numbers and 32-bit integers,
 * and the rounding of halves. The decimal separator is passed with each call that formats or reads
 * a decimal number, so the tests use both comma and dot. One test chains formatting and reading to
 * show that a printed number survives being read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/DecimalText.h"
#include "base/NumberFormat.h"

using namespace qv;

// At most 15 significant digits are kept. A decimal exponent from -4 to 14 gives the plain form
// and one outside it the scientific form, so 0.0001 stays plain and 1e-5 does not.
// 9.999999999999999e15 has 16 digits, so rounding carries it to 1E16.
TEST(GeneralFormat, PlainAndScientificBoundaries) {
    struct Case {
        long double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1e20L, "1E20"},
        {1.5e-7L, "1,5E-7"},
        {1e-5L, "1E-5"},
        {0.0001L, "0,0001"},
        {0.05L, "0,05"},
        {-1.5L, "-1,5"},
        {6402373705728000.0L, "6,402373705728E15"},  // 18!
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {123456789012345678.0L, "1,23456789012346E17"},
        {100, "100"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {-0.00012345L, "-0,00012345"},
        {3.14159265358979323846L, "3,14159265358979"},
        {9.999999999999999e15L, "1E16"},  // rounding carries into the exponent
        {0.99999999999999999L, "1"},
        {1e-300L, "1E-300"},
        {1.18e4000L, "1,18E4000"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.v, ','), c.text) << static_cast<double>(c.v);
    EXPECT_EQ(formatGeneral(1.5e-7L, '.'), "1.5E-7");
    EXPECT_EQ(formatGeneral(-0.05L, '.'), "-0.05");
}

TEST(GeneralFormat, TextReadsBackToTheSameText) {
    for (long double v : {1.0L / 7, 1e-4L, 123.456L, -9.87654321e-12L, 4.2e100L, 7e4900L, 3e-4900L}) {
        std::string t = formatGeneral(v, ',');
        auto back = parseDecimalNumber(t, ',');
        ASSERT_TRUE(back) << t;
        // The texts are compared, not the values: 1/7 loses its digits past the fifteenth when
        // printed, so the number read back differs from v.
        EXPECT_EQ(formatGeneral(*back, ','), t);
    }
}

// An exponent too large for the type refuses the text, while one too small gives 0. A zero
// mantissa reads as 0 even with the exponent 99999.
TEST(DecimalNumber, Reading) {
    struct Case {
        const char* text;
        bool reads;
        long double value;
    } cases[] = {
        {"1,5", true, 1.5L},  {"-1,5", true, -1.5L}, {"+2", true, 2},      {",5", true, 0.5L},
        {"5,", true, 5},      {"1E20", true, 1e20L}, {"1,5e-7", true, 1.5e-7L}, {"2E+3", true, 2000},
        {"", false, 0},       {"-", false, 0},       {",", false, 0},      {"1,2,3", false, 0},
        {"1.5", false, 0},    {"1E", false, 0},      {"E5", false, 0},     {"1 ", false, 0},
        {"2-1,5", false, 0},  {"1e99999", false, 0}, {"1e-99999", true, 0}, {"0,0e99999", true, 0},
    };
    for (const auto& c : cases) {
        auto v = parseDecimalNumber(c.text, ',');
        EXPECT_EQ(v.has_value(), c.reads) << c.text;
        if (v && c.reads) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_EQ(parseDecimalNumber("1.5", '.').value_or(0), 1.5L);
    EXPECT_FALSE(parseDecimalNumber("1,5", '.'));
    // Subnormal results read as 0 rather than failing.
    EXPECT_EQ(parseDecimalNumber("1E-4940", ',').value_or(-1), 0.0L);
}

TEST(DecimalInteger, SignedThirtyTwoBitRange) {
    EXPECT_EQ(parseDecimalInt("2147483647"), 2147483647);
    EXPECT_EQ(parseDecimalInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(parseDecimalInt("+7"), 7);
    EXPECT_EQ(parseDecimalInt("007"), 7);
    // 2147483648 is refused although the same digits with a minus sign are the smallest value
    // accepted.
    for (const char* bad : {"2147483648", "-2147483649", "", "-", " 1", "1 ", "1,0", "99999999999999999999", "0x10"})
        EXPECT_FALSE(parseDecimalInt(bad)) << bad;
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(0.5L), 0);
    EXPECT_EQ(roundHalfEven(1.5L), 2);
    EXPECT_EQ(roundHalfEven(2.5L), 2);
    EXPECT_EQ(roundHalfEven(-2.5L), -2);
    EXPECT_EQ(roundHalfEven(-3.5L), -4);
    EXPECT_EQ(roundHalfEven(2.4999L), 2);
    EXPECT_EQ(roundHalfEven(2.5001L), 3);
    // Infinity has no integer value, so the result is held at 9.2e18, just under the 64-bit limit
    // of about 9.22e18.
    EXPECT_EQ(roundHalfEven(std::numeric_limits<long double>::infinity()), static_cast<std::int64_t>(9.2e18L));
}
