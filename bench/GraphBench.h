#pragma once
// What the drawing benchmarks share: a 1000 x 600 picture at step 0,02 with
// the first start's colours, and a host that shows no box.

#include "graph/BuildGraph.h"
#include "graph/GraphPalette.h"

namespace qv::bench {

class SilentHost : public GraphHost {
public:
    void showBox(const GraphMessage&) override {}
};

// Slot 2 is switched off when formula2 is null.
inline GraphInputs graphInputs1000x600(const char* formula1, const char* formula2) {
    GraphInputs in;
    in.Width = 1000;
    in.Height = 600;
    in.StepText = "0,02";
    in.StepLineText = "1";
    in.CenterXText = in.CenterYText = "0";
    in.Slots[0] = {true, formula1, 0x0000FF, 0xFFFFFF, true};
    in.Slots[1] = {formula2 != nullptr, formula2 ? formula2 : "-x", 0x008000, 0xFFFFFF, true};
    in.Foreground = GraphPalette[0];
    in.Background = GraphPalette[7];
    return in;
}

}  // namespace qv::bench
