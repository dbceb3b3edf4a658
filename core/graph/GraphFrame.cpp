#include "graph/GraphFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "graph/GridNumbers.h"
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

        const GridNumbers numbers(grid_.Value, view_.Step < 0, style_.DecimalSeparator);
        const bool besideAxes = style_.BesideAxes;
        // Beside the axes the numbers follow their axis while it is in view
        // and stand along the edge nearest to it while it is not, so that a
        // far view keeps its numbers. Along the edges they stand at the top
        // and at the left.
        auto nearEdge = [](std::int64_t at, std::int64_t size, std::int64_t side) {
            return std::max<std::int64_t>(0, std::min(at, side - size));
        };
        // Numbers of the vertical lines: 2 pixels right of their line, 2
        // below the horizontal axis. Numbers of the horizontal lines: one row
        // below their line, 2 pixels right of the vertical axis.
        std::vector<Label> xs, ys;
        for (const GridLine& l : columns) {
            Label n{l.k, l.at + 2, 0, numbers.text(l.k), {}};
            n.size = canvas_.textExtent(n.text);
            if (besideAxes) n.y = nearEdge(ay + 2, n.size.cy, H_);
            if (seen(n)) xs.push_back(std::move(n));
        }
        for (const GridLine& l : rows) {
            Label n{l.k, 0, l.at + 1, numbers.text(l.k), {}};
            n.size = canvas_.textExtent(n.text);
            if (besideAxes) n.x = nearEdge(ax + 2, n.size.cx, W_);
            if (seen(n)) ys.push_back(std::move(n));
        }

        // Neighbours on an axis keep a blank's width between them; the x
        // numbers come first, and a y number that would touch one of them
        // (the origin's second "0", the corner where both axes' numbers
        // meet) is left out.
        const std::int64_t gap = std::max(1, canvas_.textExtent(" ").cx);
        const std::int64_t mx = thinning(xs, true, gap);
        std::vector<const Label*> drawn;
        for (const Label& n : xs)
            if (n.k % mx == 0) drawn.push_back(&n);
        ys.erase(std::remove_if(ys.begin(), ys.end(),
                                [&](const Label& n) {
                                    return std::any_of(drawn.begin(), drawn.end(),
                                                       [&](const Label* x) { return touch(n, *x); });
                                }),
                 ys.end());
        const std::int64_t my = thinning(ys, false, gap);
        for (const Label* n : drawn) pen_.text(n->x, n->y, n->text, fg);
        for (const Label& n : ys)
            if (n.k % my == 0) pen_.text(n.x, n.y, n.text, fg);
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

    // A number wholly inside the picture; one the edge would cut is not written.
    bool seen(const Label& n) const {
        return n.x >= 0 && n.y >= 0 && n.x + n.size.cx <= W_ && n.y + n.size.cy <= H_;
    }

    // Two numbers' boxes overlap or share an edge.
    static bool touch(const Label& a, const Label& b) {
        return a.x <= b.x + b.size.cx && b.x <= a.x + a.size.cx && a.y <= b.y + b.size.cy && b.y <= a.y + a.size.cy;
    }

    // Every second, fifth, tenth ... line is numbered, the least of them for
    // which neighbouring numbers of the axis keep 'gap' pixels between them;
    // 'alongColumns' is the direction
    // the numbers follow each other (columns or rows). The line with k = 0
    // always keeps its number.
    static std::int64_t thinning(const std::vector<Label>& labels, bool alongColumns, std::int64_t gap) {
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
                    if ((alongColumns ? l->x : l->y) < end + gap) touches = true;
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
