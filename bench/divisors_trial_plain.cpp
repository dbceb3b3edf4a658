// The plain peer of `quorvanta-cli divisors A B` beyond 2^32: each number
// factored by trial division over a table of the primes up to the square root
// of B, its divisors made from the factors, sorted and printed with printf in
// the command's text (the number, the list joined by ", ", the count, tabs
// between).
//     divisors_trial_plain A B
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: divisors_trial_plain A B\n");
        return 2;
    }
    const std::uint64_t a = std::strtoull(argv[1], nullptr, 10), b = std::strtoull(argv[2], nullptr, 10);
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(b)));
    while (root * root > b) --root;
    while ((root + 1) * (root + 1) <= b) ++root;
    std::vector<bool> composite(root + 1, false);
    std::vector<std::uint64_t> primes;
    for (std::uint64_t i = 2; i <= root; ++i) {
        if (composite[i]) continue;
        primes.push_back(i);
        for (std::uint64_t j = i * i; j <= root; j += i) composite[j] = true;
    }
    std::vector<std::uint64_t> divisors;
    for (std::uint64_t n = a; n <= b; ++n) {
        divisors.assign(1, 1);
        std::uint64_t rest = n;
        for (std::uint64_t p : primes) {
            if (p * p > rest) break;
            if (rest % p) continue;
            const size_t size = divisors.size();
            std::uint64_t power = 1;
            while (rest % p == 0) {
                rest /= p;
                power *= p;
                for (size_t j = 0; j < size; ++j) divisors.push_back(divisors[j] * power);
            }
        }
        if (rest > 1) {
            const size_t size = divisors.size();
            for (size_t j = 0; j < size; ++j) divisors.push_back(divisors[j] * rest);
        }
        std::sort(divisors.begin(), divisors.end());
        std::printf("%" PRIu64 "\t", n);
        for (size_t k = 0; k < divisors.size(); ++k) std::printf(k ? ", %" PRIu64 : "%" PRIu64, divisors[k]);
        std::printf("\t%zu\n", divisors.size());
        if (n == b) break;
    }
    return 0;
}
