#include "graph/GridNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/NumberFormat.h"

namespace qv {

namespace {

// Below this a whole value is written out; beyond it the digits would fill
// more than a picture's width with zeros.
constexpr int PlainWholeDigits = 21;
constexpr int GeneralDigits = 15;

std::string digitsOf(unsigned __int128 n) {
    std::string s;
    do {
        s += static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    std::reverse(s.begin(), s.end());
    return s;
}

// Rounds the digit string s (value s x 10^e) to n significant digits, halves
// to the even neighbour; a carry may lengthen it by one digit ("999" to "1000").
void roundDigits(std::string& s, int& e, int n) {
    if (static_cast<int>(s.size()) <= n) return;
    const std::string rest = s.substr(static_cast<size_t>(n));
    e += static_cast<int>(rest.size());
    s.resize(static_cast<size_t>(n));
    bool up = rest[0] > '5';
    if (rest[0] == '5') {
        const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string::npos;
        up = beyondHalf || (s.back() - '0') % 2 == 1;
    }
    if (!up) return;
    int i = static_cast<int>(s.size()) - 1;
    while (i >= 0 && s[static_cast<size_t>(i)] == '9') s[static_cast<size_t>(i--)] = '0';
    if (i >= 0)
        ++s[static_cast<size_t>(i)];
    else
        s.insert(s.begin(), '1');
}

void trimZeros(std::string& s, int& e) {
    while (s.size() > 1 && s.back() == '0') {
        s.pop_back();
        ++e;
    }
}

}  // namespace

GridDecimal fieldDecimal(long double value) {
    GridDecimal d;
    if (!std::isfinite(value) || value == 0) return d;
    const std::string t = formatGeneral(value, '.');
    size_t i = 0;
    if (t[i] == '-') {
        d.negative = true;
        ++i;
    }
    std::string digits;
    int exponent = 0;
    bool point = false;
    for (; i < t.size() && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            point = true;
            continue;
        }
        digits += t[i];
        if (point) --exponent;
    }
    if (i < t.size()) exponent += std::atoi(t.c_str() + i + 1);
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    digits.erase(0, first);
    trimZeros(digits, exponent);
    d.digits = std::strtoull(digits.c_str(), nullptr, 10);
    d.exponent = exponent;
    return d;
}

GridNumbers::GridNumbers(long double step, bool mirrored, char decimalSeparator)
    : step_(fieldDecimal(step)), sep_(decimalSeparator) {
    if (mirrored) step_.negative = !step_.negative;
    stepDecade_ = static_cast<int>(digitsOf(step_.digits).size()) - 1 + step_.exponent;
}

std::string GridNumbers::text(std::int64_t k) const {
    if (k == 0 || step_.digits == 0) return "0";
    // |k| < 2^63 and the step has at most 15 digits: the product fits 128 bits.
    const unsigned __int128 magnitude =
        static_cast<unsigned __int128>(k < 0 ? -static_cast<unsigned __int128>(k) : static_cast<unsigned __int128>(k)) *
        step_.digits;
    std::string s = digitsOf(magnitude);
    int e = step_.exponent;
    trimZeros(s, e);
    std::string out = (k < 0) != step_.negative ? "-" : "";
    int top = static_cast<int>(s.size()) - 1 + e;  // the value is about 10^top
    if (e >= 0 && top < PlainWholeDigits) {
        out += s;
        out.append(static_cast<size_t>(e), '0');
        return out;
    }
    // Rounded at the step's own decade neighbouring lines still differ: two
    // values a step apart move by at most half that decade each.
    const int precision = std::max(GeneralDigits, top - stepDecade_ + 1);
    roundDigits(s, e, precision);
    trimZeros(s, e);
    top = static_cast<int>(s.size()) - 1 + e;
    return out + layoutDigits(s, top, sep_, precision);
}

}  // namespace qv
