// A plain divisor sieve that prints the rows of `quorvanta-cli divisors FROM TO`
// ("n<TAB>d1, d2, ...<TAB>count"): the reference of the side-by-side figures.
// Every d up to the square root of TO is appended, with n / d, to the lists of
// its multiples n in flat arrays (counted first, then filled); one buffered
// writer prints the rows.
//
//   divisor_sieve_plain FROM TO      (1 <= FROM <= TO < 2^32, for ranges that fit in memory)

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: divisor_sieve_plain FROM TO\n");
        return 2;
    }
    const std::uint64_t from = std::strtoull(argv[1], nullptr, 10), to = std::strtoull(argv[2], nullptr, 10);
    if (from < 1 || from > to || to > 4294967295u) return 2;
    const std::uint64_t size = to - from + 1;
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(to)));
    while (root * root > to) --root;
    while ((root + 1) * (root + 1) <= to) ++root;

    std::vector<std::uint32_t> start(size + 1, 0);
    for (std::uint64_t d = 1; d <= root; ++d)
        for (std::uint64_t m = std::max(d * d, (from + d - 1) / d * d); m <= to; m += d) ++start[m - from + 1];
    for (std::uint64_t i = 0; i < size; ++i) start[i + 1] += start[i];
    std::vector<std::uint32_t> small(start[size]), large(start[size]);
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::uint64_t d = 1; d <= root; ++d)
        for (std::uint64_t m = std::max(d * d, (from + d - 1) / d * d); m <= to; m += d) {
            const std::uint32_t at = fill[m - from]++;
            small[at] = static_cast<std::uint32_t>(d);
            large[at] = static_cast<std::uint32_t>(m / d);
        }

    static char buffer[1 << 20];
    size_t used = 0;
    auto room = [&](size_t n) {
        if (sizeof buffer - used < n) {
            std::fwrite(buffer, 1, used, stdout);
            used = 0;
        }
    };
    for (std::uint64_t n = from; n <= to; ++n) {
        const std::uint32_t b = start[n - from], e = start[n - from + 1];
        room(32 + 24 * size_t{e - b});
        char* p = buffer + used;
        p = std::to_chars(p, p + 20, n).ptr;
        *p++ = '\t';
        std::uint32_t count = 0;
        for (std::uint32_t j = b; j < e; ++j, ++count) {
            if (count) p = static_cast<char*>(std::memcpy(p, ", ", 2)) + 2;
            p = std::to_chars(p, p + 20, small[j]).ptr;
        }
        for (std::uint32_t j = e; j-- > b;) {
            if (large[j] == small[j]) continue;
            p = static_cast<char*>(std::memcpy(p, ", ", 2)) + 2;
            p = std::to_chars(p, p + 20, large[j]).ptr;
            ++count;
        }
        *p++ = '\t';
        p = std::to_chars(p, p + 20, count).ptr;
        *p++ = '\n';
        used = static_cast<size_t>(p - buffer);
    }
    std::fwrite(buffer, 1, used, stdout);
    return 0;
}
