#pragma once
// Number-math unit: positional bases 2 to 36, divisor and prime-factor lists.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

using TMassOfDels = std::vector<std::int64_t>;

// A number text that cannot be converted (a value above 2147483647, or a decimal
// text that is no 32-bit integer).
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace HalvettoMath {

constexpr std::string_view DigitAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int SysCharToDigit(char c);
// Value of a number text in base b as a decimal text; throws ConversionError
// when the value exceeds 2147483647.
std::string SysStrToDec(std::string_view s, int b);
// A signed 32-bit decimal text written in base b as an unsigned 32-bit value;
// throws ConversionError when t is no such integer.
std::string DecToSysStr(std::string_view t, int b);
std::string ExpNotation(std::string_view t);
TMassOfDels DivisorsOf(std::int32_t x);
TMassOfDels PrimeFactorsOf(std::int32_t n);
void SortMassOfDels(TMassOfDels& list);

}  // namespace HalvettoMath
}  // namespace qv
