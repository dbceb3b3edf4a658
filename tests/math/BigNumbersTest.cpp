// The 64-bit factoriser against plain arithmetic, and the any-size routines
// on numbers whose factors are known.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "math/BigInteger.h"
#include "math/Factorize64.h"
#include "math/FactorizeWhole.h"

using namespace qv;

namespace {
using u64 = std::uint64_t;

std::vector<u64> factors64(u64 n) {
    u64 f[64];
    const int c = primeFactors64(n, f);
    return {f, f + c};
}

// Primality by trial division: slow, but obviously right.
bool primeByTrial(u64 n) {
    if (n < 2) return false;
    for (u64 d = 2; d <= n / d; ++d)
        if (n % d == 0) return false;
    return true;
}

BigInteger big(const char* text) { return *BigInteger::parse(text); }
}  // namespace

// Numbers that fool weaker tests: Carmichael numbers, strong pseudoprimes to
// many prime bases, squares of primes, and the primes next to 2^64.
TEST(Factorize64, HardCasesOfPrimality) {
    struct Case {
        u64 n;
        bool prime;
    } cases[] = {
        {561, false},
        {3215031751ull, false},              // strong pseudoprime to 2, 3, 5, 7
        {3825123056546413051ull, false},     // strong pseudoprime to the first nine primes
        {4294967291ull * 4294967291ull, false},
        {4294967311ull, true},
        {18446744073709551557ull, true},     // the largest prime below 2^64
        {18446744073709551615ull, false},
        {1000000000000000003ull, true},
        {999999999999999989ull, true},
    };
    for (const auto& c : cases) EXPECT_EQ(isPrime64(c.n), c.prime) << c.n;
    EXPECT_EQ(factors64(4294967291ull * 4294967291ull), (std::vector<u64>{4294967291ull, 4294967291ull}));
    EXPECT_EQ(factors64(3825123056546413051ull), (std::vector<u64>{149491, 747451, 34233211}));
    EXPECT_EQ(factors64(u64{1} << 63), std::vector<u64>(63, 2));
}

// Every factor list multiplies back to the number, is non-decreasing and
// holds primes only; primality agrees with trial division where that is quick.
TEST(Factorize64, RandomNumbersMultiplyBackFromPrimes) {
    std::mt19937_64 rng(26);
    for (int i = 0; i < 20000; ++i) {
        const int bits = 2 + i % 63;
        const u64 n = (rng() >> (64 - bits)) | (u64{1} << (bits - 1));
        const std::vector<u64> f = factors64(n);
        unsigned __int128 product = 1;
        for (size_t k = 0; k < f.size(); ++k) {
            product *= f[k];
            if (k) {
                ASSERT_LE(f[k - 1], f[k]) << n;
            }
            ASSERT_TRUE(isPrime64(f[k])) << n << " " << f[k];
        }
        ASSERT_EQ(product, static_cast<unsigned __int128>(n)) << n;
        if (n < (u64{1} << 36)) {
            ASSERT_EQ(isPrime64(n), primeByTrial(n)) << n;
        }
    }
}

TEST(Factorize64, DivisorsAscendingAndComplete) {
    for (u64 n : {1ull, 12ull, 4294967296ull, 18446744073709551615ull, 600851475143ull}) {
        const std::vector<u64> d = divisorsOf64(n);
        for (size_t k = 0; k < d.size(); ++k) {
            ASSERT_EQ(n % d[k], 0u) << n;
            if (k) {
                ASSERT_LT(d[k - 1], d[k]) << n;
            }
            EXPECT_EQ(d[k] * d[d.size() - 1 - k], n);  // divisors pair up from both ends
        }
    }
    EXPECT_EQ(divisorsOf64(18446744073709551615ull).size(), 128u);
    EXPECT_EQ(divisorsOf64(18401055938125660800ull).size(), 184320u);
}

TEST(BigInteger, ReadsOnlySignedDigitsAndWritesThemBack) {
    for (const char* bad : {"", "-", "+", " 1", "1 ", "1,5", "0x10", "--1", "1e5"}) EXPECT_FALSE(BigInteger::parse(bad)) << bad;
    EXPECT_EQ(big("-000123").toString(), "-123");
    EXPECT_EQ(big("+7").toString(), "7");
    const std::string long_(5000, '9');
    EXPECT_EQ(big(long_.c_str()).toString(), long_);
    EXPECT_TRUE(big("18446744073709551615").fitsUnsigned64());
    EXPECT_FALSE(big("18446744073709551616").fitsUnsigned64());
    EXPECT_FALSE(big("-1").fitsUnsigned64());
    EXPECT_EQ(big("-18446744073709551615").abs().toUnsigned64(), 18446744073709551615ull);
    EXPECT_EQ(BigInteger(INT64_MIN).toString(), "-9223372036854775808");
}

TEST(BigInteger, GcdAndLcmOfMagnitudes) {
    EXPECT_EQ(gcd(big("-12"), big("18")).toString(), "6");
    EXPECT_EQ(gcd(big("0"), big("-7")).toString(), "7");
    EXPECT_EQ(gcd(big("0"), big("0")).toString(), "0");
    EXPECT_EQ(lcm(big("-4"), big("6")).toString(), "12");
    EXPECT_EQ(lcm(big("0"), big("6")).toString(), "0");
    // (2^89 - 1) is prime: it times two coprime numbers shares nothing else.
    const BigInteger m89 = big("618970019642690137449562111");
    EXPECT_EQ(gcd(m89 * big("1000003"), m89 * big("999983")), m89);
    EXPECT_EQ(lcm(m89 * big("6"), m89 * big("4")), m89 * big("12"));
}

// The own stages alone: small factors and a rest that rho splits are found;
// a product of two large primes stays a rest, marked as not factored.
TEST(FactorizeWhole, OwnStagesAndWhatTheyLeave) {
    FactorOutcome f = factorOwnStages(big("618970019642690137449562111") * big("1000003") * big("65536"));
    ASSERT_TRUE(f.unfactored.empty());
    EXPECT_EQ(f.primes.size(), 18u);
    EXPECT_EQ(f.primes.back().toString(), "618970019642690137449562111");
    EXPECT_EQ(f.primes[16].toString(), "1000003");

    const BigInteger p = big("170141183460469231731687303715884105727");  // 2^127 - 1
    const BigInteger q = big("618970019642690137449562111");
    f = factorOwnStages(p * q * big("3"));
    EXPECT_EQ(f.primes.size(), 1u);
    ASSERT_EQ(f.unfactored.size(), 1u);
    EXPECT_EQ(f.unfactored[0], p * q);
    EXPECT_FALSE(f.stopped);
}

namespace {
// A library stage that answers with a scripted list after a number of waits.
struct ScriptedTask : HardFactorTask {
    int waitsLeft;
    std::vector<std::string> answer;
    bool* abandoned;
    ScriptedTask(int waits, std::vector<std::string> a, bool* gone) : waitsLeft(waits), answer(std::move(a)), abandoned(gone) {}
    ~ScriptedTask() override {
        if (waitsLeft > 0) *abandoned = true;
    }
    bool wait(int) override { return --waitsLeft <= 0; }
    std::vector<std::string> factors() override { return answer; }
};
struct ScriptedFactorer : HardFactorer {
    int waits = 1;
    std::vector<std::string> answer;
    std::vector<std::string> asked;
    std::vector<unsigned> askedThreads;
    bool abandoned = false;
    std::unique_ptr<HardFactorTask> start(const std::string& n, unsigned threads) override {
        askedThreads.push_back(threads);
        asked.push_back(n);
        return std::make_unique<ScriptedTask>(waits, answer, &abandoned);
    }
};
}  // namespace

TEST(FactorizeWhole, TheLibraryGetsOnlyTheRestAndIsCheckedAndStoppable) {
    const BigInteger p = big("170141183460469231731687303715884105727"), q = big("618970019642690137449562111");
    ScriptedFactorer lib;
    lib.answer = {q.toString(), p.toString()};
    FactorOutcome f = factorWhole(p * q * big("12"), &lib, [] { return true; });
    ASSERT_EQ(lib.asked, std::vector<std::string>{(p * q).toString()});
    ASSERT_EQ(f.primes.size(), 5u);
    EXPECT_EQ(f.primes[3], q);
    EXPECT_EQ(f.primes[4], p);
    EXPECT_TRUE(f.unfactored.empty());

    // An answer that does not multiply back is not believed.
    lib.answer = {"3", "5"};
    f = factorWhole(p * q, &lib, [] { return true; });
    EXPECT_EQ(f.unfactored.size(), 1u);

    // Stop while the library works: the task is abandoned, the small factors kept.
    lib.waits = 1000000;
    int asks = 0;
    lib.asked.clear();
    f = factorWhole(p * q * big("10"), &lib, [&] { return lib.asked.empty() || ++asks < 5; });
    EXPECT_TRUE(f.stopped);
    EXPECT_TRUE(lib.abandoned);
    ASSERT_EQ(f.primes.size(), 2u);
    EXPECT_EQ(f.primes[1].toString(), "5");
    ASSERT_EQ(f.unfactored.size(), 1u);
    EXPECT_EQ(f.unfactored[0], p * q);
}
