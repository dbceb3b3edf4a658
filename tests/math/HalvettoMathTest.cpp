/*
 * Checks conversion between decimal text and bases 2 to 36, the rewriting of exponent notation,
 * and the listing of divisors and prime factors. The two conversions are tested apart and then as
 * a round trip. Their ranges differ: reading stops at 2147483647, while writing turns negative
 * input into its unsigned 32-bit pattern.
 */
#include <gtest/gtest.h>

#include "math/HalvettoMath.h"

using namespace qv;
using namespace qv::HalvettoMath;

TEST(HalvettoMath, SysStrToDecReadsEveryBase) {
    struct Case {
        const char* text;
        int base;
        const char* dec;
    } cases[] = {
        {"", 10, "0"},          {"0", 2, "0"},          {"11111111", 2, "255"}, {"FF", 16, "255"},
        {"Z", 36, "35"},        {"7FFFFFFF", 16, "2147483647"}, {"00000000001", 10, "1"},
        {"2147483647", 10, "2147483647"}, {"ZIK0ZJ", 36, "2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(SysStrToDec(c.text, c.base), c.dec) << c.text << " base " << c.base;
}

// ZZZZZZ is 36^6 - 1 = 2176782335, only just too large. 4294967296 is 2^32, which would wrap to 0
// in 32 bits instead of failing.
TEST(HalvettoMath, SysStrToDecRefusesValuesAbove2147483647) {
    for (const char* t : {"80000000", "FFFFFFFF", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"})
        EXPECT_THROW(SysStrToDec(t, 16), ConversionError) << t;
    EXPECT_THROW(SysStrToDec("ZZZZZZ", 36), ConversionError);
    EXPECT_THROW(SysStrToDec("2147483648", 10), ConversionError);
    EXPECT_THROW(SysStrToDec("4294967296", 10), ConversionError);
}

TEST(HalvettoMath, DecToSysStrWritesUnsigned32BitPatterns) {
    EXPECT_EQ(DecToSysStr("255", 2), "11111111");
    EXPECT_EQ(DecToSysStr("255", 16), "FF");
    EXPECT_EQ(DecToSysStr("0", 7), "0");
    // 2^32 - 5 = 4294967291.
    EXPECT_EQ(DecToSysStr("-5", 10), "4294967291");
    EXPECT_EQ(DecToSysStr("-5", 16), "FFFFFFFB");
    EXPECT_EQ(DecToSysStr("-2147483648", 16), "80000000");
    EXPECT_EQ(DecToSysStr("35", 36), "Z");
    EXPECT_EQ(DecToSysStr("5", 0), "101");  // base 0 counts as 2
    for (const char* bad : {"", "-", "1.5", " 1", "2147483648", "abc", "+"})
        EXPECT_THROW(DecToSysStr(bad, 10), ConversionError) << '"' << bad << '"';
}

TEST(HalvettoMath, RoundTripThroughEveryBase) {
    for (int base = 2; base <= 36; ++base)
        for (long long v : {0LL, 1LL, 35LL, 36LL, 12345678LL, 2147483647LL}) {
            // Only non-negative values can make the trip: -1 would be written as 4294967295, which
            // SysStrToDec refuses.
            std::string text = DecToSysStr(std::to_string(v), base);
            EXPECT_EQ(SysStrToDec(text, base), std::to_string(v)) << v << " in base " << base;
        }
}

TEST(HalvettoMath, ExpNotationWritesTheExponentOut) {
    // The sign after E is carried over as written, and text without an E comes back unchanged.
    EXPECT_EQ(ExpNotation("1,5E+20"), "1,5 x 10 ^ +20");
    EXPECT_EQ(ExpNotation("6,402373705728E15"), "6,402373705728 x 10 ^ 15");
    EXPECT_EQ(ExpNotation("144"), "144");
}

TEST(HalvettoMath, DivisorsOfAscending) {
    EXPECT_EQ(DivisorsOf(12), (TMassOfDels{1, 2, 3, 4, 6, 12}));
    EXPECT_EQ(DivisorsOf(16), (TMassOfDels{1, 2, 4, 8, 16}));
    EXPECT_EQ(DivisorsOf(1), (TMassOfDels{1}));
    EXPECT_EQ(DivisorsOf(2147483647), (TMassOfDels{1, 2147483647}));
    // The exponents give (4+1)(2+1)(2+1)(2+1) = 135. The count is odd because the root 46340 pairs
    // with itself and must be listed once.
    EXPECT_EQ(DivisorsOf(2147395600).size(), 135u);  // 46340^2 = 2^4 5^2 7^2 331^2, a perfect square
}

TEST(HalvettoMath, PrimeFactorsOfMatchesThePlainLoop) {
    // The plain loop: i from 2 upward while n >= i, with no square-root bound.
    auto plain = [](long long n) {
        TMassOfDels out;
        long long i = 2;
        // Any n below 2 skips the loop, so the expected list for -20 to 1 is empty.
        while (n >= i) {
            if (n % i == 0) {
                out.push_back(i);
                // i stays put after a division so that repeated factors are found: 12 gives 2, 2,
                // then 3.
                n /= i;
            } else {
                ++i;
            }
        }
        return out;
    };
    for (int n = -20; n <= 5000; ++n) ASSERT_EQ(PrimeFactorsOf(n), plain(n)) << n;
    EXPECT_EQ(PrimeFactorsOf(12), (TMassOfDels{2, 2, 3}));
    EXPECT_EQ(PrimeFactorsOf(13), (TMassOfDels{13}));
    // Checked against a fixed list, as the plain loop would count up to 2147483647 here.
    EXPECT_EQ(PrimeFactorsOf(2147483647), (TMassOfDels{2147483647}));
    EXPECT_EQ(PrimeFactorsOf(2147483646), (TMassOfDels{2, 3, 3, 7, 11, 31, 151, 331}));
    EXPECT_EQ(PrimeFactorsOf(1073741824), TMassOfDels(30, 2));
}
