#pragma once
// The exact drawing of y = f(x): each column stands for every x within half a
// step of its own (limited to the open range of a set's bounds), and each of
// its pixels is drawn in the first colour when the graph is proven to meet it,
// in the second when that could not be decided (graph/ExactColumn.h).

#include <cstdint>
#include <vector>

#include "expr/IntervalFormula.h"
#include "graph/CurveDrawer.h"
#include "graph/ExactColumn.h"
#include "graph/ExactEngine.h"
#include "graph/GraphView.h"
#include "graph/MainGraph.h"
#include "graph/PicturePen.h"

namespace qv {

class ExactColumnDrawer : public CurveDrawer {
public:
    // Formula k of the slot, read by the engine (a formula it refused draws nothing).
    ExactColumnDrawer(const GraphView& view, PicturePen& pen, const TGrph& slot, std::int32_t k,
                      const ExactEngine& engine, Recognition::IntervalFormula formula)
        : view_(view), pen_(pen), slot_(slot), k_(k), engine_(engine), formula_(std::move(formula)) {}

    void drawColumn(std::int64_t c, long double x) override;

private:
    const GraphView& view_;
    PicturePen& pen_;
    const TGrph& slot_;
    const std::int32_t k_;
    const ExactEngine& engine_;
    const Recognition::IntervalFormula formula_;
    std::vector<ExactPixel> pixels_;
    ExactEnds ends_;  // the last column's right end, the next one's left end
};

}  // namespace qv
