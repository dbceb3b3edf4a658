#include "graph/ExactColumn.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace qv {

namespace {

using Recognition::Interval;
using Recognition::ValueSet;

constexpr long double Inf = std::numeric_limits<long double>::infinity();

double toDoubleDown(long double v) {
    double d = static_cast<double>(v);
    if (static_cast<long double>(d) > v) d = std::nextafter(d, -std::numeric_limits<double>::infinity());
    return d;
}

double toDoubleUp(long double v) {
    double d = static_cast<double>(v);
    if (static_cast<long double>(d) < v) d = std::nextafter(d, std::numeric_limits<double>::infinity());
    return d;
}

// Row numbers as k = RowZero - r, so that row k covers y / Step in [k - 1/2, k + 1/2].
class RowMap {
public:
    explicit RowMap(const ExactRows& rows)
        : step_(rows.Step), zero_(rows.RowZero), kMax_(rows.RowZero), kMin_(rows.RowZero - rows.Height + 1) {}

    // The rows [first, last] (as picture rows, first <= last) that the values
    // lo ... hi may touch; false when none is on the picture. outward widens the
    // division's rounding, otherwise it narrows it (for values known to be met).
    bool rows(double lo, double hi, bool outward, int& first, int& last) const {
        long double a = lo / step_, b = hi / step_;
        if (a > b) std::swap(a, b);
        if (std::isnan(a) || std::isnan(b)) return false;
        const long double m = 1e-18L;
        if (outward) {
            a -= std::fabs(a) * m;
            b += std::fabs(b) * m;
        } else {
            a += std::fabs(a) * m;
            b -= std::fabs(b) * m;
            if (a > b) return false;
        }
        const long double lowK = static_cast<long double>(kMin_) - 2, highK = static_cast<long double>(kMax_) + 2;
        a = std::clamp(a, lowK, highK);
        b = std::clamp(b, lowK, highK);
        const auto kFirst = static_cast<std::int64_t>(std::ceil(a - 0.5L));
        const auto kLast = static_cast<std::int64_t>(std::floor(b + 0.5L));
        const std::int64_t k1 = std::max(kFirst, kMin_), k2 = std::min(kLast, kMax_);
        if (k1 > k2) return false;
        first = static_cast<int>(zero_ - k2);
        last = static_cast<int>(zero_ - k1);
        return true;
    }

    // The one row a tight value lies in, when its bounds leave no doubt.
    bool onlyRow(const ValueSet& v, int& row) const {
        if (v.count != 1 || !v.defined) return false;
        int first = 0, last = 0;
        if (!rows(v.piece[0].lo, v.piece[0].hi, true, first, last) || first != last) return false;
        // Also the rows just beyond the picture must be excluded.
        long double a = v.piece[0].lo / step_, b = v.piece[0].hi / step_;
        if (a > b) std::swap(a, b);
        const std::int64_t k = zero_ - first;
        if (!(a >= static_cast<long double>(k) - 0.5L && b <= static_cast<long double>(k) + 0.5L)) return false;
        row = first;
        return true;
    }

private:
    long double step_;
    std::int64_t zero_, kMax_, kMin_;
};

struct Piece {
    double a, b;
    ValueSet va, vb;  // the values at the ends; unused for an open end
    bool openA, openB;
};

}  // namespace

ExactColumnStats exactColumn(const Recognition::IntervalFormula& f, const ExactRows& rows, long double lo,
                             long double hi, bool openLo, bool openHi, std::vector<ExactPixel>& pixels) {
    ExactColumnStats stats;
    const int H = std::max(rows.Height, 0);
    pixels.assign(static_cast<std::size_t>(H), ExactPixel::Empty);
    if (H == 0 || !f.ok()) return stats;
    if (lo > hi) std::swap(lo, hi);
    const double a0 = toDoubleDown(lo), b0 = toDoubleUp(hi);
    if (!(a0 <= b0)) return stats;

    const RowMap map(rows);
    std::vector<std::uint8_t> possible(static_cast<std::size_t>(H), 0);
    auto prove = [&](int first, int last) {
        for (int r = first; r <= last; ++r) pixels[static_cast<std::size_t>(r)] = ExactPixel::Drawn;
    };
    auto provePoint = [&](const ValueSet& v) {
        int r = 0;
        if (map.onlyRow(v, r)) pixels[static_cast<std::size_t>(r)] = ExactPixel::Drawn;
    };

    std::deque<Piece> work;
    Piece whole{a0, b0, {}, {}, openLo, openHi};
    if (!openLo) whole.va = f.evaluate(a0, a0);
    if (!openHi) whole.vb = f.evaluate(b0, b0);
    work.push_back(whole);
    int pieces = 1;
    while (!work.empty()) {
        Piece p = std::move(work.front());
        work.pop_front();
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
            for (int i = 0; i < s.count; ++i) {
                int first = 0, last = 0;
                if (!map.rows(s.piece[i].lo, s.piece[i].hi, true, first, last)) continue;
                for (int r = first; r <= last; ++r) possible[static_cast<std::size_t>(r)] = 1;
            }
            continue;
        }
        ++pieces;
        const ValueSet vm = f.evaluate(mid, mid);
        work.push_back({p.a, mid, p.va, vm, p.openA, false});
        work.push_back({mid, p.b, vm, p.vb, false, p.openB});
    }
    for (int r = 0; r < H; ++r)
        if (possible[static_cast<std::size_t>(r)] && pixels[static_cast<std::size_t>(r)] != ExactPixel::Drawn)
            pixels[static_cast<std::size_t>(r)] = ExactPixel::Undecided;
    return stats;
}

}  // namespace qv
