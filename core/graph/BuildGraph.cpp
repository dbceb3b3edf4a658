#include "graph/BuildGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "base/NumberFormat.h"
#include "base/QuotedInput.h"
#include "expr/CompiledFormula.h"
#include "expr/Recognition.h"
#include "i18n/FailureText.h"
#include "graph/EquationSetFile.h"
#include "graph/FormulaFailureText.h"
#include "graph/ExactColumn.h"
#include "graph/ExactEngine.h"
#include "graph/LineRaster.h"

namespace qv {

namespace {

// The pattern with %1 ... %3 put in; each stands once at most.
std::string fill(const std::string& pattern, std::initializer_list<std::string> values) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t n = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '1') : values.size();
        if (pattern[i] == '%' && n < values.size()) {
            out += values.begin()[n];
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

std::string arithmeticText(const Language& lang, ArithmeticErrorKind kind) {
    switch (kind) {
    case ArithmeticErrorKind::Overflow: return textOr(lang, "FailFloatOverflow", "Floating point overflow");
    case ArithmeticErrorKind::DivisionByZero:
        return textOr(lang, "FailFloatDivideByZero", "Floating point division by zero");
    case ArithmeticErrorKind::InvalidOperation:
        return textOr(lang, "FailFloatInvalid", "Invalid floating point operation");
    }
    return ArithmeticError::kindName(kind);
}

std::string endText(const GraphMessage& m, const Language& lang) {
    std::string reason;
    switch (m.end) {
    case GraphEnd::ArithmeticError: reason = arithmeticText(lang, m.arithmetic); break;
    case GraphEnd::SetLine:
        reason = fill(textOr(lang, "GraphSetLine", "line %2 of the equation set \"%1\" does not read"),
                      {m.setName, std::to_string(m.line)});
        break;
    case GraphEnd::SetEnds:
        reason = fill(textOr(lang, "GraphSetEnds", "the equation set \"%1\" ends before line %2"),
                      {m.setName, std::to_string(m.line)});
        break;
    case GraphEnd::SetUnreadable:
        reason = fill(textOr(lang, "GraphSetUnreadable", "the equation set \"%1\" cannot be read: %2"),
                      {m.setName, m.reason});
        break;
    }
    return fill(textOr(lang, "GraphEndedEarly", "The drawing ended early: %1. What was drawn before stays."),
                {reason});
}

}  // namespace

GraphBoxText graphBoxText(const GraphMessage& m, const TErrors& errors, const Language& lang, char sep) {
    const std::string& caption = errors.text(ErrorKey::ErrorMain);
    switch (m.box) {
    case GraphBox::ErrorUser: return {errors.text(ErrorKey::ErrorUser), caption, false};
    case GraphBox::SmallStepLine: {
        std::string text = lang.Text("SmallStepLine");
        if (!m.taken.empty()) text += " " + lang.Text("SmallStepLineTaken") + " " + m.taken;
        return {text, caption, true};
    }
    case GraphBox::ErrorFileOpen:
        if (!m.aboutSet) return {errors.text(ErrorKey::ErrorFileOpen), caption, false};
        return {fill(textOr(lang, "GraphSetMissing", "%1: the set of graphs \"%2\" does not exist."),
                     {errors.text(ErrorKey::ErrorFileOpen), m.setName}),
                caption, false};
    case GraphBox::FormulaUnreadable: {
        const std::string slot = textOr(lang, m.slot == 2 ? "GraphGroupBox2" : "GraphGroupBox1",
                                        m.slot == 2 ? "Graph 2" : "Graph 1");
        const std::string pattern =
            textOr(lang, "GraphFormulaUnreadable", "%1: the formula \"%2\" cannot be read: %3. It is not drawn.");
        const std::string formula =
            quotedInput(m.formula, m.position.value_or(0), textOr(lang, "QuotedLength", QuotedLengthText));
        return {fill(pattern, {slot, formula, formulaFailureText(lang, m.why, m.position, sep)}), caption, false};
    }
    case GraphBox::DrawingEnded: return {endText(m, lang), caption, false};
    }
    return {};
}

long double niceGridStep(long double step) {
    const long double least = 10 * std::fabs(step);
    if (!(least > 0) || !std::isfinite(least)) return 0;
    // A power of ten at or below the least step, then the first of 1, 2, 5, 10
    // times it that reaches it; the small allowance keeps 10 x 0.02 at 0.2.
    long double decade = std::pow(10.0L, std::floor(std::log10(least)));
    if (decade > least) decade /= 10;
    for (long double m : {1.0L, 2.0L, 5.0L, 10.0L, 20.0L})
        if (m * decade >= least * (1 - 1e-12L)) return m * decade;
    return 20 * decade;
}

GraphBoxText exactRefusalText(const Recognition::IntervalRefusal& why, const TErrors& errors, const Language& lang) {
    const bool tooLong = why.kind == Recognition::IntervalRefusal::TooLong;
    std::string text = lang.Text(tooLong ? "ExactTooLong" : "ExactNoMeaning");
    if (why.position > 0) {
        text += " " + std::to_string(why.position);
        if (!why.fragment.empty())
            text += ": \"" + quotedInput(why.fragment, 0, textOr(lang, "QuotedLength", QuotedLengthText)) + "\"";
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
    EquationSetUnreadable(const std::string& what, GraphMessage message)
        : std::runtime_error(what), message_(std::move(message)) {}
    const GraphMessage& message() const { return message_; }

private:
    GraphMessage message_;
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
          W_(std::max(in.Width, 0)), H_(std::max(in.Height, 0)), engine_(in.Exact ? exactEngine() : nullptr) {}

    GraphResult run() {
        GraphResult result;
        std::optional<GraphMessage> ended;
        try {
            canvas_.resize(W_, H_);
            canvas_.fill(in_.Background);
            g_.Step = ReadStep(in_.StepText);
            g_.Lines = in_.Lines;
            g_.StepLine = g_.Lines ? ReadStepLine(in_.StepLineText) : TMainGraph::GridOff;
            // The centre fields name the point shown in the middle; x grows to
            // the right while rows grow downwards, hence the one sign.
            g_.CenterX = -ReadCenter(in_.CenterXText) + 0.0L;
            g_.CenterY = ReadCenter(in_.CenterYText);
            g_.CenterXPix = roundPixels(g_.CenterX);
            g_.CenterYPix = roundPixels(g_.CenterY);
            g_.StandartSize = in_.StandartSize;
            axesReady_ = true;
            for (int s = 0; s < 2; ++s) loadSlot(g_.Graph[s], in_.Slots[s]);

            host_.beforeColumns();
            for (int c = 0; c <= W_; ++c) {
                const long double x = columnX(c);
                for (int s = 0; s < 2; ++s) {
                    TGrph& slot = g_.Graph[s];
                    if (!slot.Enabled) continue;
                    if (engine_) DrawExactColumn(slot, s, c, x);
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
            ended = GraphMessage(GraphBox::DrawingEnded);
            ended->arithmetic = e.kind();
        } catch (const EquationSetUnreadable& e) {
            result.end = GraphResult::Failed;
            result.error = e.what();
            ended = e.message();
        }
        if (ended) {
            // What was drawn stays, under the axes and the grid, and the box says why it ends there.
            if (axesReady_) {
                try {
                    DrawAxes();
                } catch (const ArithmeticError&) {
                }
            }
            host_.showBox(*ended);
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
    long double GridValue_ = 0;  // the grid step in world units, as the field reads
    std::vector<Recognition::CompiledFormula> compiled_[2];  // per slot, one per formula
    bool axesReady_ = false;  // the step, the grid step and the centre are known
    std::vector<Recognition::IntervalFormula> exact_[2];     // the same in exact drawing
    std::vector<ExactPixel> pixels_;
    std::vector<ExactEnds> ends_[2];  // per slot, one per formula
    const ExactEngine* engine_;       // exact drawing's, when it draws exactly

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
        // A step of 0 would put every column at one x and divide by it.
        if (r.ok && r.value != 0) return r.value;
        host_.showBox(GraphBox::ErrorUser);
        text = Recognition::ValueText(0.05L, sep_);
        return 0.05L;
    }

    // The grid step field, as pixels between two grid lines. A step under 10
    // pixels (or not above 0, or not a number) is replaced by the nearest
    // readable one, written back into the field so that the next drawing
    // reads the same.
    std::int32_t ReadStepLine(std::string& text) {
        CalcResult r = evaluateField(text);
        const long double absStep = std::fabs(g_.Step);
        if (absStep == 0) divide(1, g_.Step);  // a step of 0 ends the drawing
        bool small = false;
        if (r.ok) {
            GridValue_ = r.value;
            g_.StepLinePix = checked(r.value / absStep);
            small = !(r.value > 0) || !(g_.StepLinePix >= 10 * (1 - 1e-12L));
        } else {
            host_.showBox(GraphBox::ErrorUser);
        }
        if (!r.ok || small) {
            GridValue_ = checked(niceGridStep(g_.Step));
            g_.StepLinePix = checked(GridValue_ / absStep);
            text = Recognition::ValueText(GridValue_, sep_);
            if (small) {
                GraphMessage m(GraphBox::SmallStepLine);
                m.taken = text;
                host_.showBox(m);
            }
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
        GraphMessage missing(GraphBox::ErrorFileOpen);
        missing.setName = name;
        missing.aboutSet = true;
        if (hasBadNameCharacter(name)) {
            host_.showBox(missing);
            return;
        }
        const std::filesystem::path file = equationSetPath(home_, name);
        EquationSetRead set = readEquationSet(file, sep_);
        if (set.status == EquationSetRead::Missing) {
            host_.showBox(missing);
            return;
        }
        if (set.status == EquationSetRead::Unreadable) {
            // There, but not for this user: never said to be missing.
            GraphMessage m(GraphBox::DrawingEnded);
            m.end = GraphEnd::SetUnreadable;
            m.setName = name;
            m.reason = set.problem;
            throw EquationSetUnreadable("the equation set " + file.string() + " cannot be read: " + set.problem, m);
        }
        if (set.status == EquationSetRead::Malformed) {
            GraphMessage m(GraphBox::DrawingEnded);
            m.end = set.endsEarly ? GraphEnd::SetEnds : GraphEnd::SetLine;
            m.setName = name;
            m.line = set.problemLine;
            throw EquationSetUnreadable("the equation set " + file.string() + " does not read: " + set.problem, m);
        }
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

    // A formula that fails by its text for every x is said once and its slot
    // left out; one that reads keeps its markers where it has no value.
    void PrepareGrph(TGrph& slot) {
        const int index = &slot == &g_.Graph[0] ? 0 : 1;
        auto& forms = compiled_[index];
        forms.clear();
        exact_[index].clear();
        ends_[index].assign(static_cast<std::size_t>(std::max(slot.Count, 0)), ExactEnds{});
        if (!slot.Enabled) return;
        for (std::int32_t k = 0; k < slot.Count; ++k) {
            const std::string typed = slot.Formulas[k];
            std::vector<size_t> origins;
            Recognition::PrepareFormula(slot.Formulas[k], "x", sep_, &origins);
            forms.push_back(Recognition::compileFormula(slot.Formulas[k], sep_));
            const auto why = forms.back().failsForEveryX();
            if (why && isReadingFailure(why->reason)) {
                GraphMessage m(GraphBox::FormulaUnreadable);
                m.slot = index + 1;
                m.formula = typed;
                m.why = *why;
                m.position = typedPosition(*why, origins);
                host_.showBox(m);
                slot.Enabled = false;
                forms.clear();
                return;
            }
            // Exact drawing reads the formula as typed, as a real function.
            if (engine_) {
                exact_[index].push_back(engine_->compile(typed, sep_));
                if (!engine_->ok(exact_[index].back())) host_.showExactRefusal(index, engine_->refusal(exact_[index].back()));
            }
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
            const ExactColumnStats st = engine_->column(exact_[s][static_cast<std::size_t>(k)], rows, lo, hi, openLo,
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

    // One grid line: k steps from its axis, at a column or a row.
    struct GridLine {
        std::int64_t k = 0;
        std::int64_t at = 0;
    };

    // The grid lines across one side of the picture (0 ... side), counted
    // from the axis standing at 'axis'. Line k lies |k| grid steps (rounded
    // as a whole, so that line 10 stands at ten steps) from the axis, to the
    // right for columns (dir 1) and upwards for rows (dir -1). Without grid
    // lines only the axis itself counts.
    std::vector<GridLine> gridLines(std::int64_t axis, std::int64_t side, int dir) const {
        std::vector<GridLine> out;
        auto at = [&](std::int64_t k) {
            const std::int64_t off = roundPixels(static_cast<long double>(k < 0 ? -k : k) * g_.StepLinePix);
            return axis + dir * (k < 0 ? -off : off);
        };
        if (!g_.Lines || g_.StepLine >= TMainGraph::GridOff) {
            if (axis >= 0 && axis <= side) out.push_back({0, axis});
            return out;
        }
        const long double pix = g_.StepLinePix;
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
        const long double v = g_.Step < 0 ? -GridValue_ : GridValue_;
        return Recognition::ValueText(checked(static_cast<long double>(k) * v) + 0.0L, sep_);
    }

    // A number to write: the text, its corner and its size.
    struct Label {
        std::int64_t k = 0;
        std::int64_t x = 0, y = 0;
        std::string text;
        TextExtent size;
    };

    // Every second, fifth, tenth ... line is numbered, the least of them for
    // which no two numbers of the axis touch; 'along' is the direction the
    // numbers follow each other (columns or rows). The line with k = 0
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

    // Axes, grid dots and scale numbers, over the curves. The numbers count
    // grid steps from the axes, so each tells where it stands.
    void DrawAxes() {
        const Color fg = in_.Foreground;
        const std::int64_t ax = roundHalfEven(W_ / 2.0L + g_.CenterXPix);
        const std::int64_t ay = roundHalfEven(H_ / 2.0L + g_.CenterYPix);
        line({ax, 0}, {ax, H_}, fg, PenStyle::Solid);
        line({0, ay}, {W_, ay}, fg, PenStyle::Solid);

        // Vertical grid lines: columns of dots 6 pixels apart.
        const std::vector<GridLine> columns = gridLines(ax, W_, 1);
        const std::int64_t dotsDown = roundHalfEven(H_ / 5.0L);
        for (const GridLine& l : columns)
            for (std::int64_t j = 0; j <= dotsDown; ++j) dot(l.at, 6 * j, fg);
        // Horizontal grid lines: rows of dots.
        const std::vector<GridLine> rows = gridLines(ay, H_, -1);
        const std::int64_t dotsAcross = roundHalfEven(W_ / 5.0L);
        for (const GridLine& l : rows)
            for (std::int64_t j = 0; j <= dotsAcross; ++j) dot(6 * j, l.at, fg);
        if (!in_.IsVisOpt) return;

        const bool besideAxes = in_.IndexVis == 1;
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
            if (n.k % mx == 0) text(n.x, n.y, n.text);
        for (const Label& n : ys)
            if (n.k % my == 0 && !(besideAxes && n.k == 0)) text(n.x, n.y, n.text);
    }
};

}  // namespace

GraphResult BuildGraph(TMainGraph& graph, GraphInputs& inputs, Canvas& canvas, GraphHost& host,
                       const GraphEnvironment& env) {
    return Builder(graph, inputs, canvas, host, env).run();
}

}  // namespace qv
