/*
 * Turns the view's step and centre into decimal texts, builds one sweep from them at the first
 * column, and paints each column's proven and undecided rows as dots.
 */
#include "graph/ExactColumnDrawer.h"

#include <algorithm>
#include <charconv>

namespace qv {

std::string exactDecimalText(long double v) {
    char text[64];
    // to_chars writes no terminating zero, so r.ptr marks the end.
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

ExactGeometry exactGeometry(const GraphView& view) {
    ExactGeometry g;
    g.Step = exactDecimalText(view.Step);
    g.CenterX = exactDecimalText(view.HasCenterXValue ? view.CenterXValue : -view.CenterX * view.Step);
    g.MiddleColumn = GraphView::middleColumn(view.Width);
    g.RowZero = view.rowZero();
    g.Height = view.Height;
    return g;
}

void ExactColumnDrawer::drawColumn(std::int64_t c, long double) {
    const int H = view_.Height;
    if (c >= view_.Width) return;  // the extra column of the line drawing shows nothing here
    // Set before the attempt, so a refused formula or null sweep is not retried at every column.
    if (!started_) {
        started_ = true;
        if (engine_.ok(formula_)) sweep_ = engine_.sweep(formula_, exactGeometry(view_));
    }
    if (!sweep_) return;
    ExactBounds bounds;
    // Bounds 0 and 5 still limit the range.
    if (!(slot_.FromX[k_] == 0 && slot_.ToX[k_] == 0)) bounds = {true, slot_.FromX[k_], slot_.ToX[k_]};
    const ExactColumnStats st = sweep_->column(c, bounds, pixels_);
    // With no row marked, first stays 1 << 30 and last -1, so nothing is drawn.
    for (int r = std::max(st.first, 0); r <= std::min(st.last, H - 1); ++r) {
        const ExactPixel p = pixels_[static_cast<std::size_t>(r)];
        if (p == ExactPixel::Drawn) pen_.dot(c, r, slot_.Color1);
        else if (p == ExactPixel::Undecided) pen_.dot(c, r, slot_.Color2);
    }
}

}  // namespace qv
