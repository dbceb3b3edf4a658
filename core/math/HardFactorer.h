#pragma once
// The stages of factorisation beyond the program's own (elliptic curves, the
// quadratic sieve) belong to a number library that cannot be interrupted, so
// they run where they can be abandoned at once: behind this interface, which
// the platform implements with a child process.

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
    // Starts factorising a composite number given in decimal; null when that cannot start.
    virtual std::unique_ptr<HardFactorTask> start(const std::string& composite) = 0;
};

}  // namespace qv
