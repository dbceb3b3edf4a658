// quorvanta-factor: the library's factorisation of one number, in a process of
// its own so that the program can abandon it at once. Reads the number in
// decimal from its argument and writes the prime factors, one a line with
// repetition; exit 0 on success, 1 on anything else.

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_factor.h>
#include <flint/qsieve.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "ParentWatch.h"

namespace {

// The quadratic sieve is the fastest road from 20 to about 70 digits; beyond
// that, and for factors much smaller than the number, the elliptic curves of
// the general routine do better.
constexpr flint_bitcnt_t SieveBits = 230;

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
    } else if (fmpz_bits(n) > 64 && fmpz_bits(n) <= SieveBits) {
        // A few elliptic curves first: a factor of up to about 20 digits falls
        // out in milliseconds, where the sieve would work on the whole number.
        fmpz_t d;
        fmpz_init(d);
        flint_rand_t state;
        flint_randinit(state);
        if (fmpz_bits(n) > 160 && fmpz_factor_ecm(d, 40, 2000, 100000, state, n) && fmpz_cmp_ui(d, 1) > 0 &&
            fmpz_cmp(d, n) < 0) {
            fmpz_t q;
            fmpz_init(q);
            fmpz_divexact(q, n, d);
            _fmpz_factor_append(f, d, 1);
            _fmpz_factor_append(f, q, 1);
            fmpz_clear(q);
        } else {
            qsieve_factor(f, n);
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
    if (argc != 2 || argv[1][0] == '\0' || std::strspn(argv[1], "0123456789") != std::strlen(argv[1])) return 1;
    flint_set_num_threads(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
    fmpz_t n;
    fmpz_init(n);
    if (fmpz_set_str(n, argv[1], 10) != 0) return 1;
    const bool ok = split(n, 0);
    fmpz_clear(n);
    return ok && std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
