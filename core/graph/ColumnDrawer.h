#pragma once
// The plain drawing of y = f(x): the formula is evaluated at the x of each
// column and its point joined to the last one by a line ("Line") or set as a
// dot ("Dots"); where it has no value a dotted marker stands down the column
// in the slot's second colour. On a smooth picture a line is drawn through
// the true points (graph/TrueCurve.h): the column's centre and the exact row.

#include <cstdint>
#include <optional>

#include "expr/CompiledFormula.h"
#include "graph/CurveDrawer.h"
#include "graph/GraphView.h"
#include "graph/MainGraph.h"
#include "graph/PicturePen.h"
#include "graph/TrueCurve.h"

namespace qv {

class ColumnDrawer : public CurveDrawer {
public:
    // Formula k of the slot; its point of the column and its last one drawn
    // are kept in the slot's Points, PrevPoints and HasPrev. breakJumps: a line
    // whose jump does not shrink when its x interval is halved is left out.
    ColumnDrawer(const GraphView& view, PicturePen& pen, TGrph& slot, std::int32_t k,
                 Recognition::CompiledFormula formula, bool breakJumps)
        : view_(view), pen_(pen), slot_(slot), k_(k), formula_(std::move(formula)), breakJumps_(breakJumps) {
        if (slot.IsLine && pen.canvas().truePoints()) curve_.emplace(pen.canvas(), pen.width(), pen.height(), slot.Color1);
    }

    void drawColumn(std::int64_t c, long double x) override;
    void finish() override {
        if (curve_) curve_->end();
    }

    // Whether x lies in the formula's x range: strictly between its bounds, or
    // anywhere for the bounds 0 and 0.
    static bool inBounds(const TGrph& slot, std::int32_t k, long double x) {
        return (slot.FromX[k] < x && x < slot.ToX[k]) || (slot.FromX[k] == 0 && slot.ToX[k] == 0);
    }

private:
    const GraphView& view_;
    PicturePen& pen_;
    TGrph& slot_;
    const std::int32_t k_;
    const Recognition::CompiledFormula formula_;
    const bool breakJumps_;
    std::optional<TrueCurve> curve_;  // a line on a smooth picture

    // The formula for one x through its compiled form: the values, failures and
    // arithmetic errors of CalcFormula(PutX(...)) without the texts.
    std::optional<long double> evaluate(long double x) const {
        const Recognition::EvalResult r = formula_.evaluate(x);
        if (r.status == Recognition::EvalStatus::ArithmeticError) throw ArithmeticError(r.error);
        if (!r.ok()) return std::nullopt;
        return r.value;
    }
    bool joinsAcrossJump() const;
    PointF truePoint(std::int64_t c, long double y) const;
};

}  // namespace qv
