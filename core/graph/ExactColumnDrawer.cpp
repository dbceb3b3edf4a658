#include "graph/ExactColumnDrawer.h"

#include <algorithm>

namespace qv {

void ExactColumnDrawer::drawColumn(std::int64_t c, long double x) {
    const int H = view_.Height;
    if (c >= view_.Width) return;  // the extra column of the line drawing shows nothing here
    const long double half = view_.columnHalfWidth();
    const ExactRows rows{view_.Step, view_.rowZero(), H};
    const std::int32_t k = k_;
    long double lo = x - half, hi = x + half;
    bool openLo = false, openHi = false;
    if (!(slot_.FromX[k] == 0 && slot_.ToX[k] == 0)) {
        if (lo <= slot_.FromX[k]) {
            lo = slot_.FromX[k];
            openLo = true;
        }
        if (hi >= slot_.ToX[k]) {
            hi = slot_.ToX[k];
            openHi = true;
        }
        if (!(lo < hi)) return;
    }
    const ExactColumnStats st = engine_.column(formula_, rows, lo, hi, openLo, openHi, pixels_, &ends_);
    for (int r = std::max(st.first, 0); r <= std::min(st.last, H - 1); ++r) {
        const ExactPixel p = pixels_[static_cast<std::size_t>(r)];
        if (p == ExactPixel::Drawn) pen_.dot(c, r, slot_.Color1);
        else if (p == ExactPixel::Undecided) pen_.dot(c, r, slot_.Color2);
    }
}

}  // namespace qv
