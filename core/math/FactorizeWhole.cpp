#include "math/FactorizeWhole.h"

#include <gmp.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "math/Factorize64.h"
#include "math/QuadraticSieve.h"

namespace qv {

namespace {

constexpr std::uint32_t TrialLimit = 1u << 16;
// Rho steps of the own stage before the rest goes on: enough for factors of
// about ten digits, a few milliseconds at sixty digits. Where the quadratic
// sieve takes the rest, rho only looks for factors a little beyond the trial
// division (the sieve is quicker than a long rho there), and not at all where
// the sieve runs here. A number of thousands of digits makes each step slow,
// so it gets fewer.
constexpr std::uint32_t RhoSteps = 1u << 16, RhoStepsSieved = 1u << 13, RhoStepsHuge = 1u << 12;
constexpr std::size_t HugeBits = 1024;
// Up to this size the sieve takes a few milliseconds and runs here, between
// the stop checks; larger ones go to the child, which Stop ends at once.
constexpr std::size_t OwnSieveBits = 170;
// Above this size even a probable-prime test takes long without a stop check,
// so the rest is handed on as it is.
constexpr std::size_t OwnPrimeTestBits = 4096;

mpz_ptr z(BigInteger& b) { return static_cast<mpz_ptr>(b.raw()); }
mpz_srcptr z(const BigInteger& b) { return static_cast<mpz_srcptr>(b.raw()); }

std::vector<std::uint32_t> primesBelow(std::uint32_t limit) {
    std::vector<bool> composite(limit, false);
    std::vector<std::uint32_t> primes;
    for (std::uint32_t p = 3; p < limit; p += 2) {
        if (composite[p]) continue;
        primes.push_back(p);
        for (std::uint64_t k = std::uint64_t{p} * p; k < limit; k += 2 * p) composite[k] = true;
    }
    return primes;
}

class Work {
public:
    Work(HardFactorer* hard, const std::function<bool()>& keepGoing, unsigned threads)
        : hard_(hard), keepGoing_(keepGoing), threads_(threads) {}
    FactorOutcome out;

    bool going() {
        if (!out.stopped && !keepGoing_()) out.stopped = true;
        return !out.stopped;
    }

    void machine(std::uint64_t n) {
        std::uint64_t f[64];
        const int c = primeFactors64(n, f);
        for (int i = 0; i < c; ++i) out.primes.push_back(BigInteger::fromUnsigned(f[i]));
    }

    // Divides out the primes below the trial limit; returns the rest.
    BigInteger trial(BigInteger n) {
        while (mpz_even_p(z(n))) {
            out.primes.emplace_back(2);
            mpz_tdiv_q_2exp(z(n), z(n), 1);
        }
        static const std::vector<std::uint32_t> primes = primesBelow(TrialLimit);
        std::size_t k = 0;
        for (std::uint32_t p : primes) {
            if (n.fitsUnsigned64() || (++k % 256 == 0 && !going())) break;
            while (mpz_divisible_ui_p(z(n), p)) {
                out.primes.emplace_back(std::int64_t{p});
                mpz_divexact_ui(z(n), z(n), p);
            }
        }
        return n;
    }

    // A proper factor of the odd composite n, or 0 when the step budget ran out.
    BigInteger rho(const BigInteger& n) {
        BigInteger x, y(2), ys, q(1), g(1), diff;
        std::uint32_t steps = 0;
        const std::uint32_t budget = n.bits() > HugeBits             ? RhoStepsHuge
                                     : n.bits() <= SieveMostBits ? RhoStepsSieved
                                                                 : RhoSteps;
        for (std::uint32_t r = 1; mpz_cmp_ui(z(g), 1) == 0 && steps < budget; r <<= 1) {
            x = y;
            for (std::uint32_t i = 0; i < r; ++i) step(y, n);
            for (std::uint32_t k = 0; k < r && mpz_cmp_ui(z(g), 1) == 0; k += 64) {
                ys = y;
                for (std::uint32_t i = 0; i < std::min<std::uint32_t>(64, r - k); ++i) {
                    step(y, n);
                    mpz_sub(z(diff), z(x), z(y));
                    mpz_mul(z(q), z(q), z(diff));
                    mpz_mod(z(q), z(q), z(n));
                }
                steps += 64;
                mpz_gcd(z(g), z(q), z(n));
                if (steps % 1024 == 0 && !going()) return BigInteger();
            }
        }
        if (mpz_cmp(z(g), z(n)) == 0) {
            do {  // the batch that met the cycle, one step at a time
                step(ys, n);
                mpz_sub(z(diff), z(x), z(ys));
                mpz_gcd(z(g), z(diff), z(n));
            } while (mpz_cmp_ui(z(g), 1) == 0);
        }
        if (mpz_cmp_ui(z(g), 1) == 0 || mpz_cmp(z(g), z(n)) == 0) return BigInteger();
        return g;
    }

    // Splits n (odd, no factor below the trial limit) as far as the own stages go.
    void own(const BigInteger& n) {
        if (n.fitsUnsigned64()) {
            if (n.toUnsigned64() > 1) machine(n.toUnsigned64());
            return;
        }
        if (!going()) return leave(n);
        if (n.bits() <= OwnPrimeTestBits && n.probablePrime()) {
            out.primes.push_back(n);
            return;
        }
        BigInteger d;
        if (n.bits() <= OwnSieveBits && !mpz_perfect_power_p(z(n))) {
            SieveControl control;
            control.keepGoing = [this] { return going(); };
            // Below about 140 bits the work is too short to share out.
            control.threads = n.bits() > 140 ? threads_ : 1;
            d = sieveFactor(n, control);
        }
        if (d.sign() == 0) d = rho(n);
        if (d.sign() == 0) return leave(n);
        own(d);
        own(divideExactly(n, d));
    }

    void leave(const BigInteger& n) { rests_.push_back(n); }

    // The library's stages for each rest, one at a time; Stop abandons them.
    void library() {
        std::vector<BigInteger> rests;
        rests.swap(rests_);
        for (const BigInteger& r : rests) {
            if (hard_ && going()) {
                if (auto found = splitByLibrary(r)) {
                    for (BigInteger& p : *found) out.primes.push_back(std::move(p));
                    continue;
                }
            }
            out.unfactored.push_back(r);
        }
    }

    std::vector<BigInteger> rests_;

private:
    std::optional<std::vector<BigInteger>> splitByLibrary(const BigInteger& n) {
        std::unique_ptr<HardFactorTask> task = hard_->start(n.toString(), threads_);
        if (!task) return std::nullopt;
        while (!task->wait(10))
            if (!going()) return std::nullopt;  // the task's end abandons the work
        std::vector<BigInteger> primes;
        BigInteger product(1);
        for (const std::string& text : task->factors()) {
            auto p = BigInteger::parse(text);
            if (!p || p->sign() <= 0) return std::nullopt;
            product = product * *p;
            primes.push_back(std::move(*p));
        }
        // Only a complete factorisation is taken; anything else leaves the rest as it is.
        if (primes.empty() || !(product == n)) return std::nullopt;
        return primes;
    }

    static void step(BigInteger& v, const BigInteger& n) {
        mpz_mul(z(v), z(v), z(v));
        mpz_add_ui(z(v), z(v), 1);
        mpz_mod(z(v), z(v), z(n));
    }

    HardFactorer* hard_;
    const std::function<bool()>& keepGoing_;
    unsigned threads_;
};

}  // namespace

FactorOutcome factorWhole(const BigInteger& n, HardFactorer* hard, const std::function<bool()>& keepGoing,
                          unsigned threads) {
    Work w(hard, keepGoing, threads);
    if (n.fitsUnsigned64()) {
        w.machine(n.toUnsigned64());
        return std::move(w.out);
    }
    const BigInteger rest = w.trial(n);
    if (w.out.stopped) {
        if (compare(rest, BigInteger(1)) > 0) w.leave(rest);
    } else {
        w.own(rest);
    }
    w.library();
    std::sort(w.out.primes.begin(), w.out.primes.end());
    std::sort(w.out.unfactored.begin(), w.out.unfactored.end());
    return std::move(w.out);
}

}  // namespace qv
