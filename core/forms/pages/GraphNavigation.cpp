// Moving about the picture of the graph page: the wheel and the zoom keys
// zoom about a point, a drag pans, Home goes back to the first start's view.
// Each move is written into the step and centre fields, so it is kept with
// them and can be typed back, and the picture is redrawn at once: without
// the wait window, without boxes and without letting events through per
// column.

#include <cmath>
#include <cstdio>
#include <string>

#include "expr/Recognition.h"
#include "forms/pages/GraphPage.h"
#include "graph/GraphView.h"
#include "settings/SettingsTable.h"

namespace qv {

namespace {

// A value with at most 15 significant digits, so that the field's text stays
// short and reads back to the value shown.
long double significant15(long double v) {
    if (v == 0 || !std::isfinite(v)) return v;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", v);
    return std::strtold(buf, nullptr);
}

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
// always, and the grid step re-chosen), no events, only the stop flag.
class TGraphPage::QuietDrawer : public GraphHost {
public:
    explicit QuietDrawer(TGraphPage& page) : p_(page) {}
    void showBox(const GraphMessage&) override {}
    bool stopRequested() override { return p_.app_.StopFlag; }

private:
    TGraphPage& p_;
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
        if (result.end == GraphResult::Failed) StatusBar1.Panels[0] = app_.Errors.text(ErrorKey::ErrorMain);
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
    const auto step = fieldValue(GraphEdit3.Text, sep);
    const auto cx = fieldValue(GraphEdit5.Text, sep);
    const auto cy = fieldValue(GraphEdit6.Text, sep);
    if (!step || *step == 0 || !cx || !cy) {
        StatusBar1.Panels[0] = app_.Errors.text(ErrorKey::ErrorUser);
        return;
    }
    const Canvas& drawn = Picture->canvas();
    // The point under the pointer stays, by the fields as they stand.
    const ViewFields fields{drawn.width(), drawn.height(), *step, *cx, *cy};
    const long double next = significant15(*step / std::pow(1.25L, static_cast<long double>(notches)));
    if (next == 0 || !std::isfinite(next)) return;
    const ViewFields zoomed = fields.zoomedAbout(c, row, next);
    GraphEdit3.Text = Recognition::ValueText(next, sep);
    GraphEdit5.Text = Recognition::ValueText(significant15(zoomed.X) + 0.0L, sep);
    GraphEdit6.Text = Recognition::ValueText(significant15(zoomed.Y) + 0.0L, sep);
    redrawQuietly();
}

void TGraphPage::GraphImage1MouseWheel(int X, int Y, int notches) {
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
    const auto step = fieldValue(GraphEdit3.Text, sep);
    const auto cx = fieldValue(GraphEdit5.Text, sep);
    const auto cy = fieldValue(GraphEdit6.Text, sep);
    if (!step || !cx || !cy) {
        StatusBar1.Panels[0] = app_.Errors.text(ErrorKey::ErrorUser);
        return;
    }
    // The point that was pressed comes to lie under the pointer.
    const Canvas& drawn = Picture->canvas();
    const ViewFields panned = ViewFields{drawn.width(), drawn.height(), *step, *cx, *cy}.panned(c1 - c0, r1 - r0);
    GraphEdit5.Text = Recognition::ValueText(significant15(panned.X) + 0.0L, sep);
    GraphEdit6.Text = Recognition::ValueText(significant15(panned.Y) + 0.0L, sep);
    redrawQuietly();
}

void TGraphPage::GraphImage1Home() {
    const char sep = app_.DecimalSeparator;
    GraphEdit3.Text = firstStartText(Setting::Step, sep);
    GraphEdit4.Text = firstStartText(Setting::StepLine, sep);
    GraphEdit5.Text = firstStartText(Setting::FromX, sep);
    GraphEdit6.Text = firstStartText(Setting::FromY, sep);
    redrawQuietly();
}

}  // namespace qv
