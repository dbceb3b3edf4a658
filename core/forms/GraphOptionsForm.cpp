#include "forms/GraphOptionsForm.h"

#include <algorithm>
#include <optional>

#include "base/DecimalText.h"
#include "forms/MainForm.h"
#include "forms/Page.h"
#include "settings/SettingsTable.h"

namespace qv {

namespace {

int paletteIndex(std::int32_t stored) { return std::clamp<std::int32_t>(stored, 0, 15); }

bool userSideFits(std::int32_t side) { return side > 0 && side <= TGraphOptionsForm::MaxUserSide; }

}  // namespace

void TColorGrid::pick(int index, bool background) {
    if (index < 0 || index > 15) return;
    if (background) {
        BackgroundIndex = index;
        BackgroundEnabled = true;
    } else {
        ForegroundIndex = index;
        ForegroundEnabled = true;
    }
}

TRadioGroup TGraphOptionsForm::radioGroup() {
    TRadioGroup g{"OptRadioGroup1"};
    g.Items = {"OptRadioGroup1Line", "OptRadioGroup2Line"};
    g.ItemIndex = 0;
    return g;
}

TCheckBox TGraphOptionsForm::stretchBox() {
    TCheckBox b{"Stretch", false};
    b.Visible = false;
    return b;
}

void TGraphOptionsForm::setCaptions() {
    const Language& L = app_.Lang;
    Caption = L.Text("GraphOptionsForm");
    QV_CAPTION(L, OptBitBtn1);
    QV_CAPTION(L, OptBitBtn2);
    QV_CAPTION(L, OptGroupBox1);
    QV_CAPTION(L, OptGroupBox2);
    QV_CAPTION(L, GroupBox1);
    QV_CAPTION(L, OptCheckBox1);
    QV_CAPTION(L, OptCheckBox2);
    QV_CAPTION(L, OptCheckBox3);
    QV_CAPTION(L, OptCheckBox4);
    QV_CAPTION(L, OptCheckBox5);
    QV_CAPTION(L, OptRadioGroup1);
    QV_CAPTION(L, OptLabel1);
    QV_CAPTION(L, OptLabel2);
    OptRadioGroup1.Items = {L.Text("OptRadioGroup1Line"), L.Text("OptRadioGroup2Line")};
}

void TGraphOptionsForm::FormCreate() {
    setCaptions();
    const SettingsValues& S = app_.Settings;
    // The page draws with what the settings hold until the next apply; a
    // hand-edited index outside the palette takes its nearest colour.
    TGraphOptionValues& o = main_.GraphOptions;
    o.read(S);
    o.FGIndex = paletteIndex(o.FGIndex);
    o.BGIndex = paletteIndex(o.BGIndex);
    GraphColorGrid.ForegroundIndex = o.FGIndex;
    GraphColorGrid.BackgroundIndex = o.BGIndex;
    OptCheckBox1.Checked = o.IsVisOpt;
    OptCheckBox2.Checked = o.StandartSize;
    OptCheckBox3.Checked = o.stretch;
    OptCheckBox4.Checked = o.BreakAtJumps;
    OptCheckBox5.Checked = o.ExactGraph;
    OptRadioGroup1.Enabled = OptCheckBox1.Checked;
    main_.ApplyPictureSize();
    setSizeControlsEnabled(!o.StandartSize);
    const bool userSize = o.GraphW > 0 && o.GraphH > 0;
    typedWidth_ = userSize ? std::to_string(o.GraphW) : "";
    typedHeight_ = userSize ? std::to_string(o.GraphH) : "";
    if (o.StandartSize) {
        showPictureSize();
    } else {
        OptEdit1.Text = std::to_string(o.GraphW);
        OptEdit2.Text = std::to_string(o.GraphH);
    }
    // 1 puts the numbers beside the axes; the drawing takes anything else for the edges.
    OptRadioGroup1.ItemIndex = o.IndexVis == 1 ? 1 : 0;
}

void TGraphOptionsForm::showPictureSize() {
    // Before OK a user-size picture still has its own size: the edits show the one it will take.
    const bool filling = main_.GraphImageAligned;
    OptEdit1.Text = std::to_string(filling ? main_.GraphImage1.Width : main_.filledWidth());
    OptEdit2.Text = std::to_string(filling ? main_.GraphImage1.Height : main_.filledHeight());
}

void TGraphOptionsForm::setSizeControlsEnabled(bool on) {
    for (TControl* c : std::initializer_list<TControl*>{&OptLabel1, &OptLabel2, &OptEdit1, &OptEdit2, &OptCheckBox3})
        c->Enabled = on;
    // While the picture fills the view it is never zoomed.
    main_.GraphComboBox1.Enabled = on;
}

void TGraphOptionsForm::FormShow() {
    if (OptCheckBox2.Checked) showPictureSize();
}

void TGraphOptionsForm::FormActivate() {
    snapshot_.checkBox1 = OptCheckBox1.Checked ? 1 : 0;
    snapshot_.radio = OptRadioGroup1.ItemIndex;
    snapshot_.checkBox2 = OptCheckBox2.Checked ? 1 : 0;
    snapshot_.checkBox4 = OptCheckBox4.Checked ? 1 : 0;
    snapshot_.checkBox5 = OptCheckBox5.Checked ? 1 : 0;
    snapshot_.typedWidth = typedWidth_;
    snapshot_.typedHeight = typedHeight_;
    // Edits that do not read keep the sizes recorded before; a bad width
    // keeps both.
    const std::optional<std::int32_t> w = parseDecimalInt(OptEdit1.Text);
    if (!w) return;
    snapshot_.width = *w;
    if (const std::optional<std::int32_t> h = parseDecimalInt(OptEdit2.Text)) snapshot_.height = *h;
}

void TGraphOptionsForm::OptCheckBox1Click() { OptRadioGroup1.Enabled = OptCheckBox1.Checked; }

// While the picture fills the view the edits show its size; the size the
// user had typed comes back when it no longer does.
void TGraphOptionsForm::OptCheckBox2Click() {
    setSizeControlsEnabled(!OptCheckBox2.Checked);
    if (OptCheckBox2.Checked) {
        typedWidth_ = OptEdit1.Text;
        typedHeight_ = OptEdit2.Text;
        showPictureSize();
    } else if (!typedWidth_.empty() || !typedHeight_.empty()) {
        OptEdit1.Text = typedWidth_;
        OptEdit2.Text = typedHeight_;
    }
}

void TGraphOptionsForm::OptBitBtn1Click() {
    TGraphOptionValues& o = main_.GraphOptions;
    o.IsVisOpt = OptCheckBox1.Checked;
    o.StandartSize = OptCheckBox2.Checked;
    o.stretch = OptCheckBox3.Checked;
    o.BreakAtJumps = OptCheckBox4.Checked;
    o.ExactGraph = OptCheckBox5.Checked;

    // A text that is no integer: one box, a bad width keeps both sides, a bad
    // height keeps the height. A user size of no pixel, or larger than any
    // picture the program draws, is refused whole. With the standard size the
    // edits only show the view's size: the user size is the one typed
    // before, kept as it was when that does not read.
    const std::optional<std::int32_t> w = parseDecimalInt(o.StandartSize ? typedWidth_ : OptEdit1.Text);
    const std::optional<std::int32_t> h = parseDecimalInt(o.StandartSize ? typedHeight_ : OptEdit2.Text);
    if (o.StandartSize) {
        if (w && h && userSideFits(*w) && userSideFits(*h)) {
            o.GraphW = *w;
            o.GraphH = *h;
        }
    } else if (!w || !h) {
        if (w && userSideFits(*w)) o.GraphW = *w;
        main_.ShowErrorBox(ErrorKey::ErrorUser);
    } else if (userSideFits(*w) && userSideFits(*h)) {
        o.GraphW = *w;
        o.GraphH = *h;
    } else {
        main_.ShowErrorBox(ErrorKey::ErrorUser);
    }
    main_.ApplyPictureSize();

    o.IndexVis = OptRadioGroup1.ItemIndex == 1 ? 1 : 0;
    o.BGIndex = GraphColorGrid.BackgroundIndex;
    o.FGIndex = GraphColorGrid.ForegroundIndex;
    o.store(app_.Settings);
}

void TGraphOptionsForm::OptBitBtn2Click() {
    // A box whose state changes runs its click handler, so the enabled states
    // follow. The colour grid and "Stretch" are not put back.
    const bool box1 = snapshot_.checkBox1 == 1;
    if (OptCheckBox1.Checked != box1) {
        OptCheckBox1.Checked = box1;
        OptCheckBox1Click();
    }
    OptRadioGroup1.ItemIndex = snapshot_.radio;
    const bool box2 = snapshot_.checkBox2 == 1;
    if (OptCheckBox2.Checked != box2) {
        OptCheckBox2.Checked = box2;
        OptCheckBox2Click();
    }
    OptCheckBox4.Checked = snapshot_.checkBox4 == 1;
    OptCheckBox5.Checked = snapshot_.checkBox5 == 1;
    OptEdit1.Text = std::to_string(snapshot_.width);
    OptEdit2.Text = std::to_string(snapshot_.height);
    typedWidth_ = snapshot_.typedWidth;
    typedHeight_ = snapshot_.typedHeight;
}

}  // namespace qv
