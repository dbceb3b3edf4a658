/*
 * Turns floating-point values into text and text into values, with the decimal separator handed in
 * on each call. Writing takes two steps: formatGeneral gets the rounded digits and a power of ten,
 * and layoutDigits places them. Reading checks the text by hand and rewrites it in the form
 * from_chars takes, so the accepted grammar is decided here. roundHalfEven stands apart from both.
 */
#include "base/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qv {

std::string formatGeneral(long double value, char sep) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // This also catches negative zero, which so loses its sign.
    if (value == 0) return "0";

    // d.dddddddddddddde±x: exactly 15 significant digits, correctly rounded.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    auto epos = sci.find('e');
    // Drops the point at index 1: 1234.5 comes as 1.23450000000000e+03 and leaves 12345 with exp10
    // 3.
    std::string digits = sci.substr(0, 1) + sci.substr(2, epos - 2);
    // The exponent is read after rounding, so a carry counts: 999999999999999.9 becomes the digit
    // 1 with exp10 15 and is written 1E15.
    int exp10 = std::stoi(sci.substr(epos + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    return (value < 0 ? "-" : "") + layoutDigits(digits, exp10, sep);
}

// digits must not be empty: the scientific branch takes its first one unasked.
std::string layoutDigits(const std::string& digits, int lead, char sep, int plainBelow) {
    std::string out;
    if (lead >= -4 && lead < plainBelow) {
        if (lead < 0) {
            out += "0";
            out += sep;
            // Digits 15 with lead -3 get two zeros after the separator: 0.0015.
            out.append(static_cast<size_t>(-lead - 1), '0');
            out += digits;
        } else {
            const size_t intLen = static_cast<size_t>(lead + 1);
            // Digits 12 with lead 3 are filled up to 1200; 12345 with lead 2 splits into 123 and
            // 45.
            if (digits.size() <= intLen) {
                out += digits;
                out.append(intLen - digits.size(), '0');
            } else {
                out += digits.substr(0, intLen);
                out += sep;
                out += digits.substr(intLen);
            }
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += sep;
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(lead);
    }
    return out;
}

std::optional<long double> parseDecimalNumber(std::string_view text, char sep) {
    std::string plain;  // the same number in the form from_chars reads
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // from_chars refuses a leading plus, so a minus alone is carried over.
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool digits = false, separator = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            plain += c;
        } else if (c == sep && !separator) {
            separator = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    // Asked before the exponent is added, whose digits would count as well.
    bool mantissaIsZero = plain.find_first_of("123456789") == std::string::npos;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            expDigits = true;
            plain += text[i];
        }
        if (!expDigits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    long double v = 0;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small reads as 0 (underflow), too large does not read. Tell them
        // apart by the decimal order of magnitude.
        if (mantissaIsZero) return 0.0L;
        // order is the power p in 0.ddd x 10^p: 1E-5000 gives 1 - 5000 = -4999 and reads as 0,
        // 1E5000 gives 5001 and does not read.
        long long order = 0;
        auto e = plain.find('e');
        std::string_view mant(plain.data(), e == std::string::npos ? plain.size() : e);
        if (!mant.empty() && mant[0] == '-') mant.remove_prefix(1);
        auto point = mant.find('.');
        std::string_view intPart = mant.substr(0, point);
        auto firstNonZero = intPart.find_first_not_of('0');
        if (firstNonZero != std::string_view::npos) {
            order = static_cast<long long>(intPart.size() - firstNonZero);
        } else if (point != std::string_view::npos) {
            std::string_view frac = mant.substr(point + 1);
            // The mantissa is not zero here, so the search finds a digit: 0.001 gives -2.
            order = -static_cast<long long>(frac.find_first_not_of('0'));
        }
        if (e != std::string::npos) {
            long long ev = 0;
            size_t k = e + 1;
            bool neg = k < plain.size() && plain[k] == '-';
            if (k < plain.size() && (plain[k] == '-' || plain[k] == '+')) ++k;
            // The cap keeps a very long exponent from overflowing ev.
            for (; k < plain.size(); ++k) ev = std::min(ev * 10 + (plain[k] - '0'), 1000000000LL);
            order += neg ? -ev : ev;
        }
        if (order < 0) return 0.0L;
        return std::nullopt;
    }
    if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
    // Subnormal values and negative zero become plain 0 as well.
    if (std::fabs(v) < std::numeric_limits<long double>::min()) v = 0;
    return v;
}

// NaN gives 0. The limits lie just inside the 64-bit range, since casting a value beyond it is
// undefined; 2.5 gives 2 and 3.5 gives 4.
std::int64_t roundHalfEven(long double value) {
    if (std::isnan(value)) return 0;
    constexpr long double lim = 9.2e18L;
    if (value > lim) return static_cast<std::int64_t>(lim);
    if (value < -lim) return static_cast<std::int64_t>(-lim);
    return static_cast<std::int64_t>(std::nearbyint(value));  // default rounding: to nearest, ties to even
}

}  // namespace qv
