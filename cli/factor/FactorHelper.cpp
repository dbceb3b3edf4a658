// quorvanta-factor: the long stages of the factorisation of one number, in a
// process of its own so that the program can abandon it at once. Reads the
// number in decimal from its first argument (the threads to use from the
// optional second) and writes the prime factors, one a line with repetition;
// exit 0 on success, 1 on anything else.

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_factor.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "ParentWatch.h"
#include "math/BigInteger.h"
#include "math/QuadraticSieve.h"

namespace {

// The program's own quadratic sieve (with two large primes from 60 digits on)
// is the fastest road up to OwnSieveBits, on one thread or several; beyond
// that, and for factors much smaller than the number, the elliptic curves of
// the library's general routine do better. Up to QuickCurvesBits the sieve is
// quick enough that fewer curves, for factors of up to about 15 digits, pay
// better.
constexpr flint_bitcnt_t OwnSieveBits = 270, QuickCurvesBits = 220;
unsigned threads = 1;

// A proper factor of n by the program's own sieve; false when it found none.
bool ownSieve(const fmpz_t n, fmpz_t d) {
    char* text = fmpz_get_str(nullptr, 10, n);
    const auto number = qv::BigInteger::parse(text);
    flint_free(text);
    if (!number) return false;
    qv::SieveControl control;
    control.threads = threads;
    const qv::BigInteger f = qv::sieveFactor(*number, control);
    if (f.sign() <= 0) return false;
    return fmpz_set_str(d, f.toString().c_str(), 10) == 0 && fmpz_cmp_ui(d, 1) > 0 && fmpz_cmp(d, n) < 0;
}

bool put(const fmpz_t p) {
    char* text = fmpz_get_str(nullptr, 10, p);
    const bool ok = std::fputs(text, stdout) >= 0 && std::fputc('\n', stdout) != EOF;
    flint_free(text);
    return ok;
}

bool split(const fmpz_t n, int depth);

bool splitList(const fmpz_factor_t f, int depth) {
    for (slong i = 0; i < f->num; ++i)
        for (ulong e = 0; e < f->exp[i]; ++e)
            if (!split(f->p + i, depth + 1)) return false;
    return true;
}

bool split(const fmpz_t n, int depth) {
    if (fmpz_cmp_ui(n, 1) <= 0 || depth > 64) return false;
    if (fmpz_is_probabprime(n)) return put(n);
    fmpz_factor_t f;
    fmpz_factor_init(f);
    fmpz_t root;
    fmpz_init(root);
    const int power = fmpz_is_perfect_power(root, n);
    if (power > 1) {
        _fmpz_factor_append(f, root, static_cast<ulong>(power));
    } else if (fmpz_bits(n) > 64 && fmpz_bits(n) <= OwnSieveBits) {
        // A few elliptic curves first: a factor of up to about 20 digits falls
        // out in milliseconds, where the sieve would work on the whole number.
        const bool quick = fmpz_bits(n) <= QuickCurvesBits;
        fmpz_t d;
        fmpz_init(d);
        flint_rand_t state;
        flint_randinit(state);
        const bool found = (fmpz_bits(n) > 160 && fmpz_factor_ecm(d, quick ? 10 : 40, quick ? 1000 : 2000, quick ? 50000 : 100000, state, n) &&
                            fmpz_cmp_ui(d, 1) > 0 && fmpz_cmp(d, n) < 0) ||
                           ownSieve(n, d);
        if (found) {
            fmpz_t q;
            fmpz_init(q);
            fmpz_divexact(q, n, d);
            _fmpz_factor_append(f, d, 1);
            _fmpz_factor_append(f, q, 1);
            fmpz_clear(q);
        } else {
            fmpz_factor(f, n);
        }
        flint_randclear(state);
        fmpz_clear(d);
    } else {
        fmpz_factor(f, n);
    }
    // The sieve may hand back a composite part; every part is split again.
    fmpz_t product;
    fmpz_init(product);
    fmpz_factor_expand(product, f);
    const bool whole = f->num > 0 && fmpz_equal(product, n) &&
                       (f->num > 1 || f->exp[0] > 1 || fmpz_is_probabprime(f->p));
    const bool ok = whole && splitList(f, depth);
    fmpz_clear(product);
    fmpz_clear(root);
    fmpz_factor_clear(f);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    qv::watchParent();
    auto digits = [](const char* s) { return s[0] != '\0' && std::strspn(s, "0123456789") == std::strlen(s); };
    if (argc < 2 || argc > 3 || !digits(argv[1]) || (argc == 3 && (!digits(argv[2]) || std::strlen(argv[2]) > 4))) return 1;
    threads = argc == 3 ? static_cast<unsigned>(std::stoul(argv[2])) : 1;
    threads = std::clamp(threads, 1u, std::max(1u, std::thread::hardware_concurrency()));
    flint_set_num_threads(static_cast<int>(threads));
    fmpz_t n;
    fmpz_init(n);
    if (fmpz_set_str(n, argv[1], 10) != 0) return 1;
    const bool ok = split(n, 0);
    fmpz_clear(n);
    return ok && std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
