#pragma once
// How many worker threads a long computation uses: the count a person asked
// for, where 0 (or less) means every core the machine reports.

#include <thread>

namespace qv {

inline unsigned workerThreads(int asked) {
    if (asked > 0) return static_cast<unsigned>(asked);
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

}  // namespace qv
