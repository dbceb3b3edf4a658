#pragma once
// For the tests of the evaluator's arithmetic: 80-bit values compared bit for
// bit, and how many fewer samples the sanitizer build (slow) takes.

#include <cstring>

namespace test {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int SanitizerScale = 8;
#else
constexpr int SanitizerScale = 1;
#endif

inline bool sameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace test
