#include "math/QuadraticSieve.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

#include "math/PollardBrent.h"
#include "math/Gf2Dependencies.h"
#include "math/LargePrimeGraph.h"

namespace qv {

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

struct Mpz {
    mpz_t v;
    Mpz() { mpz_init(v); }
    Mpz(const Mpz& o) { mpz_init_set(v, o.v); }
    Mpz(Mpz&& o) noexcept {
        mpz_init(v);
        mpz_swap(v, o.v);
    }
    Mpz& operator=(const Mpz& o) {
        mpz_set(v, o.v);
        return *this;
    }
    Mpz& operator=(Mpz&& o) noexcept {
        mpz_swap(v, o.v);
        return *this;
    }
    ~Mpz() { mpz_clear(v); }
};

// The sieve works on blocks that fit the first-level data cache.
constexpr u32 BlockBits = 15, Block = u32{1} << BlockBits;
// Base primes from here up find the candidates they divide by sieving the block again.
constexpr u32 ResieveFrom = 8192;

// Sizes by the bits of kN: primes in the factor base, length of the sieve
// interval, and the large-prime bound as a multiple of the largest base prime.
struct Size {
    double bits, base, interval, largeMultiple;
};
constexpr Size Sizes[] = {
    {40, 40, 8192, 20},        {64, 70, 16384, 30},       {80, 110, 16384, 30},      {96, 170, 32768, 40},
    {112, 260, 32768, 40},     {128, 400, 32768, 50},     {144, 600, 65536, 50},     {160, 1100, 65536, 60},
    {176, 1700, 65536, 60},    {192, 6600, 98304, 70},    {208, 9000, 131072, 80},   {224, 9600, 131072, 80},
    {240, 12000, 196608, 100}, {256, 14400, 196608, 100}, {272, 20800, 262144, 120}, {288, 28800, 262144, 120},
    {304, 38400, 262144, 120},
};

Size sizeFor(double bits) {
    const std::size_t last = std::size(Sizes) - 1;
    if (bits <= Sizes[0].bits) return Sizes[0];
    if (bits >= Sizes[last].bits) return Sizes[last];
    std::size_t i = 0;
    while (Sizes[i + 1].bits < bits) ++i;
    const Size& a = Sizes[i];
    const Size& b = Sizes[i + 1];
    const double t = (bits - a.bits) / (b.bits - a.bits);
    auto mix = [t](double x, double y) { return x + t * (y - x); };
    Size s{bits, mix(a.base, b.base), mix(a.interval, b.interval), mix(a.largeMultiple, b.largeMultiple)};
    s.interval = std::max(2048.0, std::round(s.interval / 2048) * 2048);
    return s;
}


u32 powMod(u64 a, u64 e, u32 p) {
    u64 r = 1;
    a %= p;
    for (; e; e >>= 1) {
        if (e & 1) r = r * a % p;
        a = a * a % p;
    }
    return static_cast<u32>(r);
}

u32 invMod(u32 a, u32 p) {
    std::int64_t t = 0, newT = 1, r = p, newR = a % p;
    while (newR) {
        const std::int64_t q = r / newR;
        std::tie(t, newT) = std::pair(newT, t - q * newT);
        std::tie(r, newR) = std::pair(newR, r - q * newR);
    }
    return static_cast<u32>(t < 0 ? t + p : t);
}

// A square root of the quadratic residue a modulo the odd prime p (Tonelli and Shanks).
u32 sqrtMod(u32 a, u32 p) {
    a %= p;
    if (a == 0) return 0;
    if (p % 4 == 3) return powMod(a, (p + 1) / 4, p);
    u32 q = p - 1;
    int s = 0;
    while (q % 2 == 0) {
        q /= 2;
        ++s;
    }
    u32 z = 2;
    while (powMod(z, (p - 1) / 2, p) != p - 1) ++z;
    u64 c = powMod(z, q, p), x = powMod(a, (q + 1) / 2, p), t = powMod(a, q, p);
    int m = s;
    while (t != 1) {
        int i = 0;
        for (u64 tt = t; tt != 1; tt = tt * tt % p) ++i;
        u64 b = c;
        for (int j = 0; j < m - i - 1; ++j) b = b * b % p;
        x = x * b % p;
        c = b * b % p;
        t = t * c % p;
        m = i;
    }
    return static_cast<u32>(x);
}

std::vector<u32> oddPrimesBelow(u32 limit) {
    std::vector<char> composite(limit, 0);
    std::vector<u32> out;
    for (u32 p = 3; p < limit; p += 2) {
        if (composite[p]) continue;
        out.push_back(p);
        for (u64 k = u64{p} * p; k < limit; k += 2 * p) composite[k] = 1;
    }
    return out;
}

double log2Of(mpz_srcptr x) {
    long e = 0;
    const double d = mpz_get_d_2exp(&e, x);
    return std::log2(std::fabs(d)) + static_cast<double>(e);
}

// The Jacobi symbol (a / m) for odd m.
int jacobi(u32 a, u32 m) {
    int t = 1;
    a %= m;
    while (a != 0) {
        const int z = std::countr_zero(a);
        a >>= z;
        if ((z & 1) && (m % 8 == 3 || m % 8 == 5)) t = -t;
        if (a % 4 == 3 && m % 4 == 3) t = -t;
        std::swap(a, m);
        a %= m;
    }
    return m == 1 ? t : 0;
}

// Knuth and Schroeppel's choice of the multiplier k: the one whose kN has the
// most small primes among its quadratic residues, weighed against its size.
u32 chooseMultiplier(mpz_srcptr n) {
    static constexpr u32 Candidates[] = {1,  3,  5,  7,  11, 13, 15, 17, 19, 21, 23, 29, 31, 33, 35, 37,
                                         39, 41, 43, 47, 51, 53, 55, 57, 59, 61, 65, 67, 69, 71, 73};
    constexpr std::size_t K = std::size(Candidates);
    // What depends on the primes alone, once: their weights and which k are residues.
    struct Table {
        std::vector<u32> primes;
        std::vector<double> residueWeight, divisorWeight;
        std::vector<std::array<int, K>> symbol;
    };
    static const Table table = [] {
        Table t;
        t.primes = oddPrimesBelow(1200);
        for (u32 p : t.primes) {
            const double lp = std::log(static_cast<double>(p));
            t.residueWeight.push_back(2 * lp / (p - 1));
            t.divisorWeight.push_back(lp / p);
            std::array<int, K> s{};
            for (std::size_t j = 0; j < K; ++j) s[j] = jacobi(Candidates[j], p);
            t.symbol.push_back(s);
        }
        return t;
    }();
    const u32 n8 = static_cast<u32>(mpz_fdiv_ui(n, 8));
    std::array<double, K> score{};
    for (std::size_t j = 0; j < K; ++j) {
        score[j] = -0.5 * std::log(static_cast<double>(Candidates[j]));
        switch (Candidates[j] * n8 % 8) {
            case 1: score[j] += 2 * std::log(2.0); break;
            case 5: score[j] += std::log(2.0); break;
            default: score[j] += 0.5 * std::log(2.0); break;
        }
    }
    for (std::size_t i = 0; i < table.primes.size(); ++i) {
        const u32 p = table.primes[i];
        const int nSymbol = jacobi(static_cast<u32>(mpz_fdiv_ui(n, p)), p);
        for (std::size_t j = 0; j < K; ++j) {
            const int s = table.symbol[i][j];
            if (s == 0)
                score[j] += table.divisorWeight[i];
            else if (s * nSymbol == 1)
                score[j] += table.residueWeight[i];
        }
    }
    return Candidates[std::max_element(score.begin(), score.end()) - score.begin()];
}

// One strong test to base 2: a rare pseudoprime costs one lost relation, not a wrong one.
bool probablyPrime(u64 n) {
    const pollard::Montgomery<u64> m(n);
    return pollard::strongProbablePrime(m, u64{2});
}
// Short rho runs: a rest that does not split quickly is let go.
constexpr pollard::RhoLimits<u64> SplitRho{.batch = 32, .tries = 4, .longestRound = u64{1} << 16};

// A relation: y^2 = the product of the listed base columns (with repetition)
// times the large primes, modulo n. Column 0 is -1, column 1 is 2, column
// i >= 2 the base prime of that index. As the sieve finds it, a relation has
// up to two large primes (1 for each missing one); a whole relation made from
// a cycle of them has each large prime twice, and holds their product once in
// `roots`.
struct Relation {
    Mpz y;
    std::vector<u32> columns;
    u64 large[2] = {1, 1};
    std::vector<u64> roots;
};

// What every worker reads, fixed once the factor base is made.
struct Setup {
    Mpz n, kn;
    std::vector<u32> prime, root;  // index 0 and 1 unused (-1 and 2)
    std::vector<std::uint8_t> logp;
    std::vector<u64> reciprocal;  // 2^64 / p rounded up, for the remainders of trial division
    u32 smallEnd = 2;    // primes below this index are not sieved, only tried
    u32 largeStart = 2;  // primes from this index on are at least a block
    u32 resieveStart = 2;  // primes from this index on find their candidates by sieving again
    u32 interval = 0, half = 0;
    u64 largeBound = 0;   // each large prime is below this
    u64 doubleBound = 0;  // a rest of two large primes is below this (0: one large prime only)
    u64 baseSquare = 0;   // a rest below the square of the largest base prime is a prime
    std::uint8_t start = 0;  // the sieve's starting byte: a sum reaching 128 is a candidate
    int aFactors = 1;
    u32 qFirst = 2, qEnd = 2;  // where the factors of A but the last are drawn
    double aLog2 = 0;          // log2 of the ideal A
};

// Everything the workers hand in, and when they have handed in enough.
struct Store {
    std::mutex lock;
    std::vector<Relation> whole, partial;
    LargePrimeGraph graph;  // an edge for each partial relation, by its index
    std::set<std::vector<u32>> usedA;
    std::size_t wanted = 0;
    std::atomic<bool> enough{false}, stopped{false}, exhausted{false};

    void add(std::vector<Relation>& found) {
        std::lock_guard<std::mutex> hold(lock);
        for (Relation& r : found) {
            if (r.large[0] == 1 && r.large[1] == 1) {
                whole.push_back(std::move(r));
                continue;
            }
            graph.add(r.large[0], r.large[1]);
            partial.push_back(std::move(r));
        }
        found.clear();
        if (count() >= wanted) enough = true;
    }

    // The whole relations there are, counting one for each cycle of partial ones.
    std::size_t count() const { return whole.size() + graph.cycleCount(); }

    // The whole relations, and one made from each cycle of partial ones: the
    // product of their y, their columns together and each large prime once.
    std::vector<Relation> everyWhole(mpz_srcptr n) const {
        std::vector<Relation> out = whole;
        std::vector<u64> ends;
        for (const auto& cycle : graph.cycles()) {
            Relation r;
            mpz_set_ui(r.y.v, 1);
            ends.clear();
            for (u32 e : cycle) {
                const Relation& p = partial[e];
                mpz_mul(r.y.v, r.y.v, p.y.v);
                mpz_mod(r.y.v, r.y.v, n);
                r.columns.insert(r.columns.end(), p.columns.begin(), p.columns.end());
                ends.push_back(p.large[0]);
                ends.push_back(p.large[1]);
            }
            // Every vertex of a simple cycle is the end of two of its edges.
            std::sort(ends.begin(), ends.end());
            for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
                if (ends[i] != 1) r.roots.push_back(ends[i]);
            out.push_back(std::move(r));
        }
        return out;
    }
};

class Worker {
public:
    Worker(const Setup& s, Store& store, u64 seed) : s_(s), store_(store), rng_(seed) {
        const std::size_t f = s.prime.size();
        r1_.resize(f);
        r2_.resize(f);
        next1_.resize(f);
        next2_.resize(f);
        again1_.resize(f);
        again2_.resize(f);
        inA_.resize(f);
        // Room for every hit a block can get from the large primes.
        blocks_ = (s.interval + Block - 1) / Block;
        for (std::size_t j = s.largeStart; j < f; ++j) bucketRoom_ += 2 * (Block / s.prime[j] + 1);
        bucketData_.resize(blocks_ * bucketRoom_);
        bucketFill_.resize(blocks_);
        sieve_.resize(Block + 8);
    }

    // Sieves until enough relations are in, the store is stopped or the time
    // is up; the next call goes on with the same A.
    void runUntil(std::chrono::steady_clock::time_point until) {
        while (!store_.enough && !store_.stopped && !store_.exhausted) {
            if (poly_ == polys_) {
                if (!chooseA()) {
                    store_.exhausted = true;
                    return;
                }
                startA();
                polys_ = u32{1} << (s_.aFactors - 1);
                poly_ = 0;
            }
            if (poly_ > 0) nextB(poly_);
            ++poly_;
            sievePolynomial();
            if (!found_.empty()) store_.add(found_);
            if (std::chrono::steady_clock::now() >= until) return;
        }
    }

private:
    u64 random() {  // splitmix64
        u64 z = (rng_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // A = a product of base primes near the ideal size, not used before.
    bool chooseA() {
        const int k = s_.aFactors;
        const u32 f = static_cast<u32>(s_.prime.size());
        for (int attempt = 0; attempt < 2000; ++attempt) {
            std::vector<u32> q;
            double logs = 0;
            const u32 width = s_.qEnd - s_.qFirst;
            bool clash = false;
            for (int j = 0; j + 1 < k; ++j) {
                const u32 i = s_.qFirst + static_cast<u32>(random() % width);
                if (std::find(q.begin(), q.end(), i) != q.end()) {
                    clash = true;
                    break;
                }
                q.push_back(i);
                logs += std::log2(static_cast<double>(s_.prime[i]));
            }
            if (clash) continue;
            const double want = std::exp2(s_.aLog2 - logs);
            if (want < s_.prime[s_.smallEnd] || want > s_.prime[f - 1]) continue;
            u32 i = static_cast<u32>(std::lower_bound(s_.prime.begin() + s_.smallEnd, s_.prime.end(), static_cast<u32>(want)) -
                                     s_.prime.begin());
            if (i >= f) i = f - 1;
            if (i > s_.smallEnd && want - s_.prime[i - 1] < s_.prime[i] - want) --i;
            // The nearest free prime on either side.
            u32 pick = f;
            for (u32 d = 0; d < 8 && pick == f; ++d) {
                for (u32 c : {i + d, i - d}) {
                    if (c < s_.smallEnd || c >= f || std::find(q.begin(), q.end(), c) != q.end()) continue;
                    pick = c;
                    break;
                }
            }
            if (pick == f) continue;
            q.push_back(pick);
            std::sort(q.begin(), q.end());
            {
                std::lock_guard<std::mutex> hold(store_.lock);
                if (!store_.usedA.insert(q).second) continue;
            }
            q_ = std::move(q);
            return true;
        }
        return false;
    }

    void startA() {
        const int k = s_.aFactors;
        const std::size_t f = s_.prime.size();
        mpz_set_ui(a_.v, 1);
        for (u32 i : q_) mpz_mul_ui(a_.v, a_.v, s_.prime[i]);
        bl_.resize(k);
        mpz_set_ui(b_.v, 0);
        Mpz aq;
        for (int j = 0; j < k; ++j) {
            const u32 p = s_.prime[q_[j]];
            mpz_divexact_ui(aq.v, a_.v, p);
            u64 g = u64{s_.root[q_[j]]} * invMod(static_cast<u32>(mpz_fdiv_ui(aq.v, p)), p) % p;
            if (g > p / 2) g = p - g;
            mpz_mul_ui(bl_[j].v, aq.v, g);
            mpz_add(b_.v, b_.v, bl_[j].v);
        }
        std::fill(inA_.begin(), inA_.end(), 0);
        for (u32 i : q_) inA_[i] = 1;
        bainv_.assign(static_cast<std::size_t>(k) * f, 0);
        for (std::size_t i = 2; i < f; ++i) {
            if (inA_[i]) continue;
            const u32 p = s_.prime[i];
            const u32 ainv = invMod(static_cast<u32>(mpz_fdiv_ui(a_.v, p)), p);
            for (int j = 0; j < k; ++j)
                bainv_[j * f + i] = static_cast<u32>(2 * (mpz_fdiv_ui(bl_[j].v, p) * ainv % p) % p);
            const u64 b = mpz_fdiv_ui(b_.v, p), t = s_.root[i], m = s_.half % p;
            r1_[i] = static_cast<u32>((ainv * ((t + p - b) % p) + m) % p);
            r2_[i] = static_cast<u32>((ainv * ((2 * p - t - b) % p) + m) % p);
        }
        setC();
    }

    void setC() {
        mpz_mul(c_.v, b_.v, b_.v);
        mpz_sub(c_.v, c_.v, s_.kn.v);
        mpz_divexact(c_.v, c_.v, a_.v);
    }

    // The i-th polynomial of this A in Gray-code order: one B_v changes sign.
    void nextB(u32 i) {
        const int v = std::countr_zero(i);
        const bool minus = ((i ^ (i >> 1)) >> v) & 1;
        if (minus) {
            mpz_submul_ui(b_.v, bl_[v].v, 2);
        } else {
            mpz_addmul_ui(b_.v, bl_[v].v, 2);
        }
        setC();
        const std::size_t f = s_.prime.size();
        const u32* delta = &bainv_[v * f];
        for (std::size_t j = 2; j < f; ++j) {
            if (inA_[j]) continue;
            const u32 p = s_.prime[j], d = delta[j];
            if (minus) {
                r1_[j] = r1_[j] + d >= p ? r1_[j] + d - p : r1_[j] + d;
                r2_[j] = r2_[j] + d >= p ? r2_[j] + d - p : r2_[j] + d;
            } else {
                r1_[j] = r1_[j] >= d ? r1_[j] - d : r1_[j] + p - d;
                r2_[j] = r2_[j] >= d ? r2_[j] - d : r2_[j] + p - d;
            }
        }
    }

    void sievePolynomial() {
        const std::size_t f = s_.prime.size();
        const u32 length = s_.interval;
        u32* data = bucketData_.data();
        u32* fill = bucketFill_.data();
        const std::size_t room = bucketRoom_;
        for (u32 b = 0; b < blocks_; ++b) fill[b] = static_cast<u32>(b * room);
        auto put = [&](u32 pos, u32 tag) { data[fill[pos >> BlockBits]++] = tag | (pos & (Block - 1)); };
        std::size_t j = s_.largeStart;
        for (; j < f && s_.prime[j] < length; ++j) {
            if (inA_[j]) continue;
            const u32 p = s_.prime[j], tag = static_cast<u32>(j - s_.largeStart) << 16;
            for (u32 pos = r1_[j]; pos < length; pos += p) put(pos, tag);
            if (r2_[j] != r1_[j])
                for (u32 pos = r2_[j]; pos < length; pos += p) put(pos, tag);
        }
        // Primes beyond the interval hit it once a root at most.
        for (; j < f; ++j) {
            const u32 tag = static_cast<u32>(j - s_.largeStart) << 16, a = r1_[j], b = r2_[j];
            if (inA_[j]) continue;
            if (a < length) put(a, tag);
            if (b < length && b != a) put(b, tag);
        }
        // The two roots of a prime advance together, the smaller one first; the
        // primes of A have no place to start.
        for (std::size_t j = s_.smallEnd; j < s_.largeStart; ++j) {
            next1_[j] = inA_[j] ? UINT32_MAX : std::min(r1_[j], r2_[j]);
            next2_[j] = inA_[j] || r1_[j] == r2_[j] ? UINT32_MAX : std::max(r1_[j], r2_[j]);
        }
        std::uint8_t* sv = sieve_.data();
        for (u32 block = 0; block * Block < length; ++block) {
            const u32 base = block * Block, size = std::min(Block, length - base), end = base + size;
            std::memset(sv, s_.start, size);
            std::memset(sv + size, 0, 8);
            // Where the resieved primes start in this block, for the second pass.
            std::copy(next1_.begin() + s_.resieveStart, next1_.begin() + s_.largeStart, again1_.begin() + s_.resieveStart);
            std::copy(next2_.begin() + s_.resieveStart, next2_.begin() + s_.largeStart, again2_.begin() + s_.resieveStart);
            for (std::size_t j = s_.smallEnd; j < s_.largeStart; ++j) {
                const u32 p = s_.prime[j];
                const std::uint8_t lg = s_.logp[j];
                u32 x1 = next1_[j], x2 = next2_[j];
                if (x2 == UINT32_MAX) {
                    for (; x1 < end; x1 += p) sv[x1 - base] += lg;
                    next1_[j] = x1;
                    continue;
                }
                for (; x2 < end; x1 += p, x2 += p) {
                    sv[x1 - base] += lg;
                    sv[x2 - base] += lg;
                }
                if (x1 < end) {
                    sv[x1 - base] += lg;
                    x1 += p;
                    std::swap(x1, x2);
                }
                next1_[j] = x1;
                next2_[j] = x2;
            }
            const std::span<const u32> bucket(data + block * room, data + fill[block]);
            const std::uint8_t* lps = s_.logp.data() + s_.largeStart;
            for (u32 e : bucket) sv[e & 0xffff] += lps[e >> 16];
            candidates_.clear();
            for (u32 x = 0; x < size; x += 8) {
                u64 word;
                std::memcpy(&word, sv + x, 8);
                if (!(word & 0x8080808080808080ull)) continue;
                for (u32 y = x; y < x + 8 && y < size; ++y)
                    if (sv[y] & 0x80) {
                        slot_[y] = static_cast<std::uint16_t>(candidates_.size());
                        candidates_.push_back(y);
                        if (hits_.size() < candidates_.size()) hits_.emplace_back();
                        hits_[candidates_.size() - 1].clear();
                    }
                if (candidates_.size() >= 0xff00) break;
            }
            if (candidates_.empty()) continue;
            auto hit = [&](u32 at, u32 j) {
                if ((sv[at] & 0x80) && slot_[at] < candidates_.size() && candidates_[slot_[at]] == at) hits_[slot_[at]].push_back(j);
            };
            // The primes from ResieveFrom up sieve the block again, noting where they
            // meet a candidate: cheaper than a remainder for each such prime and
            // candidate, where the smaller ones hit too often for that.
            for (u32 j = s_.resieveStart; j < s_.largeStart; ++j) {
                const u32 p = s_.prime[j];
                for (u32 x = again1_[j]; x < end; x += p) hit(x - base, j);
                if (again2_[j] != UINT32_MAX)
                    for (u32 x = again2_[j]; x < end; x += p) hit(x - base, j);
            }
            // One pass over the bucket hands each candidate its large base primes.
            for (u32 e : bucket) hit(e & 0xffff, s_.largeStart + (e >> 16));
            for (std::size_t c = 0; c < candidates_.size(); ++c) tryValue(base + candidates_[c], hits_[c]);
        }
    }

    // Divides g by p as often as it goes; notes the column each time.
    void divideOut(u32 column, u32 p, std::vector<u32>& columns) {
        while (mpz_divisible_ui_p(g_.v, p)) {
            mpz_divexact_ui(g_.v, g_.v, p);
            columns.push_back(column);
        }
    }

    // g(x) = A x^2 + 2 B x + C at the candidate position: kept when it splits
    // over the base but for one prime below the large bound.
    void tryValue(u32 pos, const std::vector<u32>& largeHits) {
        const long x = static_cast<long>(pos) - static_cast<long>(s_.half);
        Relation rel;
        mpz_mul_si(rel.y.v, a_.v, x);
        mpz_add(rel.y.v, rel.y.v, b_.v);
        mpz_add(g_.v, rel.y.v, b_.v);
        mpz_mul_si(g_.v, g_.v, x);
        mpz_add(g_.v, g_.v, c_.v);
        if (mpz_sgn(g_.v) == 0) return;
        std::vector<u32>& cols = rel.columns;
        if (mpz_sgn(g_.v) < 0) {
            cols.push_back(0);
            mpz_neg(g_.v, g_.v);
        }
        const auto twos = mpz_scan1(g_.v, 0);
        mpz_tdiv_q_2exp(g_.v, g_.v, twos);
        cols.insert(cols.end(), twos, 1);
        for (u32 j : q_) divideOut(j, s_.prime[j], cols);
        for (u32 j = 2; j < s_.resieveStart; ++j) {
            const u32 p = s_.prime[j];
            if (inA_[j]) continue;
            // pos mod p by a multiplication (Lemire's remainder by a 64-bit reciprocal).
            const u32 r = static_cast<u32>((static_cast<unsigned __int128>(s_.reciprocal[j] * pos) * p) >> 64);
            if (r == r1_[j] || r == r2_[j]) divideOut(j, p, cols);
        }
        for (u32 j : largeHits) divideOut(j, s_.prime[j], cols);
        if (mpz_cmp_ui(g_.v, 1) != 0) {
            if (mpz_sizeinbase(g_.v, 2) > 64) return;
            const u64 rest = mpz_get_ui(g_.v);
            if (rest < s_.largeBound) {
                rel.large[0] = rest;
            } else {
                // Two large primes, or nothing of use.
                if (rest >= s_.doubleBound || rest < s_.baseSquare || probablyPrime(rest)) return;
                // No factor of rest is in the base, so each below the bound is a prime.
                const u64 d = pollard::rhoFactor(rest, SplitRho, u64{1} << 32);
                if (d <= 1 || d >= rest) return;
                rel.large[0] = std::min(d, rest / d);
                rel.large[1] = std::max(d, rest / d);
                if (rel.large[1] >= s_.largeBound) return;
            }
        }
        for (u32 i : q_) cols.push_back(i);
        found_.push_back(std::move(rel));
    }

    const Setup& s_;
    Store& store_;
    u64 rng_;
    std::vector<u32> q_;
    Mpz a_, b_, c_, g_;
    std::vector<Mpz> bl_;
    std::vector<u32> bainv_, r1_, r2_, next1_, next2_, again1_, again2_;
    std::vector<char> inA_;
    // The large primes' hits on each block: block b's are at b * bucketRoom_
    // up to bucketFill_[b], each the prime's index above largeStart << 16 | the place.
    std::vector<u32> bucketData_, bucketFill_;
    std::size_t bucketRoom_ = 0;
    u32 blocks_ = 0;
    std::vector<std::uint8_t> sieve_;
    std::vector<Relation> found_;
    std::vector<u32> candidates_;           // positions in the block that reached the threshold
    std::vector<std::uint16_t> slot_ = std::vector<std::uint16_t>(Block);  // a candidate's index, by position
    std::vector<std::vector<u32>> hits_;    // each candidate's base primes from the buckets
    u32 poly_ = 0, polys_ = 0;
};

// The factor base and the sieve's measures for n; false when a base prime
// divides n (then `factor` holds it).
bool makeSetup(Setup& s, mpz_srcptr n, Mpz& factor, bool alwaysTwoLarge = false) {
    mpz_set(s.n.v, n);
    u32 k = chooseMultiplier(n);
    mpz_mul_ui(s.kn.v, n, k);
    if (mpz_perfect_square_p(s.kn.v)) {  // n = k m^2: kN would have no non-trivial square roots to find
        k = 1;
        mpz_set(s.kn.v, n);
    }
    const double knBits = log2Of(s.kn.v);
    const Size size = sizeFor(knBits);
    const std::size_t want = static_cast<std::size_t>(size.base);
    // About half the primes are residues: enough primes for the base.
    const double most = static_cast<double>(want);
    const std::vector<u32> primes = oddPrimesBelow(static_cast<u32>(2.6 * most * std::log(2.6 * most) + 1000));
    s.prime = {0, 2};
    s.root = {0, 0};
    for (u32 p : primes) {
        if (s.prime.size() >= want) break;
        const u32 r = static_cast<u32>(mpz_fdiv_ui(s.kn.v, p));
        if (r == 0) {
            if (mpz_divisible_ui_p(n, p)) {
                mpz_set_ui(factor.v, p);
                return false;
            }
        } else if (jacobi(r, p) != 1) {
            continue;
        }
        s.prime.push_back(p);
        s.root.push_back(sqrtMod(r, p));
    }
    const u32 f = static_cast<u32>(s.prime.size());
    s.interval = static_cast<u32>(size.interval);
    s.half = s.interval / 2;
    s.largeBound = static_cast<u64>(size.largeMultiple * s.prime[f - 1]);
    s.baseSquare = u64{s.prime[f - 1]} * s.prime[f - 1];
    // From about 64 digits a second large prime pays: a rest of two primes
    // below the bound is split, and cycles of such relations make whole ones.
    const bool twoLarge = alwaysTwoLarge || knBits >= 215;
    if (twoLarge)
        s.doubleBound = static_cast<u64>(std::min(0x1p62, std::pow(static_cast<double>(s.largeBound), 1.8)));

    // Primes below about 30 hit so often that sieving them costs more than it
    // tells; the threshold allows for what they would have added.
    double skipped = 2.0;  // the powers of two in g
    while (s.smallEnd < f && (s.smallEnd < 2 || s.prime[s.smallEnd] < 30)) {
        if (s.smallEnd >= 2) {
            const double p = s.prime[s.smallEnd];
            skipped += (k % s.prime[s.smallEnd] == 0 ? 1.0 : 2.0) * std::log2(p) / (p - 1);
        }
        ++s.smallEnd;
    }
    s.largeStart = s.smallEnd;
    while (s.largeStart < f && s.prime[s.largeStart] < Block) ++s.largeStart;
    // Resieving pays only for the many candidates that two large primes bring.
    s.resieveStart = twoLarge ? s.smallEnd : s.largeStart;
    while (s.resieveStart < s.largeStart && s.prime[s.resieveStart] < ResieveFrom) ++s.resieveStart;
    s.reciprocal.assign(f, 0);
    for (u32 i = 2; i < f; ++i) s.reciprocal[i] = UINT64_MAX / s.prime[i] + 1;

    // Larger numbers: a lower threshold, since a candidate's trial division
    // costs little beside the sieving of its polynomial.
    const double looser = std::clamp((knBits - 140) / 6, 0.0, 10.0);
    const double valueBits = std::log2(static_cast<double>(s.half)) + knBits / 2 - 0.5;
    const double rest = std::log2(static_cast<double>(twoLarge ? s.doubleBound : s.largeBound));
    const double threshold = valueBits - rest - skipped - looser;
    const double scale = std::min(3.0, 110.0 / std::max(threshold, 1.0));
    s.logp.assign(f, 0);
    for (u32 i = 2; i < f; ++i) s.logp[i] = static_cast<std::uint8_t>(std::lround(std::log2(double(s.prime[i])) * scale));
    s.start = static_cast<std::uint8_t>(std::clamp(128 - std::lround(threshold * scale), 0L, 127L));

    // A near sqrt(2 kN) / half, from a few primes of a middle size.
    s.aLog2 = (knBits + 1) / 2 - std::log2(static_cast<double>(s.half));
    const double preferred = std::clamp<double>(s.prime[f / 2], 60, 2000);
    s.aFactors = std::max(1, static_cast<int>(std::lround(s.aLog2 / std::log2(preferred))));
    // Small bases: more, smaller factors, so that the last one is still in the base.
    while (s.aFactors < 20 && std::exp2(s.aLog2 / s.aFactors) > s.prime[f * 3 / 4]) ++s.aFactors;
    const double each = std::exp2(s.aLog2 / s.aFactors);
    s.qFirst = s.smallEnd;
    while (s.qFirst + 1 < f && s.prime[s.qFirst] < each * 0.6) ++s.qFirst;
    s.qEnd = s.qFirst;
    while (s.qEnd < f && s.prime[s.qEnd] < each * 1.6) ++s.qEnd;
    // Enough primes to draw from, however small the base.
    while (s.qEnd - s.qFirst < 3u * static_cast<u32>(s.aFactors) + 8) {
        const bool grew = s.qFirst > s.smallEnd || s.qEnd < f;
        if (s.qFirst > s.smallEnd) --s.qFirst;
        if (s.qEnd < f) ++s.qEnd;
        if (!grew) break;
    }
    return true;
}

// Tries the dependencies for a proper factor.
bool squareRoots(const Setup& s, const std::vector<Relation>& rels, mpz_ptr factor) {
    const u32 f = static_cast<u32>(s.prime.size());
    std::vector<std::vector<u32>> rows;
    rows.reserve(rels.size());
    for (const Relation& r : rels) rows.push_back(r.columns);
    const auto deps = gf2Dependencies(rows, f, 64);
    Mpz x, y, t;
    std::vector<u32> exponent(f);
    for (const auto& dep : deps) {
        mpz_set_ui(x.v, 1);
        mpz_set_ui(y.v, 1);
        std::fill(exponent.begin(), exponent.end(), 0);
        for (u32 i : dep) {
            mpz_mul(x.v, x.v, rels[i].y.v);
            mpz_mod(x.v, x.v, s.n.v);
            for (u32 c : rels[i].columns) ++exponent[c];
            for (u64 root : rels[i].roots) {
                mpz_set_ui(t.v, root);
                mpz_mul(y.v, y.v, t.v);
                mpz_mod(y.v, y.v, s.n.v);
            }
        }
        bool even = true;
        for (u32 c = 1; c < f; ++c) {
            if (exponent[c] % 2) even = false;
            if (exponent[c] < 2) continue;
            mpz_set_ui(t.v, s.prime[c]);
            mpz_powm_ui(t.v, t.v, exponent[c] / 2, s.n.v);
            mpz_mul(y.v, y.v, t.v);
            mpz_mod(y.v, y.v, s.n.v);
        }
        if (!even) continue;
        mpz_sub(t.v, x.v, y.v);
        mpz_gcd(t.v, t.v, s.n.v);
        if (mpz_cmp_ui(t.v, 1) > 0 && mpz_cmp(t.v, s.n.v) < 0) {
            mpz_set(factor, t.v);
            return true;
        }
    }
    return false;
}

}  // namespace

BigInteger sieveFactor(const BigInteger& number, const SieveControl& control) {
    BigInteger result;
    const auto n = static_cast<mpz_srcptr>(number.raw());
    const std::size_t bits = number.bits();
    if (bits < SieveLeastBits || bits > SieveMostBits || mpz_sgn(n) <= 0 || mpz_even_p(n) || mpz_perfect_power_p(n))
        return result;
    auto going = [&] { return !control.keepGoing || control.keepGoing(); };
    Setup setup;
    Mpz found;
    if (!makeSetup(setup, n, found)) {
        mpz_set(static_cast<mpz_ptr>(result.raw()), found.v);
        return result;
    }
    Store store;
    const std::size_t columns = setup.prime.size();
    // Each dependency splits n with even odds: a few dozen are plenty.
    store.wanted = columns + std::clamp<std::size_t>(columns / 8, 20, 64);
    // More workers than cores would only share the same cores.
    const unsigned threads = std::clamp(control.threads, 1u, std::max(1u, std::thread::hardware_concurrency()));
    for (int round = 0; round < 20; ++round) {
        store.enough = store.count() >= store.wanted;
        if (threads == 1) {
            // The stop checks run between the worker's steps, on this thread.
            Worker w(setup, store, 0x5eed + static_cast<u64>(round) * 7919);
            while (!store.enough && !store.exhausted) {
                if (!going()) return result;
                w.runUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
            }
        } else {
            std::vector<std::thread> pool;
            for (unsigned t = 0; t < threads; ++t)
                pool.emplace_back([&setup, &store, t, round] {
                    Worker w(setup, store, 0x5eed + t * 104729ull + static_cast<u64>(round) * 7919);
                    w.runUntil(std::chrono::steady_clock::time_point::max());
                });
            bool stop = false;
            while (!store.enough && !store.exhausted && !stop) {
                stop = !going();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            store.stopped = stop;
            for (auto& th : pool) th.join();
            if (stop) return result;
        }
        if (!store.enough) return result;
        if (squareRoots(setup, store.everyWhole(setup.n.v), static_cast<mpz_ptr>(result.raw()))) return result;
        store.wanted += columns / 20 + 16;
    }
    return BigInteger();
}

}  // namespace qv

namespace qv {

std::vector<CycleRelation> sieveCycleRelations(const BigInteger& number, std::size_t most) {
    std::vector<CycleRelation> out;
    const auto n = static_cast<mpz_srcptr>(number.raw());
    if (number.bits() < SieveLeastBits || number.bits() > SieveMostBits || mpz_even_p(n) || mpz_perfect_power_p(n)) return out;
    Setup setup;
    Mpz found;
    if (!makeSetup(setup, n, found, true)) return out;
    Store store;
    store.wanted = setup.prime.size() + 20;
    Worker w(setup, store, 0x5eed);
    w.runUntil(std::chrono::steady_clock::time_point::max());
    const std::vector<Relation> all = store.everyWhole(n);
    const auto cycles = store.graph.cycles();
    Mpz v, t;
    for (std::size_t i = store.whole.size(); i < all.size() && out.size() < most; ++i) {
        const Relation& r = all[i];
        mpz_set_ui(v.v, 1);
        for (u32 c : r.columns) {
            if (c == 0)
                mpz_neg(v.v, v.v);
            else
                mpz_mul_ui(v.v, v.v, setup.prime[c]);
        }
        for (u64 root : r.roots) {
            mpz_set_ui(t.v, root);
            mpz_mul(v.v, v.v, t.v);
            mpz_mul(v.v, v.v, t.v);
        }
        CycleRelation c;
        mpz_set(static_cast<mpz_ptr>(c.y.raw()), r.y.v);
        mpz_set(static_cast<mpz_ptr>(c.value.raw()), v.v);
        c.partials = cycles[i - store.whole.size()].size();
        c.largePrimes = r.roots;
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace qv
