#include "math/Factorize.h"

#include <cstdlib>

namespace qv {

namespace {
// The factor list of a magnitude up to 2^31.
int factorsOf(std::int64_t n, std::int64_t* out) {
    int count = 0;
    for (std::int64_t d = 2; n >= d;) {
        if (d * d > n) {
            out[count++] = n;
            break;
        }
        if (n % d == 0) {
            out[count++] = d;
            n /= d;
        } else {
            ++d;
        }
    }
    return count;
}
}  // namespace

TFactorList Factorize(std::int32_t n) {
    TFactorList list;
    if (n < 2) {
        // One step of the loop, then the quotient is below the divisor.
        if (n % 2 == 0) list.items[list.count++] = 2;
        return list;
    }
    std::int64_t f[32];
    int c = factorsOf(n, f);
    for (int i = 0; i < c; ++i) list.items[static_cast<size_t>(i)] = static_cast<std::int32_t>(f[i]);
    list.count = c;
    return list;
}

std::int64_t FactorGcd(std::int32_t a32, std::int32_t b32) {
    const std::int64_t a = std::llabs(a32), b = std::llabs(b32);
    if (a == 0) return b;
    if (b == 0) return a;
    if (a == 1 || b == 1) return 1;
    std::int64_t A[32], B[32];
    const int na = factorsOf(a, A), nb = factorsOf(b, B);
    std::int64_t result = 1;
    for (int i = 0, j = 0; i < na && j < nb;) {
        if (A[i] == B[j]) {
            result *= A[i];
            ++i;
            ++j;
        } else if (B[j] > A[i]) {
            ++i;
        } else {
            ++j;
        }
    }
    return result;
}

std::int64_t LeastCommonMultiple(std::int32_t a, std::int32_t b) {
    if (a == 0 || b == 0) return 0;
    const std::int64_t g = FactorGcd(a, b);
    return std::llabs(a) / g * std::llabs(b);
}

}  // namespace qv
