/*
 * Wraps a GMP integer kept in the object's own storage_ bytes, which the z helpers view as an
 * mpz_t. Every constructor initialises that storage before anything else touches it, and the
 * destructor clears it, so each object owns its number alone. Arithmetic writes into a fresh
 * result and leaves its operands unchanged.
 */
#include "math/BigInteger.h"

#include <gmp.h>

#include <utility>

namespace qv {

static_assert(sizeof(mpz_t) <= 16 && alignof(__mpz_struct) <= 8, "the storage must hold one mpz_t");

namespace {
mpz_ptr z(void* p) { return static_cast<mpz_ptr>(p); }
mpz_srcptr z(const void* p) { return static_cast<mpz_srcptr>(p); }
}  // namespace

BigInteger::BigInteger() { mpz_init(z(storage_)); }
BigInteger::BigInteger(std::int64_t v) {
    mpz_init(z(storage_));
    const bool negative = v < 0;
    // Negated as unsigned, because the lowest int64 value has no positive counterpart: -2^63 gives
    // the magnitude 2^63.
    const std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // Imports one whole 8-byte word, so all 64 bits arrive whatever the width of the platform's
    // long.
    mpz_import(z(storage_), 1, 1, sizeof m, 0, 0, &m);
    if (negative) mpz_neg(z(storage_), z(storage_));
}
BigInteger BigInteger::fromUnsigned(std::uint64_t v) {
    BigInteger r;
    mpz_import(z(r.storage_), 1, 1, sizeof v, 0, 0, &v);
    return r;
}
BigInteger::BigInteger(const BigInteger& o) { mpz_init_set(z(storage_), z(o.storage_)); }
// The source is left holding 0 and is still valid to use or destroy.
BigInteger::BigInteger(BigInteger&& o) noexcept {
    mpz_init(z(storage_));
    mpz_swap(z(storage_), z(o.storage_));
}
BigInteger& BigInteger::operator=(const BigInteger& o) {
    mpz_set(z(storage_), z(o.storage_));
    return *this;
}
BigInteger& BigInteger::operator=(BigInteger&& o) noexcept {
    // The swap hands this object's old number to o, whose destructor will free it.
    mpz_swap(z(storage_), z(o.storage_));
    return *this;
}
BigInteger::~BigInteger() { mpz_clear(z(storage_)); }

// Accepts one optional sign followed by decimal digits only: "+12" gives 12, while "", "-" and "
// 5" give nothing. The digits are checked first and the sign is handled here, so GMP gets a string
// it can always read.
std::optional<BigInteger> BigInteger::parse(std::string_view text) {
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) i = 1;
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    BigInteger r;
    const std::string digits(text.substr(i));
    mpz_set_str(z(r.storage_), digits.c_str(), 10);
    if (text[0] == '-') mpz_neg(z(r.storage_), z(r.storage_));
    return r;
}

std::string BigInteger::toString() const {
    // The size leaves out the sign and the closing null, hence the 2 extra, and it may be one
    // digit too large, hence the trim afterwards.
    std::string s(mpz_sizeinbase(z(storage_), 10) + 2, '\0');
    mpz_get_str(s.data(), 10, z(storage_));
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
}

int BigInteger::sign() const { return mpz_sgn(z(storage_)); }
bool BigInteger::fitsUnsigned64() const { return sign() >= 0 && mpz_sizeinbase(z(storage_), 2) <= 64; }
// Gives the low 64 bits of the magnitude, dropping sign and higher bits: -5 gives 5 and 2^64 + 3
// gives 3. Check fitsUnsigned64 first when the exact value matters.
std::uint64_t BigInteger::toUnsigned64() const {
    // The export writes no word for zero, so this start value is the answer then.
    std::uint64_t v = 0;
    mpz_t low;
    mpz_init(low);
    mpz_abs(low, z(storage_));
    mpz_fdiv_r_2exp(low, low, 64);
    mpz_export(&v, nullptr, 1, sizeof v, 0, 0, low);
    mpz_clear(low);
    return v;
}
// GMP reports a size of 1 for zero, which is counted as 0 bits here.
std::size_t BigInteger::bits() const { return sign() == 0 ? 0 : mpz_sizeinbase(z(storage_), 2); }

BigInteger BigInteger::abs() const {
    BigInteger r;
    mpz_abs(z(r.storage_), z(storage_));
    return r;
}

int compare(const BigInteger& a, const BigInteger& b) {
    const int c = mpz_cmp(z(a.storage_), z(b.storage_));
    return (c > 0) - (c < 0);
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger r;
    mpz_mul(z(r.storage_), z(a.storage_), z(b.storage_));
    return r;
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    BigInteger r;
    mpz_sub(z(r.storage_), z(a.storage_), z(b.storage_));
    return r;
}

// The result is never negative: -7 modulo 3 is 2. A zero modulus gives 0 instead of reaching GMP's
// division by zero.
BigInteger modulo(const BigInteger& a, const BigInteger& m) {
    BigInteger r;
    if (mpz_sgn(z(m.storage_)) != 0) mpz_mod(z(r.storage_), z(a.storage_), z(m.storage_));
    return r;
}

// Valid only when b is not zero and divides a without remainder; otherwise the quotient is
// meaningless.
BigInteger divideExactly(const BigInteger& a, const BigInteger& b) {
    BigInteger r;
    mpz_divexact(z(r.storage_), z(a.storage_), z(b.storage_));
    return r;
}

BigInteger gcd(const BigInteger& a, const BigInteger& b) {
    BigInteger r;
    mpz_gcd(z(r.storage_), z(a.storage_), z(b.storage_));
    return r;
}

BigInteger lcm(const BigInteger& a, const BigInteger& b) {
    BigInteger r;
    mpz_lcm(z(r.storage_), z(a.storage_), z(b.storage_));
    return r;
}

// GMP answers 2 for certainly prime, 1 for probably prime and 0 for composite; the first two both
// count as true.
bool BigInteger::probablePrime() const { return mpz_probab_prime_p(z(storage_), 30) > 0; }

}  // namespace qv
