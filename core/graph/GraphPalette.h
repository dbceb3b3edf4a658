#pragma once
// The 16 colours of the graph options' colour grid, by index: the VGA colours
// in the order of the default system palette. FGIndex and BGIndex name them.

#include <array>

#include "graph/Canvas.h"

namespace qv {

constexpr std::array<Color, 16> GraphPalette = {
    0x000000,  // 0 black
    0x800000,  // 1 maroon
    0x008000,  // 2 green
    0x808000,  // 3 olive
    0x000080,  // 4 navy
    0x800080,  // 5 purple
    0x008080,  // 6 teal
    0xC0C0C0,  // 7 silver
    0x808080,  // 8 grey
    0xFF0000,  // 9 red
    0x00FF00,  // 10 lime
    0xFFFF00,  // 11 yellow
    0x0000FF,  // 12 blue
    0xFF00FF,  // 13 fuchsia
    0x00FFFF,  // 14 aqua
    0xFFFFFF,  // 15 white
};

}  // namespace qv
