#pragma once
// The graph-options dialog ("Advanced" on the graph page): scale numbers and
// where they stand, standard or user picture size, breaking lines at jumps,
// and the foreground and background colours from the 16-colour grid. Its
// controls are the working copy of the graph options: the graph page runs the
// apply routine before every drawing, opened or not.

#include <string>
#include <vector>

#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/ModalForm.h"

namespace qv {

class TMainForm;

// The 4 x 4 grid of the palette: the left button picks the foreground, the
// right one the background; both selected cells are marked.
struct TColorGrid : TControl {
    int ForegroundIndex = 0;
    int BackgroundIndex = 15;
    bool ForegroundEnabled = true;
    bool BackgroundEnabled = true;
    // A click or drag over cell index (0..15) with the left (background false)
    // or right button; it also switches that role on.
    void pick(int index, bool background);
};

// A frame of exclusive choices; ItemIndex -1 when none is chosen.
struct TRadioGroup : TCaptioned {
    std::vector<std::string> Items;
    int ItemIndex = -1;
    using TCaptioned::TCaptioned;
};

class TGraphOptionsForm : public TModalForm {
public:
    static constexpr int ClientWidth = 310, ClientHeight = 365;
    // The largest picture side a user size may have, in pixels.
    static constexpr int MaxUserSide = 16384;

    TGraphOptionsForm(TMainForm& main, Host& host, AppState& app)
        : TModalForm("GraphOptionsForm"), main_(main), host_(host), app_(app) {}

    TGroupBox OptGroupBox1{"OptGroupBox1"};
    TCheckBox OptCheckBox1{"OptCheckBox1", false};
    TRadioGroup OptRadioGroup1 = radioGroup();
    TGroupBox GroupBox1{"GroupBox1"};
    TCheckBox OptCheckBox2{"Standart size", false};
    TGroupBox OptGroupBox2{" User size: "};
    TLabel OptLabel1{"Width:"};
    TEdit OptEdit1{"0"};
    TLabel OptLabel2{"Height:"};
    TEdit OptEdit2{"0"};
    TCheckBox OptCheckBox3 = stretchBox();  // "Stretch": kept, never shown
    TCheckBox OptCheckBox4{"OptCheckBox4", false};  // lines are not drawn across a jump
    TCheckBox OptCheckBox5{"Exact drawing", false};  // exact drawing: the pixels the graph is proven to meet
    TColorGrid GraphColorGrid;
    TButton OptBitBtn1{"OK"};
    TButton OptBitBtn2{"Cancel"};

    void FormCreate();    // at creation: the captions, and the values from the settings
    // A language switch sets the dialog up again: edits that were never
    // applied give way to the stored options.
    void ApplyLanguage() override { FormCreate(); }
    void FormShow();      // the size edits show the picture's size again
    void FormActivate();  // records what Cancel puts back
    void OptCheckBox1Click();  // scale numbers on or off, with where they stand
    void OptCheckBox2Click();  // standard size on or off, with the user size
    void OptBitBtn1Click();  // apply; also run by the graph page before every drawing
    void OptBitBtn2Click();  // put the recorded state back

protected:
    void onShow() override {
        FormShow();
        FormActivate();
    }
    void onOk() override { OptBitBtn1Click(); }
    void onCancel() override { OptBitBtn2Click(); }
    bool hasCancel() const override { return true; }

private:
    struct Snapshot {
        int checkBox1 = 0, radio = 0, checkBox2 = 0, width = 0, height = 0, checkBox4 = 0, checkBox5 = 0;
        std::string typedWidth, typedHeight;
    };
    // The user size as typed while the edits show the view's size; empty
    // while no user size was ever given.
    std::string typedWidth_, typedHeight_;
    void setCaptions();
    void setSizeControlsEnabled(bool on);
    void showPictureSize();
    static TRadioGroup radioGroup();
    static TCheckBox stretchBox();

    TMainForm& main_;
    Host& host_;
    AppState& app_;
    Snapshot snapshot_;
};

}  // namespace qv
