#pragma once
// Arb's working balls for exact drawing's interval engine, and the doubles
// that bound a ball outward. Only the engine's own sources include this: they
// alone are built with arb.h (quorvanta_exact in core/CMakeLists.txt).

#include <cmath>
#include <limits>

#include <arb.h>

namespace qv::Recognition::kernels {

// The working precision: a double's 53 bits and room for the rounding of one
// elementary function; the ends are rounded outward to doubles anyway.
constexpr slong Precision = 64;

// Arb's balls for one thread, made once: every function value goes through them.
struct Balls {
    arb_t a, b, c;
    arf_t f;
    Balls() {
        arb_init(a);
        arb_init(b);
        arb_init(c);
        arf_init(f);
    }
    ~Balls() {
        arb_clear(a);
        arb_clear(b);
        arb_clear(c);
        arf_clear(f);
        flint_cleanup();
    }
    Balls(const Balls&) = delete;
    Balls& operator=(const Balls&) = delete;
};

inline Balls& balls() {
    thread_local Balls b;
    return b;
}

// The largest double at or below every point of v (-inf when v is not finite).
inline double lowerOf(const arb_t v) {
    if (!arb_is_finite(v)) return -std::numeric_limits<double>::infinity();
    Balls& B = balls();
    arb_get_lbound_arf(B.f, v, Precision);
    return arf_get_d(B.f, ARF_RND_FLOOR);
}

// The smallest double at or above every point of v (+inf when v is not finite).
inline double upperOf(const arb_t v) {
    if (!arb_is_finite(v)) return std::numeric_limits<double>::infinity();
    Balls& B = balls();
    arb_get_ubound_arf(B.f, v, Precision);
    return arf_get_d(B.f, ARF_RND_CEIL);
}

inline double lowerPi() {
    Balls& B = balls();
    arb_const_pi(B.c, Precision);
    return lowerOf(B.c);
}

inline double upperPi() {
    Balls& B = balls();
    arb_const_pi(B.c, Precision);
    return upperOf(B.c);
}

}  // namespace qv::Recognition::kernels
