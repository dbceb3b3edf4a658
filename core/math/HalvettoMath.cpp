#include "math/HalvettoMath.h"

#include <algorithm>

#include "base/DecimalText.h"
#include "math/DivisorTable.h"
#include "math/Factorize.h"

namespace qv::HalvettoMath {

int SysCharToDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 0;
}

std::string SysStrToDec(std::string_view s, int b) {
    // Horner's rule with a check after every digit, so that a long text of
    // leading zeros is fine and a long text of other digits cannot overflow.
    std::uint64_t value = 0;
    for (char c : s) {
        value = value * static_cast<std::uint64_t>(b) + static_cast<std::uint64_t>(SysCharToDigit(c));
        if (value > 2147483647ULL) throw ConversionError("number above 2147483647");
    }
    return std::to_string(value);
}

std::string DecToSysStr(std::string_view t, int b) {
    auto parsed = parseDecimalInt(t);
    if (!parsed) throw ConversionError("'" + std::string(t) + "' is not a valid integer value");
    std::uint32_t value = static_cast<std::uint32_t>(*parsed);
    if (b == 0) b = 2;
    if (b < 2 || b > 36) throw ConversionError("base out of range");
    std::string out;
    do {
        out.push_back(DigitAlphabet[value % static_cast<std::uint32_t>(b)]);
        value /= static_cast<std::uint32_t>(b);
    } while (value != 0);
    std::reverse(out.begin(), out.end());
    return out;
}

std::string ExpNotation(std::string_view t) {
    std::string s(t);
    auto pos = s.find('E');
    if (pos != std::string::npos) s.replace(pos, 1, " x 10 ^ ");
    return s;
}

TMassOfDels DivisorsOf(std::int32_t x) {
    if (x < 1) return {};
    std::vector<std::uint64_t> divisors;
    divisorsOf(static_cast<std::uint32_t>(x), divisors);
    return TMassOfDels(divisors.begin(), divisors.end());
}

TMassOfDels PrimeFactorsOf(std::int32_t n) {
    // The plain loop tries every i while n >= i: nothing below 2, else the prime factors.
    if (n < 2) return {};
    std::uint32_t factors[32];
    const int count = primeFactors(static_cast<std::uint32_t>(n), factors);
    return TMassOfDels(factors, factors + count);
}

void SortMassOfDels(TMassOfDels& list) { std::sort(list.begin(), list.end()); }

}  // namespace qv::HalvettoMath
