#include "graph/GraphFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "expr/Recognition.h"
#include "graph/MainGraph.h"
#include "graph/PicturePen.h"

namespace qv {

namespace {

// One grid line: k steps from its axis, at a column or a row.
struct GridLine {
    std::int64_t k = 0;
    std::int64_t at = 0;
};

// A number to write: the text, its corner and its size.
struct Label {
    std::int64_t k = 0;
    std::int64_t x = 0, y = 0;
    std::string text;
    TextExtent size;
};

class Frame {
public:
    Frame(Canvas& canvas, const GraphView& view, const GraphGrid& grid, const FrameStyle& style)
        : canvas_(canvas), pen_(canvas, std::max(view.Width, 0), std::max(view.Height, 0)), view_(view),
          grid_(grid), style_(style), W_(std::max(view.Width, 0)), H_(std::max(view.Height, 0)) {}

    void draw() {
        const Color fg = style_.Foreground;
        const std::int64_t ax = view_.axisColumn();
        const std::int64_t ay = view_.axisRow();
        pen_.line({ax, 0}, {ax, H_}, fg, PenStyle::Solid);
        pen_.line({0, ay}, {W_, ay}, fg, PenStyle::Solid);

        // Vertical grid lines: columns of dots 6 pixels apart.
        const std::vector<GridLine> columns = gridLines(ax, W_, 1);
        const std::int64_t dotsDown = roundHalfEven(H_ / 5.0L);
        for (const GridLine& l : columns) pen_.dots(l.at, 0, 0, 6, dotsDown + 1, fg);
        // Horizontal grid lines: rows of dots.
        const std::vector<GridLine> rows = gridLines(ay, H_, -1);
        const std::int64_t dotsAcross = roundHalfEven(W_ / 5.0L);
        for (const GridLine& l : rows) pen_.dots(0, l.at, 6, 0, dotsAcross + 1, fg);
        if (!style_.Numbers) return;

        const bool besideAxes = style_.BesideAxes;
        // Numbers of the vertical lines: beside the horizontal axis or along
        // the top edge, 2 pixels right of their line. Beside the axes their
        // "0" is the origin's only one.
        std::vector<Label> xs, ys;
        for (const GridLine& l : columns) {
            Label n{l.k, l.at + 2, besideAxes ? ay + 2 : 0, gridValueText(l.k), {}};
            n.size = canvas_.textExtent(n.text);
            xs.push_back(std::move(n));
        }
        std::int64_t topBand = 0;
        for (const Label& n : xs) topBand = std::max<std::int64_t>(topBand, n.size.cy);
        // Numbers of the horizontal lines: one row below their line, beside
        // the vertical axis or along the left edge.
        for (const GridLine& l : rows) {
            Label n{l.k, besideAxes ? ax + 2 : 0, l.at + 1, gridValueText(l.k), {}};
            n.size = canvas_.textExtent(n.text);
            ys.push_back(std::move(n));
        }
        // Along the edges the corner is the top row's: a left number that
        // would reach into it is not written.
        if (!besideAxes)
            ys.erase(std::remove_if(ys.begin(), ys.end(), [&](const Label& n) { return n.y <= topBand; }),
                     ys.end());

        const std::int64_t mx = thinning(xs, true);
        // Beside the axes the origin's "0" stands in the column of the y
        // numbers, so they keep clear of it too.
        std::vector<Label> yCheck = ys;
        if (besideAxes) {
            yCheck.erase(std::remove_if(yCheck.begin(), yCheck.end(), [](const Label& n) { return n.k == 0; }),
                         yCheck.end());
            for (const Label& n : xs)
                if (n.k == 0) yCheck.push_back(n);
        }
        const std::int64_t my = thinning(yCheck, false);
        for (const Label& n : xs)
            if (n.k % mx == 0) pen_.text(n.x, n.y, n.text, fg);
        for (const Label& n : ys)
            if (n.k % my == 0 && !(besideAxes && n.k == 0)) pen_.text(n.x, n.y, n.text, fg);
    }

private:
    Canvas& canvas_;
    PicturePen pen_;
    const GraphView& view_;
    const GraphGrid& grid_;
    const FrameStyle& style_;
    const int W_, H_;

    // The grid lines across one side of the picture (0 ... side), counted
    // from the axis standing at 'axis'. Line k lies |k| grid steps (rounded
    // as a whole, so that line 10 stands at ten steps) from the axis, to the
    // right for columns (dir 1) and upwards for rows (dir -1). Without grid
    // lines only the axis itself counts.
    std::vector<GridLine> gridLines(std::int64_t axis, std::int64_t side, int dir) const {
        std::vector<GridLine> out;
        auto at = [&](std::int64_t k) {
            const std::int64_t off = roundPixels(static_cast<long double>(k < 0 ? -k : k) * grid_.StepLinePix);
            return axis + dir * (k < 0 ? -off : off);
        };
        if (!grid_.Lines || grid_.StepLine >= TMainGraph::GridOff) {
            if (axis >= 0 && axis <= side) out.push_back({0, axis});
            return out;
        }
        const long double pix = grid_.StepLinePix;
        long double a = (0 - static_cast<long double>(axis)) / pix, b = (side - static_cast<long double>(axis)) / pix;
        if (dir < 0) {
            const long double t = a;
            a = -b;
            b = -t;
        }
        const std::int64_t lo = static_cast<std::int64_t>(std::floor(a)) - 1;
        const std::int64_t hi = static_cast<std::int64_t>(std::ceil(b)) + 1;
        for (std::int64_t k = lo; k <= hi; ++k) {
            const std::int64_t p = at(k);
            if (p >= 0 && p <= side) out.push_back({k, p});
        }
        return out;
    }

    // The scale number of grid line k: k grid steps, mirrored with the step.
    std::string gridValueText(std::int64_t k) const {
        const long double v = view_.Step < 0 ? -grid_.Value : grid_.Value;
        return Recognition::ValueText(checked(static_cast<long double>(k) * v) + 0.0L, style_.DecimalSeparator);
    }

    // Every second, fifth, tenth ... line is numbered, the least of them for
    // which no two numbers of the axis touch; 'alongColumns' is the direction
    // the numbers follow each other (columns or rows). The line with k = 0
    // always keeps its number.
    static std::int64_t thinning(const std::vector<Label>& labels, bool alongColumns) {
        if (labels.size() < 2) return 1;
        std::vector<const Label*> sorted;
        for (const Label& l : labels) sorted.push_back(&l);
        std::sort(sorted.begin(), sorted.end(), [&](const Label* a, const Label* b) {
            return alongColumns ? a->x < b->x : a->y < b->y;
        });
        const std::int64_t span = std::abs(sorted.back()->k - sorted.front()->k);
        for (std::int64_t m = 1, n = 0;; ++n) {
            const Label* prev = nullptr;
            bool touches = false;
            for (const Label* l : sorted) {
                if (l->k % m != 0) continue;
                if (prev) {
                    const std::int64_t end = alongColumns ? prev->x + prev->size.cx : prev->y + prev->size.cy;
                    if ((alongColumns ? l->x : l->y) <= end) touches = true;
                }
                prev = l;
            }
            if (!touches || m > span) return m;
            m = (n % 3 == 1) ? m / 2 * 5 : m * 2;  // 1, 2, 5, 10, 20, 50 ...
        }
    }
};

}  // namespace

void drawBackground(Canvas& canvas, int width, int height, const FrameStyle& style) {
    canvas.resize(std::max(width, 0), std::max(height, 0));
    canvas.fill(style.Background);
}

void drawFrame(Canvas& canvas, const GraphView& view, const GraphGrid& grid, const FrameStyle& style) {
    Frame(canvas, view, grid, style).draw();
}

}  // namespace qv
