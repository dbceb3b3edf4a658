#include "graph/ExactColumn.h"
#include "graph/ExactEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <arb.h>
#include <flint/fmpq.h>

#include "expr/ExactPoint.h"

namespace qv {

namespace {

using Recognition::ExactPoint;
using Recognition::Interval;
using Recognition::PointValue;
using Recognition::ValueSet;

constexpr double Inf = std::numeric_limits<double>::infinity();

// A decimal text ("-12.5", "1e-09") into q exactly; false when it is none.
bool readDecimal(const std::string& text, fmpq_t q) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::string digits;
    long scale = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits += ch;
            if (point) ++scale;
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty()) return false;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return false;
        char* end = nullptr;
        const long e = std::strtol(text.c_str() + i + 1, &end, 10);
        if (end == text.c_str() + i + 1 || *end != 0 || std::labs(e) > 100000) return false;
        scale -= e;
    }
    fmpz_t n, p;
    fmpz_init(n);
    fmpz_init(p);
    fmpz_set_str(n, digits.c_str(), 10);
    if (negative) fmpz_neg(n, n);
    fmpz_ui_pow_ui(p, 10, static_cast<ulong>(std::labs(scale)));
    if (scale >= 0) fmpq_set_fmpz_frac(q, n, p);
    else {
        fmpz_mul(n, n, p);
        fmpq_set_fmpz(q, n);
    }
    fmpz_clear(n);
    fmpz_clear(p);
    return true;
}

// A long double (finite) into q exactly.
void exactOf(long double v, fmpq_t q) {
    int e = 0;
    const long double m = std::frexp(v, &e);  // |m| in [1/2, 1)
    const auto whole = static_cast<long long>(std::ldexp(m, 63));
    fmpz_t n;
    fmpz_init_set_si(n, whole);
    fmpq_set_fmpz(q, n);
    fmpz_clear(n);
    const long shift = static_cast<long>(e) - 63;
    if (shift >= 0) fmpq_mul_2exp(q, q, static_cast<ulong>(shift));
    else fmpq_div_2exp(q, q, static_cast<ulong>(-shift));
}

// The doubles either side of q: lo <= q <= hi, equal when q is a double.
void doublesAround(const fmpq_t q, double& lo, double& hi) {
    arf_t f;
    arf_init(f);
    const int inexact = arf_set_fmpq(f, q, 53, ARF_RND_FLOOR);
    lo = arf_get_d(f, ARF_RND_FLOOR);
    hi = inexact ? std::nextafter(lo, Inf) : lo;
    arf_clear(f);
}

// A point of the sub-intervals: its exact place, the doubles around it, and
// what is known of f there (computed when first asked for).
struct End {
    fmpq_t x;             // set only once asked for where the point is a double (lo)
    bool xReady = true;
    double lo = 0, hi = 0;
    bool closed = true;  // a point of the column
    bool enclosed = false;
    ValueSet enclosure;  // f over [lo, hi]
    slong precision = 0;  // of value; 0: not yet, -1: no value
    PointValue value;
    End() { fmpq_init(x); }
    ~End() { fmpq_clear(x); }
    End(const End&) = delete;
    End& operator=(const End&) = delete;
};

struct Piece {
    int a, b;  // ends
};

// The rows j = lo ... hi that the known bits of a value leave possible.
struct RowRange {
    std::int64_t lo, hi;
};

class ArbSweep : public ExactSweep {
public:
    ArbSweep(const Recognition::IntervalFormula& f, const fmpq_t step, const fmpq_t centerX, const ExactGeometry& g)
        : f_(f), point_(f), middle_(g.MiddleColumn), rowZero_(g.RowZero), height_(std::max(g.Height, 0)),
          sign_(fmpq_sgn(step) < 0 ? -1 : 1) {
        fmpq_init(step_);
        fmpq_init(absStep_);
        fmpq_init(inverse_);
        fmpq_init(centerX_);
        fmpq_init(t_);
        fmpq_init(halfQ_);
        fmpq_set_si(halfQ_, 1, 2);
        fmpz_init(z_);
        arb_init(ball_);
        arb_init(inverseBall_);
        arb_init(half_);
        arb_set_d(half_, 0.5);
        arf_init(bound_);
        fmpq_set(step_, step);
        fmpq_abs(absStep_, step);
        fmpq_inv(inverse_, absStep_);
        fmpq_set(centerX_, centerX);
        inverseDouble_ = fmpq_get_d(inverse_);
        // Rows as j = y / |Step| rounded down from j - 1/2: row r is j = sign (RowZero - r).
        if (sign_ > 0) {
            jLo_ = rowZero_ - height_ + 1;
            jHi_ = rowZero_;
        } else {
            jLo_ = -rowZero_;
            jHi_ = height_ - 1 - rowZero_;
        }
        // Points and values carry the bits of x / Step beyond a double's own.
        arb_t m;
        arb_init(m);
        arb_set_fmpq(m, centerX_, 64);
        arb_abs(m, m);
        arb_add_ui(m, m, 1, 64);
        arb_mul(m, m, inverseBall(64), 64);
        const double spread = arf_get_d(arb_midref(m), ARF_RND_UP);
        basePrecision_ = 80 + static_cast<slong>(std::max(0.0, std::log2(std::max(spread, 1.0))));
        arb_clear(m);
        for (auto& e : ends_) e = std::make_unique<End>();
    }

    ~ArbSweep() override {
        fmpq_clear(step_);
        fmpq_clear(absStep_);
        fmpq_clear(inverse_);
        fmpq_clear(centerX_);
        fmpq_clear(t_);
        fmpq_clear(halfQ_);
        fmpz_clear(z_);
        arb_clear(ball_);
        arb_clear(inverseBall_);
        arb_clear(half_);
        arf_clear(bound_);
    }

    ExactColumnStats column(std::int64_t c, const ExactBounds& bounds, std::vector<ExactPixel>& pixels) override;

private:
    const Recognition::IntervalFormula f_;  // shares the program
    ExactPoint point_;
    const std::int64_t middle_, rowZero_;
    const int height_;
    const int sign_;
    std::int64_t jLo_ = 0, jHi_ = 0;
    fmpq_t step_, absStep_, inverse_, centerX_, t_, halfQ_;
    fmpz_t z_;
    arb_t ball_, inverseBall_, half_;
    slong inversePrecision_ = 0;
    arf_t bound_;
    double inverseDouble_ = 1;
    slong basePrecision_ = 80;

    // The ends of this column's sub-intervals; 0 and 1 the column's own.
    std::vector<std::unique_ptr<End>> ends_ = std::vector<std::unique_ptr<End>>(2);
    int used_ = 0;
    bool lastValid_ = false;  // ends_[1] is the last column's right edge
    std::vector<Piece> work_;

    ExactColumnStats stats_;
    std::vector<ExactPixel>* pixels_ = nullptr;

    const arb_struct* inverseBall(slong prec) {
        if (inversePrecision_ != prec) {
            arb_set_fmpq(inverseBall_, inverse_, prec);
            inversePrecision_ = prec;
        }
        return inverseBall_;
    }

    End& end(int i) { return *ends_[static_cast<std::size_t>(i)]; }

    int newEnd() {
        if (used_ == static_cast<int>(ends_.size())) ends_.push_back(std::make_unique<End>());
        End& e = *ends_[static_cast<std::size_t>(used_)];
        e.enclosed = false;
        e.precision = 0;
        e.closed = true;
        e.xReady = true;
        return used_++;
    }

    const ValueSet& enclosure(End& e) {
        if (!e.enclosed) {
            e.enclosure = f_.evaluate(e.lo, e.hi);
            e.enclosed = true;
        }
        return e.enclosure;
    }

    const fmpq* exactX(End& e) {
        if (!e.xReady) {
            arf_t d;
            arf_init(d);
            arf_set_d(d, e.lo);
            arf_get_fmpq(e.x, d);
            arf_clear(d);
            e.xReady = true;
        }
        return e.x;
    }

    // f at e at least at the precision asked for; false where it has none.
    bool valueAt(End& e, slong prec) {
        exactX(e);
        if (e.precision < 0) return false;
        if (e.precision >= prec || (e.precision > 0 && e.value.exact)) return true;
        if (!point_.at(e.x, prec, e.value)) {
            e.precision = -1;
            return false;
        }
        e.precision = prec;
        return true;
    }

    std::int64_t clampJ(std::int64_t j) const { return std::clamp(j, jLo_ - 2, jHi_ + 2); }

    // The row of value v (below: of the values just below v), as the range
    // that the known bits of v leave.
    RowRange rowOf(const PointValue& v, slong prec, bool below) {
        if (v.exact) {
            // t = v / |Step| + 1/2; the row is floor(t), or ceil(t) - 1 just below.
            fmpq_mul(t_, v.q, inverse_);
            fmpq_add(t_, t_, halfQ_);
            if (below) fmpz_cdiv_q(z_, fmpq_numref(t_), fmpq_denref(t_));
            else fmpz_fdiv_q(z_, fmpq_numref(t_), fmpq_denref(t_));
            std::int64_t j = 0;
            if (fmpz_cmp_si(z_, jLo_ - 4) < 0) j = jLo_ - 4;
            else if (fmpz_cmp_si(z_, jHi_ + 4) > 0) j = jHi_ + 4;
            else j = fmpz_get_si(z_);
            if (below) --j;
            j = clampJ(j);
            return {j, j};
        }
        arb_mul(ball_, v.ball, inverseBall(prec), prec);
        arb_add(ball_, ball_, half_, prec);
        auto edge = [&](bool upper) {
            if (upper) arb_get_ubound_arf(bound_, ball_, prec);
            else arb_get_lbound_arf(bound_, ball_, prec);
            if (below) arf_ceil(bound_, bound_);
            else arf_floor(bound_, bound_);
            std::int64_t j = 0;
            if (arf_cmp_si(bound_, jLo_ - 4) < 0) j = jLo_ - 4;
            else if (arf_cmp_si(bound_, jHi_ + 4) > 0) j = jHi_ + 4;
            else j = arf_get_si(bound_, ARF_RND_FLOOR);
            if (below) --j;
            return clampJ(j);
        };
        return {edge(false), edge(true)};
    }

    void mark(std::int64_t jFrom, std::int64_t jTo, ExactPixel kind) {
        jFrom = std::max(jFrom, jLo_);
        jTo = std::min(jTo, jHi_);
        for (std::int64_t j = jFrom; j <= jTo; ++j) {
            const int r = static_cast<int>(sign_ > 0 ? rowZero_ - j : rowZero_ + j);
            stats_.first = std::min(stats_.first, r);
            stats_.last = std::max(stats_.last, r);
            ExactPixel& p = (*pixels_)[static_cast<std::size_t>(r)];
            if (kind == ExactPixel::Drawn) p = kind;
            else if (p == ExactPixel::Empty) p = kind;
        }
    }
    bool drawn(std::int64_t j) const {
        const int r = static_cast<int>(sign_ > 0 ? rowZero_ - j : rowZero_ + j);
        return (*pixels_)[static_cast<std::size_t>(r)] == ExactPixel::Drawn;
    }

    // The row j of a finite value v exactly (v a double): floor(v / |Step| + 1/2).
    std::int64_t exactRow(double v) {
        arf_t d;
        arf_init(d);
        arf_set_d(d, v);
        arf_get_fmpq(t_, d);
        arf_clear(d);
        fmpq_mul(t_, t_, inverse_);
        fmpq_add(t_, t_, halfQ_);
        fmpz_fdiv_q(z_, fmpq_numref(t_), fmpq_denref(t_));
        if (fmpz_cmp_si(z_, jLo_ - 2) < 0) return jLo_ - 2;
        if (fmpz_cmp_si(z_, jHi_ + 2) > 0) return jHi_ + 2;
        return fmpz_get_si(z_);
    }

    // The rows j the values lo ... hi may touch, clamped near the picture: in
    // doubles with a margin, and exactly where an end lies within the margin
    // of a row's edge (a value on the edge belongs to the row above it).
    bool touched(double lo, double hi, std::int64_t& first, std::int64_t& last, bool exact = true) {
        if (!rowsOf(lo, hi, first, last, exact)) return false;
        first = std::max(first, jLo_);
        last = std::min(last, jHi_);
        return first <= last;
    }
    // The same rows before they are cut to the picture (within two rows of it).
    // Without exact, the rows in doubles with the margin (a superset).
    bool rowsOf(double lo, double hi, std::int64_t& first, std::int64_t& last, bool exact = true) {
        double a = lo * inverseDouble_ + 0.5, b = hi * inverseDouble_ + 0.5;
        if (std::isnan(a) || std::isnan(b)) return false;
        const double lowJ = static_cast<double>(jLo_) - 2, highJ = static_cast<double>(jHi_) + 2;
        a = std::clamp(a, lowJ, highJ);
        b = std::clamp(b, lowJ, highJ);
        constexpr double m = 1e-13;
        const double ma = std::fabs(a) * m + 1e-300, mb = std::fabs(b) * m + 1e-300;
        std::int64_t ja = static_cast<std::int64_t>(std::floor(a - ma));
        std::int64_t jb = static_cast<std::int64_t>(std::floor(b + mb));
        if (exact && std::isfinite(lo) && a > lowJ && a < highJ && std::floor(a + ma) != static_cast<double>(ja))
            ja = exactRow(lo);
        if (exact && std::isfinite(hi) && b > lowJ && b < highJ && static_cast<double>(jb) != std::floor(b - mb))
            jb = exactRow(hi);
        first = ja;
        last = jb;
        return first <= last;
    }

    // The rows j that every value in the open range (lo, hi) is sure to give
    // (inward), for values known to be met.
    bool within(double lo, double hi, std::int64_t& first, std::int64_t& last) const {
        if (!(lo < hi)) return false;
        double a = lo * inverseDouble_ + 0.5, b = hi * inverseDouble_ + 0.5;
        const double lowJ = static_cast<double>(jLo_) - 2, highJ = static_cast<double>(jHi_) + 2;
        a = std::clamp(a, lowJ, highJ);
        b = std::clamp(b, lowJ, highJ);
        constexpr double m = 1e-13;
        a += std::fabs(a) * m + 1e-300;
        b -= std::fabs(b) * m + 1e-300;
        if (!(a < b)) return false;
        first = std::max(static_cast<std::int64_t>(std::floor(a)), jLo_);
        last = std::min(static_cast<std::int64_t>(std::ceil(b)) - 1, jHi_);
        return first <= last;
    }

    // A piece on which f is continuous and rising (dir 1), falling (-1) or
    // constant (0): its rows follow from its values at the ends alone. False
    // when a value there is not known.
    bool decideMonotone(End& a, End& b, int dir);
    bool quickRow(End& e, std::int64_t& j);
    void provePoint(End& e);
};

// The row of f at e from its enclosure in doubles, when the enclosure lies
// inside one row, off its edges (below or not then gives the same row).
bool ArbSweep::quickRow(End& e, std::int64_t& j) {
    const ValueSet& v = enclosure(e);
    if (v.count != 1 || !v.defined) return false;
    const double lowJ = static_cast<double>(jLo_) - 2.5, highJ = static_cast<double>(jHi_) + 2.5;
    double a = std::clamp(v.piece[0].lo * inverseDouble_ + 0.5, lowJ, highJ);
    double b = std::clamp(v.piece[0].hi * inverseDouble_ + 0.5, lowJ, highJ);
    if (std::isnan(a) || std::isnan(b)) return false;
    constexpr double m = 1e-13;
    a -= std::fabs(a) * m + 1e-300;
    b += std::fabs(b) * m + 1e-300;
    const double n = std::floor(a);
    if (!(a > n) || std::floor(b) != n) return false;
    j = clampJ(static_cast<std::int64_t>(n));
    return true;
}

bool ArbSweep::decideMonotone(End& a, End& b, int dir) {
    // Most ends lie well inside a row: their enclosures in doubles tell it.
    std::int64_t ja = 0, jb = 0;
    if (quickRow(a, ja) && (dir == 0 || quickRow(b, jb))) {
        if (dir == 0) jb = ja;
        mark(std::min(ja, jb), std::max(ja, jb), ExactPixel::Drawn);
        return true;
    }
    for (slong prec = basePrecision_; prec <= 16 * basePrecision_; prec *= 4) {
        if (!valueAt(a, prec)) return false;
        if (dir != 0 && !valueAt(b, prec)) return false;
        // A removable hole at an end is no point of the graph.
        const bool closedA = a.closed && !a.value.hole, closedB = dir == 0 || (b.closed && !b.value.hole);
        RowRange first{}, last{};
        if (dir == 0) {
            first = last = rowOf(a.value, prec, false);
        } else if (dir > 0) {
            // [f(a), f(b)), or with b a point of the piece [f(a), f(b)]; an open
            // a leaves out f(a) alone, whose row the values above it keep.
            first = rowOf(a.value, prec, false);
            last = rowOf(b.value, prec, !closedB);
        } else {
            // (f(b), f(a)] or [f(b), f(a)]; without a, the top row is that just below f(a).
            first = rowOf(b.value, prec, false);
            last = rowOf(a.value, prec, !closedA);
        }
        const bool sure = first.lo == first.hi && last.lo == last.hi;
        const bool exact = a.value.exact && (dir == 0 || b.value.exact);
        if (sure || exact || prec * 4 > 16 * basePrecision_) {
            if (first.hi <= last.lo) {
                mark(first.hi, last.lo, ExactPixel::Drawn);
                mark(first.lo, first.hi - 1, ExactPixel::Undecided);
                mark(last.lo + 1, last.hi, ExactPixel::Undecided);
            } else {
                mark(std::min(first.lo, last.lo), std::max(first.hi, last.hi), ExactPixel::Undecided);
            }
            return true;
        }
    }
    return false;
}

void ArbSweep::provePoint(End& e) {
    const ValueSet& v = enclosure(e);
    if (v.count != 1 || !v.defined) return;
    // The rows are told exactly near an edge: one row means the value lies in it.
    std::int64_t first = 0, last = 0;
    if (!rowsOf(v.piece[0].lo, v.piece[0].hi, first, last, false)) return;
    // A value known as one double (a step's) may lie on an edge: told exactly.
    if (first != last && first + 1 == last && v.piece[0].lo == v.piece[0].hi &&
        !rowsOf(v.piece[0].lo, v.piece[0].hi, first, last))
        return;
    if (first == last) mark(first, last, ExactPixel::Drawn);
}

ExactColumnStats ArbSweep::column(std::int64_t c, const ExactBounds& bounds, std::vector<ExactPixel>& pixels) {
    stats_ = ExactColumnStats{};
    const int H = height_;
    if (pixels.size() != static_cast<std::size_t>(H)) pixels.assign(static_cast<std::size_t>(H), ExactPixel::Empty);
    else std::fill(pixels.begin(), pixels.end(), ExactPixel::Empty);
    pixels_ = &pixels;
    if (H == 0 || !f_.ok()) return stats_;

    // The column's edges: centre +- |Step| / 2.
    fmpq_t x, h;
    fmpq_init(x);
    fmpq_init(h);
    fmpz_t k;
    fmpz_init_set_si(k, c);
    fmpz_sub_si(k, k, middle_);
    fmpq_mul_fmpz(x, step_, k);
    fmpq_add(x, x, centerX_);
    fmpq_div_2exp(h, absStep_, 1);
    used_ = 2;
    const bool reuse = lastValid_ && !bounds.Bounded;
    fmpq_sub(h, x, h);  // the left edge
    if (reuse && fmpq_equal(end(1).x, h)) {
        std::swap(ends_[0], ends_[1]);
    } else {
        fmpq_set(end(0).x, h);
        end(0).enclosed = false;
        end(0).precision = 0;
    }
    End& left = end(0);
    End& right = end(1);
    left.closed = true;
    left.xReady = right.xReady = true;
    fmpq_div_2exp(h, absStep_, 1);
    fmpq_add(right.x, x, h);
    right.enclosed = false;
    right.precision = 0;
    right.closed = false;
    lastValid_ = !bounds.Bounded;
    if (bounds.Bounded) {
        // Within the open range (From, To) only.
        fmpq_t b;
        fmpq_init(b);
        exactOf(bounds.From, b);
        if (fmpq_cmp(b, left.x) >= 0) {
            fmpq_set(left.x, b);
            left.closed = false;
        }
        exactOf(bounds.To, b);
        if (fmpq_cmp(b, right.x) < 0) fmpq_set(right.x, b);
        fmpq_clear(b);
    }
    fmpq_clear(x);
    fmpq_clear(h);
    fmpz_clear(k);
    if (fmpq_cmp(left.x, right.x) >= 0) return stats_;
    doublesAround(left.x, left.lo, left.hi);
    doublesAround(right.x, right.lo, right.hi);

    work_.clear();
    std::size_t head = 0;
    work_.push_back({0, 1});
    int pieces = 1;
    fmpq_t m;
    fmpq_init(m);
    while (head < work_.size()) {
        const Piece p = work_[head++];
        End& a = end(p.a);
        End& b = end(p.b);
        ++stats_.pieces;
        Interval slope{};
        bool slopeKnown = false;
        ValueSet s = f_.evaluate(a.lo, b.hi);
        // The values the piece can reach: without an open end's own value,
        // where a step jumps right at the column's edge.
        ValueSet reach;
        const bool openEnd = !a.closed || !b.closed;
        if (openEnd && !s.continuous) reach = f_.evaluate(a.lo, b.hi, Recognition::OpenEnds{!a.closed, !b.closed});
        if (!s.continuous) {
            // A rational f with no pole here but holes: its lowest terms are continuous.
            Interval value{};
            if (point_.reduced(a.lo, b.hi, value, slope)) {
                s.count = 0;
                s.add(value);
                s.defined = false;
                s.continuous = true;
                slopeKnown = true;
                reach = s;
            }
        }
        if (!openEnd || s.continuous) reach = s;
        if (s.empty() || reach.empty()) continue;
        bool visible = false;
        for (int i = 0; i < reach.count && !visible; ++i) {
            std::int64_t first = 0, last = 0;
            visible = touched(reach.piece[i].lo, reach.piece[i].hi, first, last, false);
        }
        if (!visible) continue;

        if (a.closed) provePoint(a);
        if (b.closed) provePoint(b);
        // A continuous function takes every value between those at its ends.
        if (s.continuous) {
            const ValueSet& u = enclosure(a);
            const ValueSet& v = enclosure(b);
            if (u.count == 1 && v.count == 1 && u.defined && v.defined) {
                std::int64_t first = 0, last = 0;
                if (within(u.piece[0].hi, v.piece[0].lo, first, last)) mark(first, last, ExactPixel::Drawn);
                else if (within(v.piece[0].hi, u.piece[0].lo, first, last)) mark(first, last, ExactPixel::Drawn);
            }
        }

        // In doubles first; exactly only where that leaves a row open.
        bool open = false;
        for (bool exact : {false, true}) {
            open = false;
            for (int i = 0; i < reach.count && !open; ++i) {
                std::int64_t first = 0, last = 0;
                if (!touched(reach.piece[i].lo, reach.piece[i].hi, first, last, exact)) continue;
                for (std::int64_t j = first; j <= last && !open; ++j) open = !drawn(j);
            }
            if (!open) break;
        }
        if (!open) continue;

        // Rows left open on a piece that keeps rising or falling (or stays
        // constant) follow from its values at the ends, without a split.
        if (s.continuous) {
            if (!slopeKnown) f_.evaluate(a.lo, b.hi, slope, slopeKnown);
            const int dir = !slopeKnown               ? 2
                            : slope.lo > 0            ? 1
                            : slope.hi < 0            ? -1
                            : slope.lo == 0 && slope.hi == 0 ? 0
                                                      : 2;
            if (dir != 2 && decideMonotone(a, b, dir)) continue;
        }

        // Split at a double strictly inside the piece.
        const double mid = a.hi + (b.lo - a.hi) / 2;
        bool inside = std::isfinite(mid) && pieces + 1 <= ExactRefinementLimit;
        if (inside && !(a.hi < mid && mid < b.lo)) {
            // Only beside an exact end that is no double can the doubles not tell.
            arf_t md;
            arf_init(md);
            arf_set_d(md, mid);
            arf_get_fmpq(m, md);
            arf_clear(md);
            inside = fmpq_cmp(exactX(a), m) < 0 && fmpq_cmp(m, exactX(b)) < 0;
        }
        if (!inside) {
            // Rows that stay open are undecided unless a later piece proves them.
            for (int i = 0; i < reach.count; ++i) {
                std::int64_t first = 0, last = 0;
                if (touched(reach.piece[i].lo, reach.piece[i].hi, first, last)) mark(first, last, ExactPixel::Undecided);
            }
            continue;
        }
        ++pieces;
        const int e = newEnd();
        End& me = end(e);
        me.xReady = false;
        me.lo = me.hi = mid;
        work_.push_back({p.a, e});
        work_.push_back({e, p.b});
    }
    fmpq_clear(m);
    return stats_;
}

}  // namespace

std::unique_ptr<ExactSweep> exactSweep(const Recognition::IntervalFormula& f, const ExactGeometry& g) {
    fmpq_t step, center;
    fmpq_init(step);
    fmpq_init(center);
    std::unique_ptr<ExactSweep> sweep;
    if (readDecimal(g.Step, step) && readDecimal(g.CenterX, center) && !fmpq_is_zero(step))
        sweep = std::make_unique<ArbSweep>(f, step, center, g);
    fmpq_clear(step);
    fmpq_clear(center);
    return sweep;
}

const ExactEngine& arbExactEngine() {
    static const ExactEngine engine{
        [](std::string_view typed, char sep) { return Recognition::IntervalFormula::compile(typed, sep); },
        [](const Recognition::IntervalFormula& f) { return f.ok(); },
        [](const Recognition::IntervalFormula& f) -> const Recognition::IntervalRefusal& { return f.refusal(); },
        [](const Recognition::IntervalFormula& f, const ExactGeometry& g) { return exactSweep(f, g); },
    };
    return engine;
}

}  // namespace qv
