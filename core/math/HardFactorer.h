#pragma once
// The long stages of factorisation (the quadratic sieve of mid-sized numbers,
// the library's elliptic curves and its routines for larger ones) run where
// they can be abandoned at once: behind this interface, which the platform
// implements with a child process.

#include <memory>
#include <string>
#include <vector>

namespace qv {

class HardFactorTask {
public:
    virtual ~HardFactorTask() = default;  // abandons the work if it still runs
    // Waits up to ms milliseconds; true once the work has ended, well or not.
    virtual bool wait(int ms) = 0;
    // The prime factors (decimal, with repetition) once ended; empty when the work failed.
    virtual std::vector<std::string> factors() = 0;
};

class HardFactorer {
public:
    virtual ~HardFactorer() = default;
    // Starts factorising a composite number given in decimal on up to `threads`
    // threads; null when that cannot start.
    virtual std::unique_ptr<HardFactorTask> start(const std::string& composite, unsigned threads) = 0;
};

}  // namespace qv
