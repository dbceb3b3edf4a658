#include "graph/ColumnDrawer.h"

#include <algorithm>

namespace qv {

namespace {

std::int64_t distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

// Column c's centre and y's row before rounding (y / Step is known not to
// overflow: its row was taken), held where whole rows are.
PointF ColumnDrawer::truePoint(std::int64_t c, long double y) const {
    const long double row = static_cast<long double>(view_.rowZero()) - y / view_.Step;
    return {static_cast<double>(c), static_cast<double>(std::clamp(row, -PixelLimit, PixelLimit))};
}

void ColumnDrawer::drawColumn(std::int64_t c, long double x) {
    const std::int32_t k = k_;
    TGrph& slot = slot_;
    if (!inBounds(slot, k, x)) {
        if (curve_) curve_->end();
        return;
    }
    slot.Points[k].x = c;
    if (auto y = evaluate(x)) {
        slot.Points[k].y = view_.rowOf(*y);
        const bool joined = slot.HasPrev[k] && slot.IsLine && (!breakJumps_ || joinsAcrossJump());
        if (curve_)
            curve_->add(c, truePoint(c, *y), joined);
        else if (joined)
            pen_.line(slot.PrevPoints[k], slot.Points[k], slot.Color1, PenStyle::Solid);
        else
            pen_.dot(slot.Points[k].x, slot.Points[k].y, slot.Color1);
        slot.HasPrev[k] = true;
        slot.PrevPoints[k] = slot.Points[k];
    } else {
        slot.HasPrev[k] = false;
        if (curve_) curve_->end();
        pen_.line({c, 1}, {c, view_.Height}, slot.Color2, PenStyle::Dot);
    }
}

// Whether the last two points belong to one branch. A jump of more than 2 rows
// is halved again and again, keeping the half with the larger jump: across a
// pole or a step the jump stays, on a steep but continuous curve it shrinks
// with the interval. Each round of eight halvings must at least halve it; the
// rounds go on until it is down to 2 rows, so that a step on a curve steeper
// than the step is tall still shows once the slope has gone.
bool ColumnDrawer::joinsAcrossJump() const {
    const std::int32_t k = k_;
    long double xa = checked(view_.columnX(static_cast<long double>(slot_.PrevPoints[k].x)));
    long double xb = checked(view_.columnX(static_cast<long double>(slot_.Points[k].x)));
    std::int64_t ra = slot_.PrevPoints[k].y, rb = slot_.Points[k].y;
    // Beyond one edge of the picture on both sides: whatever lies between them does not show.
    auto offPicture = [this](std::int64_t a, std::int64_t b) {
        return (a < 0 && b < 0) || (a >= view_.Height && b >= view_.Height);
    };
    if (distance(ra, rb) <= 2 || offPicture(ra, rb)) return true;
    constexpr int HalvingsPerRound = 8, Rounds = 8;
    for (int round = 0; round < Rounds; ++round) {
        const std::int64_t before = distance(ra, rb);
        for (int n = 0; n < HalvingsPerRound; ++n) {
            const long double xm = (xa + xb) / 2;
            if (xm == xa || xm == xb) return static_cast<long double>(distance(ra, rb)) <= before / 2.0L;
            if (!inBounds(slot_, k, xm)) return false;
            std::int64_t rm;
            try {
                auto y = evaluate(xm);
                if (!y) return false;
                rm = view_.rowOf(*y);
            } catch (const ArithmeticError&) {
                return false;
            }
            if (distance(rm, ra) >= distance(rb, rm)) {
                xb = xm;
                rb = rm;
            } else {
                xa = xm;
                ra = rm;
            }
        }
        if (static_cast<long double>(distance(ra, rb)) > before / 2.0L) return false;
        if (distance(ra, rb) <= 2 || offPicture(ra, rb)) return true;
    }
    return true;
}

}  // namespace qv
