#pragma once
// The plot state: the scalars of the last drawing and the two graph slots.
// The graph page keeps one MainGraph for the whole run; its mouse read-out
// uses Step, CenterX and CenterY of the last drawing.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/Canvas.h"
#include "graph/CurveKind.h"

namespace qv {

// A picture point. Rows are 64-bit: a value far beyond the picture keeps its
// true direction instead of wrapping around the 32-bit range.
struct TPoint {
    std::int64_t x = 0, y = 0;
    bool operator==(const TPoint&) const = default;
};

// One graph slot: one formula, or the formulas of an equation set with their
// own x ranges. The seven arrays always have one length; Count of them are
// used, and Count never exceeds that length.
struct TGrph {
    bool Enabled = false;
    Color Color1 = 0;  // the curve
    Color Color2 = 0;  // markers of points without a value
    std::vector<std::string> Formulas;
    std::vector<CurveKind> Kinds;  // what each formula draws
    std::vector<long double> FromX;
    std::vector<long double> ToX;
    std::vector<TPoint> Points;
    std::vector<TPoint> PrevPoints;
    std::vector<bool> HasPrev;
    std::int32_t Count = 0;
    bool IsLine = true;
};

struct TMainGraph {
    long double Step = 0;          // world units per pixel, in x and in y
    std::int32_t StepLine = 0;     // grid spacing in pixels; GridOff without grid lines
    bool StandartSize = false;
    long double CenterX = 0;       // centre fields divided by Step (pixels, unrounded)
    long double CenterY = 0;
    std::int64_t CenterXPix = 0;   // rounded; 64-bit so that a far centre does not wrap
    std::int64_t CenterYPix = 0;
    bool Lines = false;
    std::array<TGrph, 2> Graph;
    long double StepLinePix = 0;   // grid spacing before rounding; scales the numbers

    static constexpr std::int32_t GridOff = 2000000000;
};

// Sets the length of the slot's seven arrays; new entries are empty or zero.
void SetGrphLength(TGrph& slot, std::int32_t n);

}  // namespace qv
