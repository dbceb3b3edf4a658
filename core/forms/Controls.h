#pragma once
// Plain value types for the controls of the program's windows. A window's logic
// reads and writes these; the front end mirrors them onto real widgets.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/GridSource.h"

namespace qv {

// A font as the logic needs it: to measure texts the way the front end draws them.
struct FontSpec {
    std::string Family = "DejaVu Sans";
    int PixelSize = 12;
    bool Bold = false;
};

struct TControl {
    bool Enabled = true;
    bool Visible = true;
    std::string Hint;
    // Geometry relative to the parent, in pixels. The front end fills it in before
    // layout rules run and applies what the rules write.
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Labels, panels, buttons, group boxes, tab sheets.
struct TCaptioned : TControl {
    std::string Caption;
    TCaptioned() = default;
    explicit TCaptioned(std::string caption) : Caption(std::move(caption)) {}
};
using TLabel = TCaptioned;
using TPanel = TCaptioned;
using TButton = TCaptioned;
using TGroupBox = TCaptioned;
using TTabSheet = TCaptioned;

struct TCheckable : TCaptioned {
    bool Checked = false;
    TCheckable() = default;
    TCheckable(std::string caption, bool checked) : TCaptioned(std::move(caption)), Checked(checked) {}
};
using TCheckBox = TCheckable;
using TRadioButton = TCheckable;

struct TSpeedButton : TControl {
    bool Down = false;
};

struct TEdit : TControl {
    std::string Text;
    bool UpperCase = false;  // typed and pasted letters are shown in upper case
    TEdit() = default;
    explicit TEdit(std::string text, bool upper = false) : Text(std::move(text)), UpperCase(upper) {}
};

struct TComboBox : TControl {
    std::string Text;
    std::vector<std::string> Items;
    int ItemIndex = -1;
    bool Sorted = false;
};

// A spinner attached to an edit field.
struct TUpDown : TControl {
    int Min = 0, Max = 100, Position = 0;
    bool Wrap = false;
};

// A spinner from min to max at position, that stops at its ends.
inline TUpDown upDown(int min, int max, int position) {
    TUpDown u;
    u.Min = min;
    u.Max = max;
    u.Position = position;
    return u;
}

struct TColorBox : TControl {
    std::uint32_t Selected = 0;  // 0xRRGGBB
};

struct TImage : TControl {};
struct TScrollBox : TControl {};

struct TStringGrid : TControl {
    int ColCount = 0;
    int RowCount = 0;
    int FixedRows = 0;
    int FixedCols = 0;
    std::vector<int> ColWidths;
    FontSpec Font;
    // Dense cells, used when no source is set; row-major, ColCount per row.
    std::vector<std::string> Cells;
    // When set, every row at or after FixedRows comes from the source.
    std::shared_ptr<const GridSource> Source;
    // The first row in view (below the fixed rows): the front end writes it as
    // the grid scrolls, the logic sets it to show a row.
    std::int64_t TopRow = 0;

    void resize(int cols, int rows);
    std::string cell(int col, int row) const;

    // A source longer than an int counts leaves RowCount at INT_MAX: the rows
    // as shown are then the fixed rows and every row of the source.
    std::int64_t rowTotal() const;
    std::string cellAt(int col, std::int64_t row) const;
    // The copy of rows first to last and columns c0 to c1, as the rows' source words it.
    std::string copyText(std::int64_t first, std::int64_t last, int c0, int c1) const;
    void setCell(int col, int row, std::string text);
};

struct TMenuItem {
    std::string Caption;
    std::string ShortCut;  // as the front end's key sequence text, e.g. "Ctrl+Alt+C"
    bool Enabled = true;
    bool Visible = true;
    TMenuItem() = default;
    explicit TMenuItem(std::string caption, std::string shortcut = {})
        : Caption(std::move(caption)), ShortCut(std::move(shortcut)) {}
};

struct TStatusBar {
    std::vector<int> PanelWidths;
    std::vector<std::string> Panels;
    // A panel's tool tip is kept with the text it explains and shows only while
    // the panel still shows that text, so that whoever writes the panel next
    // need not clear it.
    struct Tip {
        std::string text, hint;
    };
    std::vector<Tip> Tips;

    void setPanel(size_t i, std::string text, std::string hint) {
        if (Panels.size() <= i) Panels.resize(i + 1);
        if (Tips.size() <= i) Tips.resize(i + 1);
        Tips[i] = {text, std::move(hint)};
        Panels[i] = std::move(text);
    }
    // The tool tip of panel i, empty when its text has none.
    std::string hint(size_t i) const {
        return i < Tips.size() && i < Panels.size() && Tips[i].text == Panels[i] ? Tips[i].hint : std::string();
    }

    // A passing note in panel 0 (what a field takes, after a refused key): the
    // text it covers comes back with putBackPanel0, unless panel 0 was written since.
    void notePanel0(std::string note) {
        if (Panels.empty()) Panels.resize(1);
        if (!noting_ || Panels[0] != note_) covered_ = Panels[0];
        noting_ = true;
        note_ = note;
        Panels[0] = std::move(note);
    }
    void putBackPanel0() {
        if (!noting_) return;
        noting_ = false;
        if (!Panels.empty() && Panels[0] == note_) Panels[0] = std::move(covered_);
    }

private:
    bool noting_ = false;
    std::string note_, covered_;
};

struct TPageControl : TControl {
    int ActivePageIndex = 0;
};

}  // namespace qv

namespace qv {

// A one-shot or repeating timer. While Enabled it fires its handler every
// Interval ms, counted from Started (a Host::nowMs reading); the front end runs a
// real timer, tests fire it from a scripted clock.
struct TTimer {
    bool Enabled = false;
    int Interval = 1000;
    std::int64_t Started = 0;

    void start(std::int64_t nowMs) {
        Enabled = true;
        Started = nowMs;
    }
    void stop() { Enabled = false; }
    bool due(std::int64_t nowMs) const { return Enabled && nowMs - Started >= Interval; }
};

// A multi-line text, one entry per line.
struct TMemo : TControl {
    std::vector<std::string> Lines;
    bool ReadOnly = false;
    bool VerticalScrollBar = false;
};

// A thin line that separates groups of controls; only its place matters.
struct TBevel : TControl {};

}  // namespace qv

namespace qv {

// A track bar: Position between Min and Max, one tick per step.
struct TTrackBar : TControl {
    int Min = 0, Max = 10, Position = 0;
    bool Vertical = false;
};

// A list of texts of which at most one is selected (-1: none).
struct TListBox : TControl {
    std::vector<std::string> Items;
    int ItemIndex = -1;
};

// A menu item's caption as a box title shows it: the "&" that marks the
// access key goes, and "&&" stands for one "&".
inline std::string menuText(std::string_view caption) {
    std::string text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size()) break;
        text += caption[i];
    }
    return text;
}

}  // namespace qv
