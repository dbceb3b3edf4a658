#pragma once
// What a formula of a graph slot draws. Each kind has its reading of the
// formula and its drawer (graph/CurveDrawer.h); BuildGraph picks the drawer by it.

#include <cstdint>

namespace qv {

enum class CurveKind : std::uint8_t {
    Explicit,  // y = f(x), one y for each x of the picture's columns
};

}  // namespace qv
