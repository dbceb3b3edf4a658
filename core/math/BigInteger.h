#pragma once
// Whole numbers of any size. The arithmetic is GMP's; its types stay inside
// this unit, so that nothing above the number routines depends on them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class BigInteger {
public:
    BigInteger();
    BigInteger(std::int64_t v);  // NOLINT: a machine number is a whole number
    static BigInteger fromUnsigned(std::uint64_t v);
    BigInteger(const BigInteger& o);
    BigInteger(BigInteger&& o) noexcept;
    BigInteger& operator=(const BigInteger& o);
    BigInteger& operator=(BigInteger&& o) noexcept;
    ~BigInteger();

    // An optional sign and decimal digits, nothing else (no blanks, no empty text).
    static std::optional<BigInteger> parse(std::string_view text);

    std::string toString() const;
    int sign() const;  // -1, 0 or 1
    bool fitsUnsigned64() const;  // 0 <= value < 2^64
    std::uint64_t toUnsigned64() const;  // the low 64 bits of the magnitude
    std::size_t bits() const;  // of the magnitude; 0 for 0

    BigInteger abs() const;
    friend int compare(const BigInteger& a, const BigInteger& b);
    friend bool operator==(const BigInteger& a, const BigInteger& b) { return compare(a, b) == 0; }
    friend bool operator<(const BigInteger& a, const BigInteger& b) { return compare(a, b) < 0; }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    // a mod |m| in [0, |m|); 0 when m is 0.
    friend BigInteger modulo(const BigInteger& a, const BigInteger& m);
    // The exact quotient of a by a divisor b of it.
    friend BigInteger divideExactly(const BigInteger& a, const BigInteger& b);

    // Both of the magnitudes: gcd(0, 0) = 0, lcm with a 0 is 0.
    friend BigInteger gcd(const BigInteger& a, const BigInteger& b);
    friend BigInteger lcm(const BigInteger& a, const BigInteger& b);

    // Prime beyond reasonable doubt (a strong pseudoprime test to many bases
    // and a Lucas test; exact below 2^64).
    bool probablePrime() const;

    // The opaque handle for the number routines that work on the library directly.
    void* raw() { return storage_; }
    const void* raw() const { return storage_; }

private:
    alignas(8) unsigned char storage_[16];
};

int compare(const BigInteger& a, const BigInteger& b);
BigInteger operator*(const BigInteger& a, const BigInteger& b);
BigInteger operator-(const BigInteger& a, const BigInteger& b);
BigInteger modulo(const BigInteger& a, const BigInteger& m);
BigInteger divideExactly(const BigInteger& a, const BigInteger& b);
BigInteger gcd(const BigInteger& a, const BigInteger& b);
BigInteger lcm(const BigInteger& a, const BigInteger& b);

}  // namespace qv
