// Moving about the picture of the graph page: the wheel and the zoom keys
// zoom about a point, a drag pans, Home goes back to the first start's view.
// Each move is written into the step and centre fields, so it is kept with
// them and can be typed back, and the picture is redrawn at once: without
// the wait window, without boxes and without letting events through per
// column.

#include <cmath>
#include <string>

#include "expr/Recognition.h"
#include "forms/pages/GraphPage.h"
#include "graph/GraphView.h"
#include "graph/ViewSteps.h"
#include "settings/SettingsTable.h"

namespace qv {

namespace {

// The value a field shows, as an option field reads it; nothing when it does not read.
std::optional<long double> fieldValue(const std::string& text, char sep) {
    std::string prepared = text;
    Recognition::PrepareFormula(prepared, "", sep);
    CalcResult r = Recognition::CalcFormula(Recognition::PutX(prepared, 0, sep), sep);
    if (!r.ok || !std::isfinite(r.value)) return std::nullopt;
    return r.value;
}

std::string firstStartText(Setting s, char sep) {
    const SettingEntry& e = settingEntry(s);
    std::string t(e.defaultText);
    if (e.defaultFrom == DefaultFrom::Decimal)
        for (char& c : t)
            if (c == ',') c = sep;
    return t;
}

}  // namespace

// What a quiet drawing needs of the page: no boxes (the fields are reset as
// always, and the grid step re-chosen), no events, only the stop flag. The
// last box that is not an information is kept: when the drawing fails, the
// status line says why.
class TGraphPage::QuietDrawer : public GraphHost {
public:
    explicit QuietDrawer(TGraphPage& page) : p_(page) {}
    void showBox(const GraphMessage& box) override {
        const GraphBoxText t = graphBoxText(box, p_.app_.Errors, p_.app_.Lang, p_.app_.DecimalSeparator);
        if (!t.information) why_ = t.text;
    }
    bool stopRequested() override { return p_.app_.StopFlag; }
    const std::string& why() const { return why_; }

private:
    TGraphPage& p_;
    std::string why_;
};

void TGraphPage::redrawQuietly() {
    if (!Picture) return;
    // A drawing is running (the wheel turned while "Create..." lets events
    // through): it is asked to stop, and the new view is drawn once it returned.
    if (Drawing) {
        app_.StopFlag = true;
        redrawPending_ = true;
        return;
    }
    do {
        redrawPending_ = false;
        app_.StopFlag = false;
        GraphInputs in = graphInputs();
        QuietDrawer drawer(*this);
        Drawing = true;
        GraphResult result;
        try {
            result = drawPicture(in, drawer);
        } catch (const std::exception&) {
            result.end = GraphResult::Failed;
        }
        Drawing = false;
        app_.StopFlag = false;
        GraphEdit3.Text = in.StepText;
        GraphEdit4.Text = in.StepLineText;
        GraphEdit5.Text = in.CenterXText;
        GraphEdit6.Text = in.CenterYText;
        Picture->redraw();
        if (result.end == GraphResult::Failed)
            noteMove(drawer.why().empty() ? app_.Errors.text(ErrorKey::ErrorMain) : drawer.why());
        else
            clearMoveNote();
    } while (redrawPending_);
}

bool TGraphPage::pointUnder(int X, int Y, long double& c, long double& row) const {
    if (!Picture) return false;
    const Canvas& drawn = Picture->canvas();
    if (drawn.width() <= 0 || drawn.height() <= 0 || GraphImage1.Width <= 0 || GraphImage1.Height <= 0) return false;
    c = std::floor(X * static_cast<long double>(drawn.width()) / GraphImage1.Width);
    row = std::floor(Y * static_cast<long double>(drawn.height()) / GraphImage1.Height);
    return true;
}

void TGraphPage::zoomAbout(long double c, long double row, int notches) {
    if (notches == 0 || !Picture) return;
    const char sep = app_.DecimalSeparator;
    // The step field as the last move wrote it counts on from its base; any
    // other text is a new base.
    long double base = notchBase_;
    int index = notchIndex_;
    if (base == 0 || GraphEdit3.Text != stepWritten_) {
        const auto typed = fieldValue(GraphEdit3.Text, sep);
        base = typed ? *typed : 0;
        index = 0;
    }
    long double cx = 0, cy = 0;
    if (base == 0 || !moveCentre(cx, cy)) {
        noteUnusableField(base == 0);
        return;
    }
    const long double step = notchStep(base, index);
    const long double next = notchStep(base, index + notches);
    if (next == 0 || !std::isfinite(next)) return;
    const Canvas& drawn = Picture->canvas();
    // The point under the pointer stays, by the fields as they stand.
    const ViewFields fields{drawn.width(), drawn.height(), step, cx, cy};
    const ViewFields zoomed = fields.zoomedAbout(c, row, next);
    // A notch that would take the view where columns cannot be told apart is
    // not taken: the view stays and the status line says why.
    if (!drawable(zoomed)) return;
    notchBase_ = base;
    notchIndex_ = index + notches;
    GraphEdit3.Text = stepWritten_ = Recognition::ValueText(next, sep);
    writeCentre(zoomed.X, zoomed.Y, next);
    followGrid(step, next);
    redrawQuietly();
}

bool TGraphPage::drawable(const ViewFields& fields) {
    // The next drawing's size, which the options may have changed since the last one.
    const GraphInputs in = graphInputs();
    const GraphView view = GraphView::ofPixels(in.Width, in.Height, fields.Step, -fields.X / fields.Step + 0.0L,
                                               fields.Y / fields.Step);
    if (std::isfinite(view.CenterX) && std::isfinite(view.CenterY) && view.withinPixelLimit()) return true;
    // The status line has room for the reason; the whole text, with what to
    // do about it, is its tip.
    const std::string why = graphBoxText(GraphBox::ViewTooFar, app_.Errors, app_.Lang, app_.DecimalSeparator).text;
    noteMove(why.substr(0, why.find(": ")), why);
    return false;
}

void TGraphPage::noteMove(const std::string& text, const std::string& hint) {
    StatusBar1.setPanel(0, text, hint);
    moveNote_ = text;
}

void TGraphPage::clearMoveNote() {
    // The note of a refused or failed move says nothing of a view drawn since.
    if (!moveNote_.empty() && !StatusBar1.Panels.empty() && StatusBar1.Panels[0] == moveNote_)
        StatusBar1.setPanel(0, "", "");
    moveNote_.clear();
    refreshReadOut();
}

void TGraphPage::noteUnusableField(bool step) {
    const char sep = app_.DecimalSeparator;
    GraphMessage m(GraphBox::ErrorUser);
    if (step) {
        m.field = GraphField::Step;
        m.typed = GraphEdit3.Text;
    } else {
        const bool x = !fieldValue(GraphEdit5.Text, sep) && GraphEdit5.Text != centreXWritten_;
        m.field = x ? GraphField::CenterX : GraphField::CenterY;
        m.typed = x ? GraphEdit5.Text : GraphEdit6.Text;
    }
    // The field's box without its last sentence: a move takes no value in its place.
    std::string why = graphBoxText(m, app_.Errors, app_.Lang, sep).text;
    if (const size_t last = why.rfind(". "); last != std::string::npos) why.resize(last + 1);
    noteMove(why.substr(0, why.find(": ")), why);
}

bool TGraphPage::moveCentre(long double& x, long double& y) const {
    const char sep = app_.DecimalSeparator;
    auto value = [&](const TEdit& field, const std::string& written, long double exact, long double& out) {
        if (!written.empty() && field.Text == written) {
            out = exact;
            return true;
        }
        const auto typed = fieldValue(field.Text, sep);
        if (typed) out = *typed;
        return typed.has_value();
    };
    const bool xReads = value(GraphEdit5, centreXWritten_, centreX_, x);
    return value(GraphEdit6, centreYWritten_, centreY_, y) && xReads;
}

void TGraphPage::writeCentre(long double x, long double y, long double step) {
    const char sep = app_.DecimalSeparator;
    centreX_ = x;
    centreY_ = y;
    // A quarter of a pixel is closer than the eye tells.
    GraphEdit5.Text = centreXWritten_ = shortestTextWithin(x, step / 4, sep);
    GraphEdit6.Text = centreYWritten_ = shortestTextWithin(y, step / 4, sep);
}

void TGraphPage::followGrid(long double stepBefore, long double step) {
    if (!GraphCheckBox3.Checked) return;
    const char sep = app_.DecimalSeparator;
    // A grid step typed since the last move sets the spacing to keep.
    if (gridReference_ <= 0 || GraphEdit4.Text != gridWritten_) {
        const auto typed = fieldValue(GraphEdit4.Text, sep);
        if (typed && *typed > 0 && stepBefore != 0) gridReference_ = *typed / std::fabs(stepBefore);
    }
    const long double grid = gridStepNearest(step, gridReference_);
    if (grid == 0) return;
    GraphEdit4.Text = gridWritten_ = Recognition::ValueText(grid, sep);
}

void TGraphPage::keepMoveReferences() {
    notchBase_ = 0;
    notchIndex_ = 0;
    stepWritten_.clear();
    centreXWritten_.clear();
    centreYWritten_.clear();
    // The spacing of the grid as drawn from the field's own value.
    if (MainGraph.Lines && MainGraph.StepLinePix > 0 && std::isfinite(MainGraph.StepLinePix)) {
        gridReference_ = MainGraph.StepLinePix;
        gridWritten_ = GraphEdit4.Text;
    }
}

void TGraphPage::GraphImage1MouseWheel(int X, int Y, int notches) {
    pointerKnown_ = true;
    pointerX_ = X;
    pointerY_ = Y;
    long double c = 0, row = 0;
    if (!pointUnder(X, Y, c, row)) return;
    zoomAbout(c, row, notches);
}

void TGraphPage::GraphImage1ZoomKey(int notches) {
    if (!Picture) return;
    const Canvas& drawn = Picture->canvas();
    zoomAbout(GraphView::middleColumn(drawn.width()), GraphView::middleRow(drawn.height()), notches);
}

void TGraphPage::GraphImage1DragStart(int X, int Y) {
    DragPressed = true;
    DragX = X;
    DragY = Y;
}

void TGraphPage::GraphImage1DragEnd(int X, int Y) {
    if (!DragPressed) return;
    DragPressed = false;
    long double c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    if (!pointUnder(DragX, DragY, c0, r0) || !pointUnder(X, Y, c1, r1)) return;
    if (c0 == c1 && r0 == r1) return;
    const char sep = app_.DecimalSeparator;
    const auto typedStep = fieldValue(GraphEdit3.Text, sep);
    // The step as the last notch made it, or as typed.
    const long double step =
        notchBase_ != 0 && GraphEdit3.Text == stepWritten_ ? notchStep(notchBase_, notchIndex_) : typedStep.value_or(0);
    long double cx = 0, cy = 0;
    pointerKnown_ = true;
    pointerX_ = X;
    pointerY_ = Y;
    if (step == 0 || !moveCentre(cx, cy)) {
        noteUnusableField(step == 0);
        return;
    }
    // The point that was pressed comes to lie under the pointer.
    const Canvas& drawn = Picture->canvas();
    const ViewFields panned = ViewFields{drawn.width(), drawn.height(), step, cx, cy}.panned(c1 - c0, r1 - r0);
    if (!drawable(panned)) return;
    writeCentre(panned.X, panned.Y, step);
    followGrid(step, step);
    redrawQuietly();
}

void TGraphPage::GraphImage1Home() {
    const char sep = app_.DecimalSeparator;
    GraphEdit3.Text = firstStartText(Setting::Step, sep);
    GraphEdit4.Text = firstStartText(Setting::StepLine, sep);
    GraphEdit5.Text = firstStartText(Setting::FromX, sep);
    GraphEdit6.Text = firstStartText(Setting::FromY, sep);
    redrawQuietly();
    keepMoveReferences();
}

}  // namespace qv
