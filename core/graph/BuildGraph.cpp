#include "graph/BuildGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "base/NumberFormat.h"
#include "expr/CompiledFormula.h"
#include "expr/Recognition.h"
#include "graph/EquationSetFile.h"
#include "graph/ExactColumn.h"
#include "graph/LineRaster.h"

namespace qv {

GraphBoxText graphBoxText(GraphBox box, const TErrors& errors, const Language& lang) {
    const std::string& caption = errors.text(ErrorKey::ErrorMain);
    switch (box) {
    case GraphBox::ErrorUser: return {errors.text(ErrorKey::ErrorUser), caption, false};
    case GraphBox::SmallStepLine: return {lang.Text("SmallStepLine"), caption, true};
    case GraphBox::ErrorFileOpen: return {errors.text(ErrorKey::ErrorFileOpen), caption, false};
    }
    return {};
}

GraphBoxText exactRefusalText(const Recognition::IntervalRefusal& why, const TErrors& errors, const Language& lang) {
    const bool tooLong = why.kind == Recognition::IntervalRefusal::TooLong;
    std::string text = lang.Text(tooLong ? "ExactTooLong" : "ExactNoMeaning");
    if (why.position > 0) {
        text += " " + std::to_string(why.position);
        if (!why.fragment.empty()) text += ": \"" + why.fragment + "\"";
    }
    return {text, errors.text(ErrorKey::ErrorMain), false};
}

void SetGrphLength(TGrph& slot, std::int32_t n) {
    const size_t len = n > 0 ? static_cast<size_t>(n) : 0;
    slot.Formulas.resize(len);
    slot.FromX.resize(len);
    slot.ToX.resize(len);
    slot.Points.resize(len);
    slot.PrevPoints.resize(len);
    slot.HasPrev.resize(len);
    slot.Count = std::min<std::int32_t>(slot.Count, static_cast<std::int32_t>(len));
}

namespace {

// An equation set whose count or bounds do not read ends the drawing like an
// arithmetic error does.
class EquationSetUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Floating-point results of the plotter obey the engine's rule: overflow,
// division by zero and invalid operations are errors, never infinities.
long double checked(long double v) {
    if (std::isnan(v)) throw ArithmeticError(ArithmeticErrorKind::InvalidOperation);
    if (std::isinf(v)) throw ArithmeticError(ArithmeticErrorKind::Overflow);
    return v;
}

long double divide(long double a, long double b) {
    if (b == 0)
        throw ArithmeticError(a == 0 ? ArithmeticErrorKind::InvalidOperation : ArithmeticErrorKind::DivisionByZero);
    return checked(a / b);
}

// Pixel counts far beyond any picture are held at 2^60, which keeps sums and
// differences of rows inside 64 bits and changes nothing that can be seen.
constexpr long double PixelLimit = 1152921504606846976.0L;

std::int64_t roundPixels(long double v) { return roundHalfEven(std::clamp(v, -PixelLimit, PixelLimit)); }

std::int64_t distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

class Builder {
public:
    Builder(TMainGraph& g, GraphInputs& in, Canvas& canvas, GraphHost& host, const GraphEnvironment& env)
        : g_(g), in_(in), canvas_(canvas), host_(host), sep_(env.DecimalSeparator), home_(env.HomeFolder),
          W_(std::max(in.Width, 0)), H_(std::max(in.Height, 0)) {}

    GraphResult run() {
        GraphResult result;
        try {
            canvas_.resize(W_, H_);
            canvas_.fill(in_.Background);
            g_.Step = ReadStep(in_.StepText);
            g_.Lines = in_.Lines;
            g_.StepLine = g_.Lines ? ReadStepLine(in_.StepLineText) : TMainGraph::GridOff;
            g_.CenterX = ReadCenter(in_.CenterXText);
            g_.CenterY = ReadCenter(in_.CenterYText);
            g_.CenterXPix = roundPixels(g_.CenterX);
            g_.CenterYPix = roundPixels(g_.CenterY);
            g_.StandartSize = in_.StandartSize;
            for (int s = 0; s < 2; ++s) loadSlot(g_.Graph[s], in_.Slots[s]);

            host_.beforeColumns();
            for (int c = 0; c <= W_; ++c) {
                const long double x = columnX(c);
                for (int s = 0; s < 2; ++s) {
                    TGrph& slot = g_.Graph[s];
                    if (!slot.Enabled) continue;
                    if (in_.Exact) DrawExactColumn(slot, s, c, x);
                    else DrawGrphColumn(slot, c, x);
                }
                ++result.columns;
                host_.columnDone(c, W_ > 0 ? static_cast<int>(roundHalfEven(100.0L * c / W_)) : 100);
                if (host_.stopRequested()) {
                    result.end = GraphResult::Stopped;
                    break;
                }
            }
            DrawAxes();
        } catch (const ArithmeticError& e) {
            result.end = GraphResult::Failed;
            result.error = e.what();
        } catch (const EquationSetUnreadable& e) {
            result.end = GraphResult::Failed;
            result.error = e.what();
        }
        return result;
    }

private:
    TMainGraph& g_;
    GraphInputs& in_;
    Canvas& canvas_;
    GraphHost& host_;
    const char sep_;
    const std::filesystem::path& home_;
    const int W_, H_;
    std::vector<Recognition::CompiledFormula> compiled_[2];  // per slot, one per formula
    std::vector<Recognition::IntervalFormula> exact_[2];     // the same in exact drawing
    std::vector<ExactPixel> pixels_;
    std::vector<ExactEnds> ends_[2];  // per slot, one per formula

    // An option field: no number characters besides digits, x fixed at 0.
    CalcResult evaluateField(const std::string& text) const {
        std::string prepared = text;
        Recognition::PrepareFormula(prepared, "", sep_);
        return Recognition::CalcFormula(Recognition::PutX(prepared, 0, sep_), sep_);
    }

    // A formula of a slot for one x, through its compiled form: the values,
    // failures and arithmetic errors of CalcFormula(PutX(...)) without the texts.
    std::optional<long double> evaluate(const TGrph& slot, std::int32_t k, long double x) const {
        const auto& forms = compiled_[&slot == &g_.Graph[0] ? 0 : 1];
        const Recognition::EvalResult r = forms[static_cast<std::size_t>(k)].evaluate(x);
        if (r.status == Recognition::EvalStatus::ArithmeticError) throw ArithmeticError(r.error);
        if (!r.ok()) return std::nullopt;
        return r.value;
    }

    long double ReadStep(std::string& text) {
        CalcResult r = evaluateField(text);
        if (r.ok) return r.value;
        host_.showBox(GraphBox::ErrorUser);
        text = Recognition::ValueText(0.05L, sep_);
        return 0.05L;
    }

    std::int32_t ReadStepLine(std::string& text) {
        CalcResult r = evaluateField(text);
        if (r.ok) {
            g_.StepLinePix = divide(r.value, g_.Step);
            if (!(g_.StepLinePix >= 10)) {
                g_.StepLinePix = 10;
                text = "10";
                host_.showBox(GraphBox::SmallStepLine);
            }
        } else {
            host_.showBox(GraphBox::ErrorUser);
            g_.StepLinePix = 10;
            text = "10";
        }
        // A grid step wider than 2000000000 pixels shows as no grid lines at all.
        return static_cast<std::int32_t>(std::min<std::int64_t>(roundPixels(g_.StepLinePix), TMainGraph::GridOff));
    }

    long double ReadCenter(std::string& text) {
        CalcResult r = evaluateField(text);
        long double v = r.value;
        if (!r.ok) {
            host_.showBox(GraphBox::ErrorUser);
            v = 0;
            text = "0";
        }
        return divide(v, g_.Step);
    }

    void loadSlot(TGrph& slot, GraphSlotInputs& in) {
        slot.Enabled = in.Enabled;
        if (slot.Enabled) {
            SetGrphLength(slot, 1);
            slot.Formulas[0] = in.Formula;
            if (in.Formula.empty()) {
                slot.Enabled = false;
                in.Enabled = false;
                slot.Count = 0;
            } else {
                LoadGrph(slot);
            }
        }
        slot.Color1 = in.Color1;
        slot.Color2 = in.Color2;
        slot.IsLine = in.IsLine;
        PrepareGrph(slot);
    }

    void LoadGrph(TGrph& slot) {
        const std::string s = slot.Formulas[0];
        if (s.size() < 2 || s.front() != '<' || s.back() != '>') {
            slot.Count = 1;
            slot.FromX[0] = 0;
            slot.ToX[0] = 0;
            slot.HasPrev[0] = false;
            return;
        }
        // A slot whose set cannot be opened draws nothing. A name that could
        // reach outside the equations folder is never looked up.
        const std::string name = s.substr(1, s.size() - 2);
        slot.Count = 0;
        if (hasBadNameCharacter(name)) {
            host_.showBox(GraphBox::ErrorFileOpen);
            return;
        }
        const std::filesystem::path file = equationSetPath(home_, name);
        EquationSetRead set = readEquationSet(file, sep_);
        if (set.status == EquationSetRead::Missing) {
            host_.showBox(GraphBox::ErrorFileOpen);
            return;
        }
        if (set.status == EquationSetRead::Malformed)
            throw EquationSetUnreadable("the equation set " + file.string() + " does not read: " + set.problem);
        const auto n = static_cast<std::int32_t>(set.entries.size());
        SetGrphLength(slot, n);
        for (std::int32_t k = 0; k < n; ++k) {
            slot.Formulas[k] = set.entries[k].Formula;
            slot.FromX[k] = set.entries[k].FromX;
            slot.ToX[k] = set.entries[k].ToX;
            slot.HasPrev[k] = false;
        }
        slot.Count = n;
    }

    void PrepareGrph(TGrph& slot) {
        const int s = &slot == &g_.Graph[0] ? 0 : 1;
        auto& forms = compiled_[s];
        forms.clear();
        exact_[s].clear();
        ends_[s].assign(static_cast<std::size_t>(std::max(slot.Count, 0)), ExactEnds{});
        if (!slot.Enabled) return;
        for (std::int32_t k = 0; k < slot.Count; ++k) {
            if (in_.Exact) {
                exact_[s].push_back(Recognition::IntervalFormula::compile(slot.Formulas[k], sep_));
                if (!exact_[s].back().ok()) host_.showExactRefusal(s, exact_[s].back().refusal());
            }
            Recognition::PrepareFormula(slot.Formulas[k], "x", sep_);
            forms.push_back(Recognition::compileFormula(slot.Formulas[k], sep_));
        }
    }

    long double columnX(std::int64_t c) const {
        return checked(static_cast<long double>(c - W_ / 2) * g_.Step - g_.CenterX * g_.Step);
    }

    // The row of y = 0; row r shows y = (rowZero() - r) * Step. The plain and
    // the exact drawing both place rows by it.
    std::int64_t rowZero() const { return roundHalfEven(H_ / 2.0L) + g_.CenterYPix; }

    std::int64_t rowOf(long double y) const { return rowZero() - roundPixels(divide(y, g_.Step)); }

    // Exact drawing of one column: the column stands for the x within half a
    // step of its own x, limited to the open range of a set's bounds.
    void DrawExactColumn(TGrph& slot, int s, int c, long double x) {
        if (c >= W_) return;  // the extra column of the line drawing shows nothing here
        const long double half = std::fabs(g_.Step) / 2;
        const ExactRows rows{g_.Step, rowZero(), H_};
        for (std::int32_t k = 0; k < slot.Count; ++k) {
            long double lo = x - half, hi = x + half;
            bool openLo = false, openHi = false;
            if (!(slot.FromX[k] == 0 && slot.ToX[k] == 0)) {
                if (lo <= slot.FromX[k]) {
                    lo = slot.FromX[k];
                    openLo = true;
                }
                if (hi >= slot.ToX[k]) {
                    hi = slot.ToX[k];
                    openHi = true;
                }
                if (!(lo < hi)) continue;
            }
            const ExactColumnStats st = exactColumn(exact_[s][static_cast<std::size_t>(k)], rows, lo, hi, openLo,
                                                    openHi, pixels_, &ends_[s][static_cast<std::size_t>(k)]);
            for (int r = std::max(st.first, 0); r <= std::min(st.last, H_ - 1); ++r) {
                const ExactPixel p = pixels_[static_cast<std::size_t>(r)];
                if (p == ExactPixel::Drawn) canvas_.setPixel(c, r, slot.Color1);
                else if (p == ExactPixel::Undecided) canvas_.setPixel(c, r, slot.Color2);
            }
        }
    }

    static bool inBounds(const TGrph& slot, std::int32_t k, long double x) {
        return (slot.FromX[k] < x && x < slot.ToX[k]) || (slot.FromX[k] == 0 && slot.ToX[k] == 0);
    }

    void DrawGrphColumn(TGrph& slot, int c, long double x) {
        for (std::int32_t k = 0; k < slot.Count; ++k) {
            if (!inBounds(slot, k, x)) continue;
            slot.Points[k].x = c;
            if (auto y = evaluate(slot, k, x)) {
                slot.Points[k].y = rowOf(*y);
                if (slot.HasPrev[k] && slot.IsLine && (!in_.BreakJumps || joinsAcrossJump(slot, k)))
                    line(slot.PrevPoints[k], slot.Points[k], slot.Color1, PenStyle::Solid);
                else
                    dot(slot.Points[k].x, slot.Points[k].y, slot.Color1);
                slot.HasPrev[k] = true;
                slot.PrevPoints[k] = slot.Points[k];
            } else {
                slot.HasPrev[k] = false;
                line({c, 1}, {c, H_}, slot.Color2, PenStyle::Dot);
            }
        }
    }

    // Whether the last two points of formula k belong to one branch. A jump of
    // more than 2 rows is bisected 8 times, keeping the half with the larger
    // jump: across a pole the jump stays, on a steep but continuous curve it
    // shrinks with the interval.
    bool joinsAcrossJump(const TGrph& slot, std::int32_t k) const {
        long double xa = columnX(slot.PrevPoints[k].x), xb = columnX(slot.Points[k].x);
        std::int64_t ra = slot.PrevPoints[k].y, rb = slot.Points[k].y;
        const std::int64_t first = distance(ra, rb);
        if (first <= 2) return true;
        for (int n = 0; n < 8; ++n) {
            const long double xm = (xa + xb) / 2;
            if (!inBounds(slot, k, xm)) return false;
            std::int64_t rm;
            try {
                auto y = evaluate(slot, k, xm);
                if (!y) return false;
                rm = rowOf(*y);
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
        return static_cast<long double>(distance(ra, rb)) <= first / 2.0L;
    }

    void line(TPoint a, TPoint b, Color c, PenStyle style) {
        auto s = clipToFrame({a.x, a.y, b.x, b.y}, W_, H_);
        if (s)
            canvas_.line(static_cast<int>(s->x1), static_cast<int>(s->y1), static_cast<int>(s->x2),
                         static_cast<int>(s->y2), c, style);
    }

    void dot(std::int64_t x, std::int64_t y, Color c) {
        if (x >= 0 && y >= 0 && x < W_ && y < H_) canvas_.setPixel(static_cast<int>(x), static_cast<int>(y), c);
    }

    // Texts stand right of and below their corner, so one whose corner lies
    // beyond the right or bottom edge, or very far left or up, cannot be seen.
    void text(std::int64_t x, std::int64_t y, const std::string& s) {
        constexpr std::int64_t Far = 100000;
        if (x < -Far || y < -Far || x >= W_ || y >= H_) return;
        canvas_.text(static_cast<int>(x), static_cast<int>(y), s, in_.Foreground);
    }

    // Axes, grid dots and scale numbers, over the curves.
    void DrawAxes() {
        const Color fg = in_.Foreground;
        const std::int64_t ax = roundHalfEven(W_ / 2.0L + g_.CenterXPix);
        const std::int64_t ay = roundHalfEven(H_ / 2.0L + g_.CenterYPix);
        line({ax, 0}, {ax, H_}, fg, PenStyle::Solid);
        line({0, ay}, {W_, ay}, fg, PenStyle::Solid);

        const std::int64_t step = g_.StepLine;
        const std::int64_t dx = g_.CenterXPix % step, dy = g_.CenterYPix % step;
        auto valueText = [&](std::int64_t i) {
            return Recognition::ValueText(checked(g_.StepLinePix * g_.Step * static_cast<long double>(i)), sep_);
        };
        auto onPicture = [](std::int64_t p) { return p < 0 ? -150 : p; };

        // Vertical grid lines: columns of dots 6 pixels apart, numbers beside the
        // horizontal axis or along the top edge.
        const std::int64_t halfW = roundHalfEven(W_ / 2.0L);
        const std::int64_t columns = roundHalfEven(static_cast<long double>(W_) / step);
        const std::int64_t dotsDown = roundHalfEven(H_ / 5.0L);
        for (std::int64_t i = 0; i <= columns; ++i) {
            const std::int64_t right = roundHalfEven(W_ / 2.0L + i * step + dx);
            const std::int64_t left = roundHalfEven(W_ / 2.0L - i * step + dx);
            for (std::int64_t j = 0; j <= dotsDown; ++j) {
                dot(right, 6 * j, fg);
                dot(left, 6 * j, fg);
            }
            if (!in_.IsVisOpt) continue;
            const std::string v = valueText(i);
            const std::int64_t xr = onPicture(halfW + i * step + dx + 2);
            const std::int64_t xl = onPicture(halfW - i * step + dx + 2);
            const std::int64_t yl = in_.IndexVis == 1 ? ay + 2 : 0;
            if (i != 0) text(xl, yl, "-" + v);
            text(xr, yl, v);
        }

        // Horizontal grid lines: rows of dots, numbers beside the vertical axis
        // or along the left edge.
        const std::int64_t rows = roundHalfEven(static_cast<long double>(H_) / step);
        const std::int64_t dotsAcross = roundHalfEven(W_ / 5.0L);
        for (std::int64_t i = 0; i <= rows; ++i) {
            const std::int64_t below = roundHalfEven(H_ / 2.0L + i * step + dy);
            const std::int64_t above = roundHalfEven(H_ / 2.0L - i * step + dy);
            for (std::int64_t j = 0; j <= dotsAcross; ++j) {
                dot(6 * j, below, fg);
                dot(6 * j, above, fg);
            }
            if (!in_.IsVisOpt) continue;
            const std::string v = valueText(i);
            const std::int64_t yb = onPicture(below + 1);
            const std::int64_t ya = onPicture(above + 1);
            const std::int64_t xc = in_.IndexVis == 1 ? ax + 2 : 0;
            if (i != 0) text(xc, yb, "-" + v);
            text(xc, ya, v);
        }
    }
};

}  // namespace

GraphResult BuildGraph(TMainGraph& graph, GraphInputs& inputs, Canvas& canvas, GraphHost& host,
                       const GraphEnvironment& env) {
    return Builder(graph, inputs, canvas, host, env).run();
}

}  // namespace qv
