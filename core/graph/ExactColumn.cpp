#include "graph/ExactColumn.h"
#include "graph/ExactEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

using Recognition::Interval;
using Recognition::ValueSet;

constexpr long double Inf = std::numeric_limits<long double>::infinity();

// Row numbers as k = RowZero - r, so that row k covers y / Step in [k - 1/2, k + 1/2].
// Worked in doubles (x87 long doubles and their floor cost more than all the
// rest of a column), with margins well beyond their rounding.
class RowMap {
public:
    explicit RowMap(const ExactRows& rows)
        : step_(static_cast<double>(rows.Step)), zero_(rows.RowZero), kMax_(rows.RowZero),
          kMin_(rows.RowZero - rows.Height + 1) {}

    // The rows [first, last] (as picture rows, first <= last) that the values
    // lo ... hi may touch; false when none is on the picture. outward widens the
    // division's rounding, otherwise it narrows it (for values known to be met).
    bool rows(double lo, double hi, bool outward, int& first, int& last) const {
        double a = lo / step_, b = hi / step_;
        if (a > b) std::swap(a, b);
        if (std::isnan(a) || std::isnan(b)) return false;
        const double lowK = static_cast<double>(kMin_) - 2, highK = static_cast<double>(kMax_) + 2;
        a = std::clamp(a, lowK, highK);
        b = std::clamp(b, lowK, highK);
        constexpr double m = 1e-14;
        if (outward) {
            a -= std::fabs(a) * m + 1e-300;
            b += std::fabs(b) * m + 1e-300;
        } else {
            a += std::fabs(a) * m + 1e-300;
            b -= std::fabs(b) * m + 1e-300;
            if (a > b) return false;
        }
        const auto kFirst = static_cast<std::int64_t>(std::ceil(a - 0.5));
        const auto kLast = static_cast<std::int64_t>(std::floor(b + 0.5));
        const std::int64_t k1 = std::max(kFirst, kMin_), k2 = std::min(kLast, kMax_);
        if (k1 > k2) return false;
        first = static_cast<int>(zero_ - k2);
        last = static_cast<int>(zero_ - k1);
        return true;
    }

    // The one row a tight value lies in, when its bounds leave no doubt.
    bool onlyRow(const ValueSet& v, int& row) const {
        if (v.count != 1 || !v.defined) return false;
        double a = v.piece[0].lo / step_, b = v.piece[0].hi / step_;
        if (a > b) std::swap(a, b);
        if (!(std::isfinite(a) && std::isfinite(b))) return false;
        constexpr double m = 1e-14;
        a -= std::fabs(a) * m + 1e-300;
        b += std::fabs(b) * m + 1e-300;
        const double k = std::floor(a + 0.5);
        if (!(b <= k + 0.5) || k < static_cast<double>(kMin_) || k > static_cast<double>(kMax_)) return false;
        row = static_cast<int>(zero_ - static_cast<std::int64_t>(k));
        return true;
    }

private:
    double step_;
    std::int64_t zero_, kMax_, kMin_;
};

struct Piece {
    double a, b;
    ValueSet va, vb;  // the values at the ends; unused for an open end
    bool openA, openB;
};

}  // namespace

ExactColumnStats exactColumn(const Recognition::IntervalFormula& f, const ExactRows& rows, long double lo,
                             long double hi, bool openLo, bool openHi, std::vector<ExactPixel>& pixels,
                             ExactEnds* ends) {
    ExactColumnStats stats;
    const int H = std::max(rows.Height, 0);
    // Only the rows a column touched need clearing for the next one.
    if (pixels.size() != static_cast<std::size_t>(H)) pixels.assign(static_cast<std::size_t>(H), ExactPixel::Empty);
    else std::fill(pixels.begin(), pixels.end(), ExactPixel::Empty);
    if (H == 0 || !f.ok()) return stats;
    if (lo > hi) std::swap(lo, hi);
    const auto a0 = static_cast<double>(lo), b0 = static_cast<double>(hi);
    if (!(a0 <= b0)) return stats;

    const RowMap map(rows);
    auto touch = [&](int first, int last) {
        stats.first = std::min(stats.first, first);
        stats.last = std::max(stats.last, last);
    };
    auto prove = [&](int first, int last) {
        touch(first, last);
        for (int r = first; r <= last; ++r) pixels[static_cast<std::size_t>(r)] = ExactPixel::Drawn;
    };
    auto provePoint = [&](const ValueSet& v) {
        int r = 0;
        if (map.onlyRow(v, r)) prove(r, r);
    };

    // A first-in, first-out list, so that the limit is shared out evenly over
    // the column rather than spent on its first hard spot; kept between columns.
    thread_local std::vector<Piece> work;
    work.clear();
    std::size_t head = 0;
    Piece whole{a0, b0, {}, {}, openLo, openHi};
    if (!openLo) whole.va = ends && ends->valid && ends->x == a0 ? ends->value : f.evaluate(a0, a0);
    if (!openHi) {
        whole.vb = f.evaluate(b0, b0);
        if (ends) *ends = {true, b0, whole.vb};
    } else if (ends) {
        ends->valid = false;
    }
    work.push_back(whole);
    int pieces = 1;
    while (head < work.size()) {
        const Piece p = work[head++];
        ++stats.pieces;
        const ValueSet s = f.evaluate(p.a, p.b);
        if (s.empty()) continue;

        if (!p.openA) provePoint(p.va);
        if (!p.openB) provePoint(p.vb);
        // A continuous function takes every value between those at its ends.
        if (s.continuous && !p.openA && !p.openB && p.va.count == 1 && p.vb.count == 1 && p.va.defined &&
            p.vb.defined) {
            const Interval u = p.va.piece[0], v = p.vb.piece[0];
            int first = 0, last = 0;
            if (u.hi <= v.lo && map.rows(u.hi, v.lo, false, first, last)) prove(first, last);
            else if (v.hi <= u.lo && map.rows(v.hi, u.lo, false, first, last)) prove(first, last);
        }

        bool open = false;
        for (int i = 0; i < s.count && !open; ++i) {
            int first = 0, last = 0;
            if (!map.rows(s.piece[i].lo, s.piece[i].hi, true, first, last)) continue;
            for (int r = first; r <= last && !open; ++r) open = pixels[static_cast<std::size_t>(r)] != ExactPixel::Drawn;
        }
        if (!open) continue;

        const double mid = p.a + (p.b - p.a) / 2;
        if (pieces + 1 > ExactRefinementLimit || !(p.a < mid && mid < p.b)) {
            // Rows that stay open are undecided unless a later piece proves them.
            for (int i = 0; i < s.count; ++i) {
                int first = 0, last = 0;
                if (!map.rows(s.piece[i].lo, s.piece[i].hi, true, first, last)) continue;
                touch(first, last);
                for (int r = first; r <= last; ++r)
                    if (pixels[static_cast<std::size_t>(r)] == ExactPixel::Empty)
                        pixels[static_cast<std::size_t>(r)] = ExactPixel::Undecided;
            }
            continue;
        }
        ++pieces;
        const ValueSet vm = f.evaluate(mid, mid);
        work.push_back({p.a, mid, p.va, vm, p.openA, false});
        work.push_back({mid, p.b, vm, p.vb, false, p.openB});
    }
    return stats;
}

}  // namespace qv

namespace qv {

const ExactEngine& arbExactEngine() {
    static const ExactEngine engine{
        [](std::string_view typed, char sep) { return Recognition::IntervalFormula::compile(typed, sep); },
        [](const Recognition::IntervalFormula& f) { return f.ok(); },
        [](const Recognition::IntervalFormula& f) -> const Recognition::IntervalRefusal& { return f.refusal(); },
        [](const Recognition::IntervalFormula& f, const ExactRows& rows, long double lo, long double hi, bool openLo,
           bool openHi, std::vector<ExactPixel>& pixels,
           ExactEnds* ends) { return exactColumn(f, rows, lo, hi, openLo, openHi, pixels, ends); },
    };
    return engine;
}

}  // namespace qv
