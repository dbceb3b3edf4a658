#include "math/WholeRoots.h"

#include <gmp.h>

#include <string>

namespace qv {

namespace {

struct Mpz {
    mpz_t v;
    Mpz() { mpz_init(v); }
    ~Mpz() { mpz_clear(v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
};

void setUnsigned(mpz_t z, std::uint64_t n) { mpz_import(z, 1, 1, sizeof n, 0, 0, &n); }

std::string digitsOf(const mpz_t z) {
    std::string s(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, z);
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
}

// Adds one to a text of decimal digits.
void increment(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string wholeRootText(std::uint64_t n, int k, char sep) {
    Mpz x, root;
    setUnsigned(x.v, n);
    if (mpz_root(root.v, x.v, static_cast<unsigned long>(k)) != 0) return digitsOf(root.v);

    // The root truncated to Fraction digits after the point: the k-th root of n * 10^(k * Fraction).
    constexpr int Fraction = MaxRootDigits;
    Mpz scaled, power;
    mpz_ui_pow_ui(power.v, 10, static_cast<unsigned long>(k * Fraction));
    mpz_mul(scaled.v, x.v, power.v);
    mpz_root(root.v, scaled.v, static_cast<unsigned long>(k));
    std::string all = digitsOf(root.v);
    if (all.size() <= static_cast<size_t>(Fraction)) all.insert(0, Fraction + 1 - all.size(), '0');
    const size_t wholeDigits = all.size() - Fraction;
    // Significant digits begin at the first that is not 0 (a root below 1 has leading zeros).
    const size_t lead = all.find_first_not_of('0');

    std::string whole;
    for (int digits = 15; digits <= MaxRootDigits; ++digits) {
        const size_t keep = std::min(all.size(), lead + static_cast<size_t>(digits));
        std::string kept = all.substr(0, keep);
        if (keep < all.size() && all[keep] >= '5') increment(kept);
        // The kept digits carry the whole part (it may have grown by one digit) and part of the fraction.
        const size_t grown = kept.size() - keep;
        const size_t w = wholeDigits + grown;
        std::string intPart = w <= kept.size() ? kept.substr(0, w) : kept + std::string(w - kept.size(), '0');
        std::string frac = w < kept.size() ? kept.substr(w) : std::string();
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        const size_t nonzero = intPart.find_first_not_of('0');
        intPart = nonzero == std::string::npos ? "0" : intPart.substr(nonzero);
        if (!frac.empty()) return intPart + sep + frac;
        whole = intPart;
    }
    return "\u2248" + whole;
}

std::string wholePowerText(std::uint64_t n, bool negative, int p) {
    Mpz x, r;
    setUnsigned(x.v, n);
    mpz_pow_ui(r.v, x.v, static_cast<unsigned long>(p));
    if (negative && p % 2 == 1) mpz_neg(r.v, r.v);
    return digitsOf(r.v);
}

}  // namespace qv
