#pragma once
// The exact drawing of y = f(x): each column stands for every x of its
// half-open interval (limited to the open range of a set's bounds), and each
// of its pixels is drawn in the first colour when the graph is proven to meet
// it, in the second when that could not be decided (graph/ExactColumn.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "expr/IntervalFormula.h"
#include "graph/CurveDrawer.h"
#include "graph/ExactColumn.h"
#include "graph/ExactEngine.h"
#include "graph/GraphView.h"
#include "graph/MainGraph.h"
#include "graph/PicturePen.h"

namespace qv {

// The shortest decimal text ("." as the point) that reads back as v: the
// decimal a field was typed as, when it was one.
std::string exactDecimalText(long double v);

// Where the view's pixels lie, as exact drawing reads them.
ExactGeometry exactGeometry(const GraphView& view);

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
    std::unique_ptr<ExactSweep> sweep_;  // made at the first column, when the view is known
    bool started_ = false;
};

}  // namespace qv
