#pragma once
// The graph page: two formulas, or sets of them, drawn on a picture; the
// formula history shared by both formula boxes, the zoom, the read-out of the
// coordinates under the mouse, the pointer and hand tools, and the picture
// saved (BMP, JPEG, PNG, SVG, PDF), copied and printed.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/TextFile.h"
#include "forms/ControlSettings.h"
#include "forms/MainFormControls.h"
#include "forms/Page.h"
#include "graph/BuildGraph.h"
#include "graph/GraphView.h"
#include "graph/MainGraph.h"
#include "settings/SettingsValues.h"

namespace qv {

// The picture of the page as the logic sees it: a canvas of its own pixels,
// told when a column is finished so that the view repaints just that strip,
// and written to a file on demand. The Qt page keeps a QImage; tests keep
// the pixels in memory.
class GraphPicture {
public:
    enum class Format { Bmp, Jpeg, Png, Svg, Pdf };
    virtual ~GraphPicture() = default;
    virtual Canvas& canvas() = 0;
    virtual void columnDrawn(int column) { (void)column; }
    // The whole picture changed: cleared for a new drawing, or finished.
    virtual void redraw() {}
    // Curves, axes and numbers antialiased (the options' smoothing switch)
    // or pixel-exact, from the next drawing on.
    virtual void setSmooth(bool on) { (void)on; }
    // Device pixels per screen pixel. The geometry stays in screen pixels;
    // a smooth picture is drawn at the device's resolution.
    virtual void setPixelRatio(double ratio) { (void)ratio; }
    // Writes the picture under file, replacing it in one step; false with the
    // system's reason, and nothing left under that name.
    virtual bool save(const std::string& file, Format format, std::string& reason) = 0;
    // The picture on the clipboard, as an image and as SVG.
    virtual void copy() {}
    // A text on the clipboard.
    virtual void copyText(const std::string& text) { (void)text; }
    // The picture through the system's print dialog; nothing when it is cancelled.
    virtual void print() {}
};

// What AddDelEquation does with a formula: the "+" and "-" beside the boxes.
enum class HistoryEdit { Add, Remove };

// The pointer shown over the picture.
enum class PictureCursor { Cross, Arrow, PointingHand };

// The options the picture is drawn with; the graph-options dialog edits them.
struct TGraphOptionValues {
    int FGIndex = 0;            // palette index of axes, grid and numbers
    int BGIndex = 7;            // palette index the picture is cleared to
    bool IsVisOpt = true;       // scale numbers drawn
    int IndexVis = 1;           // 1: numbers beside the axes; 0: along the top and left edges
    bool StandartSize = true;   // the picture fills the view
    bool stretch = false;       // a user-size picture stretched over the view
    int GraphW = 0, GraphH = 0; // the user size
    bool BreakAtJumps = false;  // lines are not drawn across a pole
    bool ExactGraph = false;    // exact drawing: every pixel the graph meets, none between branches

    // The ten values in the settings, both ways from one list (GraphOptionValues.cpp).
    void read(const SettingsValues& S);
    void store(SettingsValues& S) const;
};

class TGraphPage : public TGraphPageControls, protected TPage {
public:
    explicit TGraphPage(const PageContext& c);
    void applyCaptions(const Language& L);

    // The largest picture side in pixels; zoom and user size stay within it.
    static constexpr int MaxPictureSide = 16384;
    // The grid spacing of a first start (grid step 1 at step 0,02), kept by
    // the moves until "Create..." or Home sets another.
    static constexpr long double FirstStartGridPixels = 50;
    // The history of formulas, relative to the home folder.
    static constexpr const char* HistoryFile = "Data\\Equations\\eqstrs.qv2";

    // The plot state lives on the heap: its extended-precision fields would
    // make the whole main window 16-byte aligned, and GCC's alignment check
    // then misreads calls of the other pages' handlers through member pointers.
    std::unique_ptr<TMainGraph> MainGraphStore = std::make_unique<TMainGraph>();
    TMainGraph& MainGraph = *MainGraphStore;
    int GraphZoom = 100;
    TGraphOptionValues GraphOptions;
    // Settings of other windows that the page reads or writes (the options
    // dialog sets the first two).
    bool GraphShowOnBuild = true;
    bool GraphPageFirstVisible = true;
    int SmoothOfGraph = 2;  // set to 1 by every drawing
    // The picture and how it is shown. GraphImage1's Width and Height are the
    // picture's size on screen, in which its columns and rows are counted at
    // every PixelRatio (the device pixels per screen pixel).
    GraphPicture* Picture = nullptr;
    double PixelRatio = 1.0;
    // The pointer positions come rounded to whole screen pixels: one may
    // stand for a point up to half a pixel above and left of it (the
    // second device row of the pixel before, at 200 %).
    bool PointerRounded = false;
    bool GraphImageAligned = true;  // the picture fills the view (standard size)
    bool GraphImageStretch = false; // the picture is shown stretched over its control
    PictureCursor GraphImageCursor = PictureCursor::Cross;
    // The view's scroll position; GraphScrollBox2's Width and Height are its visible part.
    int GraphScrollX = 0, GraphScrollY = 0;
    // The hand tool's press.
    bool HandPressed = false;
    int HandX = 0, HandY = 0;
    // True while "Create..." draws: the picture keeps its size until it ends.
    bool Drawing = false;
    // The picture's context menu item that runs GraphImage1Home.
    TMenuItem GraphImageHomeItem;
    // A pan's press, in screen pixels of the picture control.
    bool DragPressed = false;
    int DragX = 0, DragY = 0;
    // The picture-save dialog, kept between its showings.
    SaveDialogState SaveGraphDialog;
    // The windows the page opens once they exist: the graph help (modal or
    // not), the graph options' apply routine, run before every drawing.
    std::function<void(bool modal)> ShowGraphHelp;
    std::function<void()> ApplyGraphOptions;
    // Show the graph options and the more-graphs dialog modally.
    std::function<void()> ShowGraphOptions;
    std::function<void()> ShowMoreGraphs;

    // The graph page's settings: the options, read whatever the flags say, and
    // the inputs, read with the components group; and all of them put back.
    void applyGraphOptions(const SettingsValues& S);
    void applyGraphInputs(const SettingsValues& S);
    void storeGraphSettings(SettingsValues& S);
    // The inputs that the page's controls show, each with its setting.
    std::vector<ControlSetting> graphInputSettings();
    // Reloads both formula boxes from the history file; false when it cannot be read.
    bool LoadEquationHistory();
    // The drop-down lists hold the latest entries of the history, not one
    // item an entry of a history of any length; the rest is found by typing.
    static constexpr std::size_t HistoryShown = 1000;
    // The whole history in the file's order, as last loaded.
    TextLines History;
    // Its latest HistoryShown entries, in the file's order.
    std::vector<std::string> latestHistory() const;
    // Up to limit entries of the whole history that hold typed (Latin letters
    // in any case), sorted as the lists are; none for an empty text.
    std::vector<std::string> historyMatches(const std::string& typed, std::size_t limit) const;

    void GraphBitBtn1Click();  // "Create...": draws the picture
    void GraphCheckBox1Click();  // slot 1 on or off, with its controls
    void GraphCheckBox2Click();  // slot 2 likewise
    void GraphCheckBox3Click();  // grid lines on or off, with their step
    void GraphEdit1KeyPress(char32_t& Key);                 // GraphEdit1, GraphEdit2
    void GraphEdit3KeyPress(TEdit& Sender, char32_t& Key);  // GraphEdit3 to GraphEdit6
    // Adds control's text to the history or removes it.
    void AddDelEquation(HistoryEdit edit, TComboBox& control);
    // Throws the Failure that refuses entry for the history file, if any.
    static void checkHistoryEntry(const std::string& entry, const std::filesystem::path& file);
    void StaticText1Click() { AddDelEquation(HistoryEdit::Add, GraphEdit1); }     // "+" of formula 1
    void StaticText2Click() { AddDelEquation(HistoryEdit::Remove, GraphEdit1); }  // "-" of formula 1
    void StaticText4Click() { AddDelEquation(HistoryEdit::Add, GraphEdit2); }     // "+" of formula 2
    void StaticText3Click() { AddDelEquation(HistoryEdit::Remove, GraphEdit2); }  // "-" of formula 2
    void GraphComboBox1Change();  // the zoom chosen or typed
    // Pointer positions in screen pixels of the picture control.
    void GraphImage1MouseMove(int X, int Y);
    void GraphImage1MouseDown(int X, int Y);
    void GraphImage1MouseUp();
    // The pointer left the picture: no read-out follows the redraws until it is back.
    void GraphImage1MouseLeave();
    // Navigation over the picture; each writes the step and centre fields and
    // redraws quietly. The wheel zooms about the pointer by 1.25 a notch
    // (positive: closer); the zoom keys (Ctrl + "+" / "-") about the middle.
    void GraphImage1MouseWheel(int X, int Y, int notches);
    void GraphImage1ZoomKey(int notches);
    // A pan with the left button (pointer tool) or the middle button: the
    // point pressed comes to lie under the point released.
    void GraphImage1DragStart(int X, int Y);
    void GraphImage1DragEnd(int X, int Y);
    // "Home" and the picture's menu item: the step, grid step and centre of a first start.
    void GraphImage1Home();
    void GraphSpeedButton1Click();  // the pointer tool
    void GraphSpeedButton2Click();  // the hand tool (not at the standard size)
    void GraphPageShow();
    void GraphBitBtn2Click();  // "Help..."
    void GraphBitBtn3Click();  // "Advanced"
    void GraphBitBtn4Click();  // "MoreGraphs..."
    void MFile6Click();  // File > Save graph...: the picture as BMP, JPEG, PNG, SVG or PDF
    void MFile7Click();  // File > Print graph...: the picture through the print dialog
    void MTools2Click();  // Tools > Copy graph, Ctrl+C on the picture, its menu's "Copy graph"
    void GraphPopup1Click() { MTools2Click(); }
    void GraphPopup2Click();  // "Copy (x, y)": the coordinates under the pointer as text

    // The picture's part of the window's layout rule: it fills the panel
    // while it is aligned, once no drawing holds its size.
    void GraphPanelResize();
    // The size of a picture that fills the view.
    int filledWidth() const { return GraphPanel1.Width - 8; }
    int filledHeight() const { return GraphPanel1.Height - 73; }
    // The size part of applying the graph options: standard size, stretched
    // or the user size, the zoom back to 100 %, the tools and zoom list
    // enabled as the size allows.
    void ApplyPictureSize();

private:
    class Drawer;
    class QuietDrawer;
    // Draws the picture from the fields without the wait window or boxes;
    // while a drawing runs, stops it and draws once it has returned.
    void redrawQuietly();
    bool redrawPending_ = false;
    // The picture's pixel under a point of the control.
    bool pointUnder(int X, int Y, long double& c, long double& row) const;
    void zoomAbout(long double c, long double row, int notches);
    // Whether a move's view can be drawn; if not, the status line says why.
    bool drawable(const ViewFields& fields);
    // Why a move was refused or its drawing failed, in the status line until
    // a view is drawn again, when the read-out takes its place.
    void noteMove(const std::string& text, const std::string& hint = "");
    void clearMoveNote();
    // The note of a move refused for a field that does not read: the step, or else the centre field.
    void noteUnusableField(bool step);
    std::string moveNote_;
    // The grid step for a move to step, from the kept reference spacing;
    // written into the grid step field while grid lines are on.
    void followGrid(long double stepBefore, long double step);
    // What the next move starts from: the step and grid step as drawn now.
    void keepMoveReferences();
    // The read-out at the pointer, and again after a redraw.
    void showReadOut(int X, int Y);
    void refreshReadOut();
    // The wheel's steps count notches from a base step, so that the same
    // count always gives the same step; the base is the step field whenever
    // it holds other than the last step written by a move.
    long double notchBase_ = 0;
    int notchIndex_ = 0;
    std::string stepWritten_;
    // The centre a move arrived at, unrounded, and the short texts it wrote:
    // the next move goes on from the centre itself while the fields hold
    // those texts, so that rounding never adds up over many moves.
    long double centreX_ = 0, centreY_ = 0;
    std::string centreXWritten_, centreYWritten_;
    // The centre fields' values for a move; false when one does not read.
    bool moveCentre(long double& x, long double& y) const;
    void writeCentre(long double x, long double y, long double step);
    // The grid spacing in pixels that moves keep, set by "Create...", Home
    // or a typed grid step; the last grid step text a move wrote.
    long double gridReference_ = 0;
    std::string gridWritten_;
    // Where the pointer is over the picture, while it is.
    bool pointerKnown_ = false;
    int pointerX_ = 0, pointerY_ = 0;
    void scaleZoom(int num, int den);
    void scrollBy(int dx, int dy);
    GraphInputs graphInputs() const;
    // BuildGraph of the inputs on the picture, as the options say it is drawn.
    GraphResult drawPicture(GraphInputs& in, GraphHost& host);
    // The picture to save, copy or print: before the first drawing, the empty view.
    GraphPicture& shownPicture();
    bool pendingResize_ = false;
    // The coordinates last shown for the pointer, as "Copy (x, y)" copies them.
    std::string pointerText_;
};

}  // namespace qv
