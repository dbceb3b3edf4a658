#include "math/HalvettoMath.h"

#include <algorithm>
#include <cmath>

#include "base/DecimalText.h"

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
    TMassOfDels list;
    if (x < 1) return list;
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(x)));
    while (k * k > x) --k;
    while ((k + 1) * (k + 1) <= x) ++k;
    for (std::int64_t i = 1; i <= k; ++i) {
        if (x % i == 0) {
            list.push_back(i);
            if (x / i != i) list.push_back(x / i);
        }
    }
    SortMassOfDels(list);
    return list;
}

TMassOfDels PrimeFactorsOf(std::int32_t n32) {
    // The plain loop tries every i while n >= i; once i*i exceeds what remains,
    // what remains is prime (or 1), so it is appended at once.
    TMassOfDels list;
    std::int64_t n = n32;
    std::int64_t i = 2;
    while (n >= i) {
        if (i * i > n) {
            list.push_back(n);
            break;
        }
        if (n % i == 0) {
            list.push_back(i);
            n /= i;
        } else {
            ++i;
        }
    }
    return list;
}

void SortMassOfDels(TMassOfDels& list) { std::sort(list.begin(), list.end()); }

}  // namespace qv::HalvettoMath
