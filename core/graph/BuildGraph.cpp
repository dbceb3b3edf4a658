/*
 * Draws the formulas of two graph slots onto a canvas, one pixel column after another, and words
 * the message boxes that go with it. Each call of BuildGraph makes a Builder, which reads the
 * option fields into the shared TMainGraph, fixes the view, loads the slots and then lets one
 * drawer per formula draw each column, with the axes and the grid last. The step has to be read
 * first, because the grid step and the centre are divided by it. Unusable fields are replaced and
 * written back into the inputs. Errors that end a drawing are thrown and caught in one place,
 * which keeps the part already drawn.
 */
#include "graph/BuildGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/NumberFormat.h"
#include "base/QuotedInput.h"
#include "expr/CompiledFormula.h"
#include "expr/Recognition.h"
#include "base/PatternText.h"
#include "i18n/FailureText.h"
#include "graph/EquationSetFile.h"
#include "graph/FormulaFailureText.h"
#include "graph/ColumnDrawer.h"
#include "graph/CurveDrawer.h"
#include "graph/ExactColumnDrawer.h"
#include "graph/ExactEngine.h"
#include "graph/GraphFrame.h"
#include "graph/GraphView.h"
#include "graph/PicturePen.h"
#include "graph/PlotArithmetic.h"
#include "graph/ViewSteps.h"

namespace qv {

namespace {

std::string arithmeticText(const Language& lang, ArithmeticErrorKind kind) {
    switch (kind) {
    case ArithmeticErrorKind::Overflow: return textOr(lang, "FailFloatOverflow", "Floating point overflow");
    case ArithmeticErrorKind::DivisionByZero:
        return textOr(lang, "FailFloatDivideByZero", "Floating point division by zero");
    case ArithmeticErrorKind::InvalidOperation:
        return textOr(lang, "FailFloatInvalid", "Invalid floating point operation");
    }
    // A kind without a case above falls back to its plain name, so the message still has a reason.
    return ArithmeticError::kindName(kind);
}

// The reason is worded first and then put into the outer sentence as its %1. For an end kind
// without a case the reason stays empty.
std::string endText(const GraphMessage& m, const Language& lang) {
    std::string reason;
    switch (m.end) {
    case GraphEnd::ArithmeticError: reason = arithmeticText(lang, m.arithmetic); break;
    case GraphEnd::SetLine:
        reason = fillPattern(textOr(lang, "GraphSetLine", "line %2 of the equation set \"%1\" does not read"),
                      {m.setName, std::to_string(m.line)});
        break;
    case GraphEnd::SetEnds:
        reason = fillPattern(textOr(lang, "GraphSetEnds", "the equation set \"%1\" ends before line %2"),
                      {m.setName, std::to_string(m.line)});
        break;
    case GraphEnd::SetUnreadable:
        reason = fillPattern(textOr(lang, "GraphSetUnreadable", "the equation set \"%1\" cannot be read: %2"),
                      {m.setName, m.reason});
        break;
    }
    return fillPattern(textOr(lang, "GraphEndedEarly", "The drawing ended early: %1. What was drawn before stays."),
                {reason});
}

}  // namespace

// Turns a message into the text and caption of its box. The last member of the result is true for
// the small grid step and false for the other boxes; a kind without a case gives an empty result.
GraphBoxText graphBoxText(const GraphMessage& m, const TErrors& errors, const Language& lang, char sep) {
    const std::string& caption = errors.text(ErrorKey::ErrorMain);
    switch (m.box) {
    case GraphBox::ErrorUser: {
        if (m.field == GraphField::None) return {errors.text(ErrorKey::ErrorUser), caption, false};
        struct Named {
            const char* key;
            const char* english;
        };
        static const Named named[] = {
            {"StepUnusable", "The step \"%1\" cannot be used: it must be a number other than 0. The step %2 is taken."},
            {"StepLineUnusable", "The grid step \"%1\" cannot be used: it must be a number. The grid step %2 is taken."},
            {"CenterXUnusable", "The centre X \"%1\" cannot be used: it must be a number. X = %2 is taken."},
            {"CenterYUnusable", "The centre Y \"%1\" cannot be used: it must be a number. Y = %2 is taken."},
        };
        // The table is indexed by the field's enum value less one, None having been dealt with
        // above. Its rows must therefore stay in the order of GraphField, and a new field needs a
        // row of its own.
        const Named& n = named[static_cast<int>(m.field) - 1];
        const std::string typed = quotedInput(m.typed, 0, textOr(lang, "QuotedLength", QuotedLengthText));
        return {fillPattern(textOr(lang, n.key, n.english), {typed, m.taken}), caption, false};
    }
    case GraphBox::SmallStepLine: {
        std::string text = lang.Text("SmallStepLine");
        // The value taken instead is named only when the message carries one.
        if (!m.taken.empty()) text += " " + lang.Text("SmallStepLineTaken") + " " + m.taken;
        return {text, caption, true};
    }
    case GraphBox::ErrorFileOpen:
        if (!m.aboutSet) return {errors.text(ErrorKey::ErrorFileOpen), caption, false};
        return {fillPattern(textOr(lang, "GraphSetMissing", "%1: the set of graphs \"%2\" does not exist."),
                     {errors.text(ErrorKey::ErrorFileOpen), m.setName}),
                caption, false};
    case GraphBox::FormulaUnreadable: {
        // The slot number counts from 1 here, as prepareExplicit sets it; any number but 2 is
        // named as the first graph.
        const std::string slot = textOr(lang, m.slot == 2 ? "GraphGroupBox2" : "GraphGroupBox1",
                                        m.slot == 2 ? "Graph 2" : "Graph 1");
        const std::string pattern =
            textOr(lang, "GraphFormulaUnreadable", "%1: the formula \"%2\" cannot be read: %3. It is not drawn.");
        const std::string formula =
            quotedInput(m.formula, m.position.value_or(0), textOr(lang, "QuotedLength", QuotedLengthText));
        return {fillPattern(pattern, {slot, formula, formulaFailureText(lang, m.why, m.position, sep)}), caption, false};
    }
    case GraphBox::DrawingEnded: return {endText(m, lang), caption, false};
    case GraphBox::ViewTooFar:
        return {textOr(lang, "ViewTooFar",
                       "The view is too far from 0 at this step: neighbouring columns of the picture cannot be "
                       "told apart. Bring the centre nearer to 0 or take a larger step."),
                caption, false};
    }
    return {};
}

// Gives a readable grid step at least 10 columns wide. For a step of 0.03 the least is 0.3 and the
// decade 0.1; 0.1 and 0.2 are too small, so 0.5 is returned, about 16.7 pixels. A step that is 0,
// infinite or not a number gives 0.
long double niceGridStep(long double step) {
    const long double least = 10 * std::fabs(step);
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // caught too.
    if (!(least > 0) || !std::isfinite(least)) return 0;
    // A power of ten at or below the least step, then the first of 1, 2, 5, 10
    // times it that reaches it; the small allowance keeps 10 x 0.02 at 0.2.
    long double decade = std::pow(10.0L, std::floor(std::log10(least)));
    // Rounding in the logarithm can lift the decade above the least step; going down one power
    // keeps the smallest candidate from overshooting.
    if (decade > least) decade /= 10;
    for (long double m : {1.0L, 2.0L, 5.0L, 10.0L, 20.0L})
        if (m * decade >= least * (1 - 1e-12L)) return m * decade;
    return 20 * decade;
}

GraphBoxText exactRefusalText(const Recognition::IntervalRefusal& why, const TErrors& errors, const Language& lang) {
    const bool tooLong = why.kind == Recognition::IntervalRefusal::TooLong;
    std::string text = lang.Text(tooLong ? "ExactTooLong" : "ExactNoMeaning");
    // A position of 0 means that no place is known, and then the fragment is left out as well.
    if (why.position > 0) {
        text += " " + std::to_string(why.position);
        if (!why.fragment.empty())
            text += ": \"" + quotedInput(why.fragment, 0, textOr(lang, "QuotedLength", QuotedLengthText)) + "\"";
    }
    return {text, errors.text(ErrorKey::ErrorMain), false};
}

// Resizes the parallel arrays of a slot together, so that one index is valid in each of them. A
// negative length counts as 0. Count is only ever lowered here: with Count 5 and a length of 2 it
// becomes 2, but with Count 1 and a length of 4 it stays 1, and the caller raises it once the
// entries are filled.
void SetGrphLength(TGrph& slot, std::int32_t n) {
    const size_t len = n > 0 ? static_cast<size_t>(n) : 0;
    slot.Formulas.resize(len);
    slot.Kinds.resize(len);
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
    // Carries two texts: what goes into the error of the result, and the message goes to the box
    // shown to the user.
    EquationSetUnreadable(const std::string& what, GraphMessage message)
        : std::runtime_error(what), message_(std::move(message)) {}
    const GraphMessage& message() const { return message_; }

private:
    GraphMessage message_;
};

// The state of a single drawing. It keeps references to the graph, the inputs, the canvas, the
// host and the home folder of the environment, so these must outlive it.
class Builder {
public:
    Builder(TMainGraph& g, GraphInputs& in, Canvas& canvas, GraphHost& host, const GraphEnvironment& env)
        : g_(g), in_(in), canvas_(canvas), host_(host), sep_(env.DecimalSeparator), home_(env.HomeFolder),
          W_(std::max(in.Width, 0)), H_(std::max(in.Height, 0)), pen_(canvas, W_, H_),
          engine_(in.Exact ? exactEngine() : nullptr) {
        style_.Foreground = in.Foreground;
        style_.Background = in.Background;
        style_.Numbers = in.IsVisOpt;
        style_.BesideAxes = in.IndexVis == 1;
        style_.DecimalSeparator = sep_;
    }

    // Runs the whole drawing and reports how it ended. Both kinds of failure are only noted in the
    // catch blocks; the box comes after the partial picture has been completed.
    GraphResult run() {
        GraphResult result;
        std::optional<GraphMessage> ended;
        try {
            // Painted before any field is read, so a drawing that fails early still leaves a fresh
            // background.
            drawBackground(canvas_, W_, H_, style_);
            // Must come before the grid step and the centre, which both divide by g_.Step.
            g_.Step = ReadStep(in_.StepText);
            g_.Lines = in_.Lines;
            g_.StepLine = g_.Lines ? ReadStepLine(in_.StepLineText) : TMainGraph::GridOff;
            // The centre fields name the point shown in the middle; x grows to
            // the right while rows grow downwards, hence the one sign.
            g_.CenterX = -ReadCenter(in_.CenterXText, GraphField::CenterX) + 0.0L;
            // With a step of 0.02, a centre of 3 in both fields gives -150 in CenterX and 150 in
            // CenterY.
            g_.CenterY = ReadCenter(in_.CenterYText, GraphField::CenterY);
            view_ = GraphView::ofPixels(W_, H_, g_.Step, g_.CenterX, g_.CenterY);
            view_.HasCenterXValue = true;
            // The field is evaluated again because ReadCenter returned pixels, while the view also
            // takes the value itself. An unreadable field already holds "0" by now.
            if (const CalcResult x = evaluateField(in_.CenterXText); x.ok) view_.CenterXValue = x.value;
            g_.CenterXPix = view_.CenterXPix;
            g_.CenterYPix = view_.CenterYPix;
            g_.StandartSize = in_.StandartSize;
            grid_.Lines = g_.Lines;
            grid_.StepLine = g_.StepLine;
            grid_.StepLinePix = g_.StepLinePix;
            // From here on a failure can still draw the axes and the grid; before this the view
            // and the grid are not filled in.
            axesReady_ = true;
            for (int s = 0; s < 2; ++s) loadSlot(s);
            // Tested after both slots are loaded, so their messages come first. This way out shows
            // its own box and draws neither curves nor axes.
            if (!view_.withinPixelLimit()) {
                host_.showBox(GraphBox::ViewTooFar);
                result.end = GraphResult::Failed;
                result.error = "the view is too far from 0 at this step";
                return result;
            }

            host_.beforeColumns();
            // Both edges are included: a width of 200 gives 201 columns, and the last one reports
            // 100 percent.
            for (int c = 0; c <= W_; ++c) {
                const long double x = checked(view_.columnX(c));
                for (int s = 0; s < 2; ++s) {
                    // Loading may have switched a slot off, for an empty formula or one that
                    // cannot be read.
                    if (!g_.Graph[s].Enabled) continue;
                    for (const auto& drawer : drawers_[s]) drawer->drawColumn(c, x);
                }
                ++result.columns;
                // A picture of width 0 has one column, which is reported as 100 to avoid dividing
                // by zero.
                host_.columnDone(c, W_ > 0 ? static_cast<int>(roundHalfEven(100.0L * c / W_)) : 100);
                // Asked after the column is drawn, so a stopped drawing has at least one column.
                // It leaves the loop and gets its curves finished and its axes drawn like a
                // complete one.
                if (host_.stopRequested()) {
                    result.end = GraphResult::Stopped;
                    break;
                }
            }
            // The curves are completed before the frame, so that the axes and the grid are drawn
            // after them.
            finishCurves();
            drawFrame(canvas_, view_, grid_, style_);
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
            finishCurves();
            if (axesReady_) {
                // The frame may itself be what failed. A second arithmetic error is dropped here,
                // so that the first one is what the box reports.
                try {
                    drawFrame(canvas_, view_, grid_, style_);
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
    // Declared before pen_, which is constructed from them; members are initialised in the order
    // of declaration.
    const int W_, H_;
    PicturePen pen_;
    GraphView view_;
    GraphGrid grid_;
    FrameStyle style_;
    bool axesReady_ = false;  // the step, the grid step and the centre are known
    std::vector<std::unique_ptr<CurveDrawer>> drawers_[2];  // per slot, one per formula
    // Null in the plain drawing; prepareExplicit chooses the kind of drawer by it.
    const ExactEngine* engine_;  // exact drawing's, when it draws exactly

    // The drawers are dropped once finished, so a second call, after a failure in the frame, finds
    // empty lists and does nothing.
    void finishCurves() {
        for (auto& drawers : drawers_)
            for (const auto& drawer : drawers) drawer->finish();
        drawers_[0].clear();
        drawers_[1].clear();
    }

    // An option field: no number characters besides digits, x fixed at 0.
    CalcResult evaluateField(const std::string& text) const {
        // Works on a copy, because preparing rewrites the text and the field has to keep what was
        // typed.
        std::string prepared = text;
        Recognition::PrepareFormula(prepared, "", sep_);
        return Recognition::CalcFormula(Recognition::PutX(prepared, 0, sep_), sep_);
    }

    // A negative step is accepted as it is; the grid calculations use its absolute value. The text
    // is the caller's input field, so a replacement shows up there.
    long double ReadStep(std::string& text) {
        CalcResult r = evaluateField(text);
        // A step of 0 would put every column at one x and divide by it.
        if (r.ok && r.value != 0) return r.value;
        // Built before the field is overwritten, so that the box can quote what was typed.
        GraphMessage m = fieldBox(GraphField::Step, text);
        text = Recognition::ValueText(FallbackStep, sep_);
        m.taken = text;
        host_.showBox(m);
        return FallbackStep;
    }

    // Leaves the taken value to the caller, which works it out afterwards.
    static GraphMessage fieldBox(GraphField field, const std::string& typed) {
        GraphMessage m(GraphBox::ErrorUser);
        m.field = field;
        m.typed = typed;
        return m;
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
            grid_.Value = r.value;
            g_.StepLinePix = checked(r.value / absStep);
            // The allowance accepts a quotient such as 0.2 / 0.02 that rounds to just under 10.
            // The negated comparisons count a NaN as too small.
            small = !(r.value > 0) || !(g_.StepLinePix >= 10 * (1 - 1e-12L));
        }
        // With a step of 0.02, a grid step of 0.1 is only 5 pixels wide; niceGridStep gives 0.2,
        // which is 10 pixels, and the field then reads as that value.
        if (!r.ok || small) {
            const std::string typed = text;
            // GridReference counts only when the field does not read and the reference is
            // positive. A grid step that reads but is too small goes to niceGridStep.
            grid_.Value = checked(r.ok || !(in_.GridReference > 0) ? niceGridStep(g_.Step)
                                                                    : gridStepNearest(g_.Step, in_.GridReference));
            g_.StepLinePix = checked(grid_.Value / absStep);
            text = Recognition::ValueText(grid_.Value, sep_);
            if (!r.ok) {
                GraphMessage m = fieldBox(GraphField::StepLine, typed);
                m.taken = text;
                host_.showBox(m);
            }
            // A small step implies that the field was read, so just one of the two boxes appears.
            if (small) {
                GraphMessage m(GraphBox::SmallStepLine);
                m.taken = text;
                host_.showBox(m);
            }
        }
        // A grid step wider than 2000000000 pixels shows as no grid lines at all.
        return static_cast<std::int32_t>(std::min<std::int64_t>(roundPixels(g_.StepLinePix), TMainGraph::GridOff));
    }

    // Returns the centre in pixels, not in units of the graph: the value divided by the step. A
    // field that does not read counts as 0 and is rewritten so.
    long double ReadCenter(std::string& text, GraphField field) {
        CalcResult r = evaluateField(text);
        long double v = r.value;
        if (!r.ok) {
            GraphMessage m = fieldBox(field, text);
            v = 0;
            text = "0";
            m.taken = text;
            host_.showBox(m);
        }
        // A centre too far to be held in pixels is refused as a whole, before
        // any column, rather than as an overflow.
        if (g_.Step == 0) return divide(v, g_.Step);
        const long double c = v / g_.Step;
        // An infinite quotient is passed on unchecked, to be met by the pixel limit test in run
        // instead of ending the drawing as an arithmetic error.
        return std::isinf(c) ? c : checked(c);
    }

    // Copies one slot's inputs into the graph and makes its drawers. A slot that is off keeps its
    // old formulas but gets no drawers.
    void loadSlot(int s) {
        TGrph& slot = g_.Graph[s];
        GraphSlotInputs& in = in_.Slots[s];
        slot.Enabled = in.Enabled;
        if (slot.Enabled) {
            SetGrphLength(slot, 1);
            slot.Formulas[0] = in.Formula;
            slot.Kinds[0] = in.Kind;
            // An empty formula switches the slot off without a box, in the inputs too, so the
            // caller can see it.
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
        // Comes last, because the drawers are handed this slot and its colours and line setting
        // should be in place by then.
        PrepareGrph(s);
    }

    // A text in angle brackets names an equation set, so <ab> looks up the set ab; everything else
    // is a single formula with both bounds at 0.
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
        // Set to 0 before anything can fail, so that each early return leaves a slot with nothing
        // to draw.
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
        // A missing set costs only its own slot, and the drawing goes on. A set that is unreadable
        // or malformed throws instead and ends the whole drawing.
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
            // A file that breaks off and a line that does not read get different texts, both
            // naming the line.
            m.end = set.endsEarly ? GraphEnd::SetEnds : GraphEnd::SetLine;
            m.setName = name;
            m.line = set.problemLine;
            throw EquationSetUnreadable("the equation set " + file.string() + " does not read: " + set.problem, m);
        }
        const auto n = static_cast<std::int32_t>(set.entries.size());
        // The arrays must have their full length before the loop writes by index; Count follows
        // when the entries are complete.
        SetGrphLength(slot, n);
        for (std::int32_t k = 0; k < n; ++k) {
            slot.Formulas[k] = set.entries[k].Formula;
            slot.Kinds[k] = set.entries[k].Kind;
            slot.FromX[k] = set.entries[k].FromX;
            slot.ToX[k] = set.entries[k].ToX;
            slot.HasPrev[k] = false;
        }
        slot.Count = n;
    }

    // Reads every formula of an enabled slot and gives each its drawer. A
    // formula that fails by its text for every x is said once and its slot
    // left out; one that reads keeps its markers where it has no value.
    void PrepareGrph(int index) {
        TGrph& slot = g_.Graph[index];
        auto& drawers = drawers_[index];
        drawers.clear();
        if (!slot.Enabled) return;
        for (std::int32_t k = 0; k < slot.Count; ++k) {
            switch (slot.Kinds[k]) {
            case CurveKind::Explicit:
                if (!prepareExplicit(index, k)) {
                    // One unreadable formula takes the whole slot with it: if the third of five
                    // fails, the drawers made for the first two are dropped as well.
                    slot.Enabled = false;
                    drawers.clear();
                    return;
                }
                break;
            }
        }
    }

    // y = f(x): the compiled form for the plain drawing, and in exact drawing
    // the formula as typed, read as a real function. false when it cannot be read.
    bool prepareExplicit(int index, std::int32_t k) {
        TGrph& slot = g_.Graph[index];
        // Kept because preparing rewrites the slot's formula, while the message and the exact
        // engine need the text as typed.
        const std::string typed = slot.Formulas[k];
        std::vector<size_t> origins;
        // The origins lead from places in the prepared text back to the typed one, so that the
        // message can point at the right character.
        Recognition::PrepareFormula(slot.Formulas[k], "x", sep_, &origins);
        Recognition::CompiledFormula compiled = Recognition::compileFormula(slot.Formulas[k], sep_);
        const auto why = compiled.failsForEveryX();
        // Only a failure to read refuses the formula. One that reads but fails for every x for
        // another reason still gets its drawer.
        if (why && isReadingFailure(why->reason)) {
            GraphMessage m(GraphBox::FormulaUnreadable);
            m.slot = index + 1;
            m.formula = typed;
            m.why = *why;
            m.position = typedPosition(*why, origins);
            host_.showBox(m);
            return false;
        }
        if (engine_) {
            Recognition::IntervalFormula exact = engine_->compile(typed, sep_);
            // A refusal by the exact engine is shown but does not switch the slot off; the drawer
            // is still made and the method returns true.
            if (!engine_->ok(exact)) host_.showExactRefusal(index, engine_->refusal(exact));
            drawers_[index].push_back(std::make_unique<ExactColumnDrawer>(view_, pen_, slot, k, *engine_, std::move(exact)));
        } else {
            // The compiled form is moved into the drawer, so it must not be used after this.
            drawers_[index].push_back(
                std::make_unique<ColumnDrawer>(view_, pen_, slot, k, std::move(compiled), in_.BreakJumps));
        }
        return true;
    }
};

}  // namespace

// Changes both the graph and the inputs: replaced fields are written back and an empty slot is
// switched off. Arithmetic errors and bad equation sets come back in the result; other exceptions
// pass through to the caller.
GraphResult BuildGraph(TMainGraph& graph, GraphInputs& inputs, Canvas& canvas, GraphHost& host,
                       const GraphEnvironment& env) {
    return Builder(graph, inputs, canvas, host, env).run();
}

}  // namespace qv
