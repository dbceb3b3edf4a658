#pragma once
// The frame of a picture, everything but the curves: the background under
// them, and the axes, the dotted grid and the scale numbers over them.

#include <cstdint>

#include "graph/Canvas.h"
#include "graph/GraphView.h"

namespace qv {

// The grid as the step fields gave it.
struct GraphGrid {
    bool Lines = false;          // grid lines on; otherwise only the axes are numbered (their "0")
    std::int32_t StepLine = 0;   // grid spacing in pixels, rounded; TMainGraph::GridOff for none
    long double StepLinePix = 0; // the same before rounding: where the lines stand
    long double Value = 0;       // the grid step in world units, as the field reads: the numbers
};

struct FrameStyle {
    Color Foreground = 0;  // axes, grid dots and scale numbers
    Color Background = 0;
    bool Numbers = true;   // IsVisOpt
    bool BesideAxes = true;  // IndexVis 1: numbers beside the axes; otherwise along the top and left edges
    char DecimalSeparator = ',';
};

// A new picture of width x height pixels in the background colour.
void drawBackground(Canvas& canvas, int width, int height, const FrameStyle& style);

// Axes, grid dots and scale numbers. The numbers count grid steps from the
// axes, so each tells where it stands (graph/GridNumbers.h).
void drawFrame(Canvas& canvas, const GraphView& view, const GraphGrid& grid, const FrameStyle& style);

}  // namespace qv
