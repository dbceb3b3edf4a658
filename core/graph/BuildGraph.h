#pragma once
// BuildGraph: draws the picture of the graph page on a Canvas. The page, the
// command line and the tests fill GraphInputs from their own controls; boxes,
// progress and the stop request go through GraphHost.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "expr/IntervalFormula.h"
#include "expr/Recognition.h"
#include "graph/Canvas.h"
#include "graph/CurveKind.h"
#include "graph/MainGraph.h"
#include "i18n/Errors.h"
#include "i18n/Language.h"

namespace qv {

struct GraphSlotInputs {
    bool Enabled = false;   // GraphCheckBox1 / GraphCheckBox2; cleared when the formula is empty
    std::string Formula;    // GraphEdit1 / GraphEdit2: a formula, or "<name>" of an equation set
    Color Color1 = 0;       // GraphColorBox1 / GraphColorBox3
    Color Color2 = 0;       // GraphColorBox2 / GraphColorBox4
    bool IsLine = true;     // "Line" (GraphButton1_2 / GraphButton2_2); false: "Dots"
    CurveKind Kind = CurveKind::Explicit;  // what the formula draws (an equation set gives each of its own)
};

// What BuildGraph reads from the page. The four field texts and the slots'
// Enabled are also written back when BuildGraph resets them; the page copies
// them onto its controls afterwards.
struct GraphInputs {
    int Width = 0;                 // the picture, W x H pixels
    int Height = 0;
    std::string StepText;          // "Step:" (GraphEdit3)
    std::string StepLineText;      // "StepLine:" (GraphEdit4)
    std::string CenterXText;       // centre "X =" (GraphEdit5)
    std::string CenterYText;       // centre "Y =" (GraphEdit6)
    bool Lines = true;             // "Lines" (GraphCheckBox3): grid lines on
    std::array<GraphSlotInputs, 2> Slots;
    Color Foreground = 0;          // axes, grid dots and scale numbers
    Color Background = 0xC0C0C0;   // the picture is cleared to it
    bool IsVisOpt = true;          // draw scale numbers
    int IndexVis = 1;              // 1: numbers beside the axes; otherwise along the top and left edges
    bool StandartSize = true;      // only kept in MainGraph
    // Off: neighbouring points are always joined, also across a pole. On: a
    // line whose jump does not shrink when its x interval is halved is left out.
    bool BreakJumps = false;
    // Exact drawing: every pixel the graph meets in the first colour, pixels
    // that could not be decided in the second; Line/Dots and BreakJumps then
    // have no effect.
    bool Exact = false;
    // The grid spacing in pixels that a grid step which cannot be used is
    // re-chosen for (the nearest 1, 2 or 5 x 10^k, at least 10 pixels); 0:
    // the smallest such step of at least 10 pixels.
    long double GridReference = 0;
};

// The boxes BuildGraph shows; each has the caption of ErrorMain.
enum class GraphBox {
    ErrorUser,          // an option field does not evaluate, or the step is 0 (error icon)
    SmallStepLine,      // the grid step gave under 10 pixels and was re-chosen (information icon)
    ErrorFileOpen,      // an equation set cannot be opened (error icon)
    FormulaUnreadable,  // a slot's formula fails for every x by its text; the slot is not drawn
    DrawingEnded,       // the drawing ended before its last column; axes and grid were drawn over it
    ViewTooFar,         // the centre is so far from 0 at this step that columns cannot be told apart; nothing drawn
};

// Why a drawing ended early.
enum class GraphEnd {
    ArithmeticError,  // an evaluation or a pixel position overflowed, divided by zero or was invalid
    SetLine,          // a line of an equation set (its count or a bound) does not read
    SetEnds,          // an equation set ends before the lines its count announces
    SetUnreadable,    // an equation set's file is there but cannot be read (reason)
};

// The option field a box is about.
enum class GraphField { None, Step, StepLine, CenterX, CenterY };

// A box with what it is about. A bare GraphBox is one of the boxes without details.
struct GraphMessage {
    GraphMessage(GraphBox b) : box(b) {}  // NOLINT: boxes without details are named by their kind
    GraphBox box;
    int slot = 0;                                 // FormulaUnreadable: 1 or 2
    std::string formula;                          // FormulaUnreadable: the formula as typed
    Recognition::FailureInfo why;                 // FormulaUnreadable
    std::optional<size_t> position;               // FormulaUnreadable: 1-based in the formula as typed
    GraphEnd end = GraphEnd::ArithmeticError;     // DrawingEnded
    ArithmeticErrorKind arithmetic = ArithmeticErrorKind::Overflow;  // DrawingEnded by an arithmetic error
    std::string setName;                          // DrawingEnded by an equation set, ErrorFileOpen of a set
    bool aboutSet = false;                        // ErrorFileOpen: the set setName cannot be opened
    size_t line = 0;                              // DrawingEnded by an equation set: 1-based line
    std::string reason;                           // SetUnreadable: the system's reason
    std::string taken;                            // SmallStepLine, ErrorUser of a field: the value taken, as the field shows it
    GraphField field = GraphField::None;          // ErrorUser: the field that cannot be used
    std::string typed;                            // ErrorUser of a field: its text as typed
};

struct GraphBoxText {
    std::string text;
    std::string caption;
    bool information = false;  // information icon; otherwise the error icon
};

// The words of a box: message table entries, and the others by text lookup;
// SmallStepLine is followed by the words of SmallStepLineTaken and the grid step taken.
GraphBoxText graphBoxText(const GraphMessage& message, const TErrors& errors, const Language& lang,
                          char decimalSeparator);

// The step a step field that cannot be used is replaced by: the first start's.
constexpr long double FallbackStep = 0.02L;

// The smallest grid step of the form 1, 2 or 5 x 10^k that is at least 10
// pixels apart at the given step (world units per pixel); 0 for a step of 0.
long double niceGridStep(long double step);

// The box of a formula that exact drawing cannot read as a real function: the
// text of ExactNoMeaning (or ExactTooLong) followed by the place.
GraphBoxText exactRefusalText(const Recognition::IntervalRefusal& why, const TErrors& errors, const Language& lang);

class GraphHost {
public:
    virtual ~GraphHost() = default;
    // A modal box; the drawing goes on when it returns.
    virtual void showBox(const GraphMessage& message) = 0;
    // Right before the first column: the page shows its wait window here.
    virtual void beforeColumns() {}
    // After each column c (0 ... W): percent is 100 c / W, rounded.
    virtual void columnDone(int column, int percent) {
        (void)column;
        (void)percent;
    }
    // Asked after each column; true ends the column loop (axes are still drawn).
    virtual bool stopRequested() { return false; }
    // Exact drawing leaves out a formula of slot (0 or 1) that it cannot read;
    // the other formulas are drawn.
    virtual void showExactRefusal(int slot, const Recognition::IntervalRefusal& why) {
        (void)slot;
        (void)why;
    }
};

struct GraphEnvironment {
    char DecimalSeparator = ',';
    std::filesystem::path HomeFolder = ".";  // equation sets are read from its Data/Equations
};

struct GraphResult {
    enum End {
        Completed,  // every column, then axes, grid and numbers
        Stopped,    // the host asked to stop; axes, grid and numbers were drawn
        Failed,     // an arithmetic error or an unreadable equation set; what was drawn stays, with
                    // axes and grid over it, and the DrawingEnded box was shown. Also a view too
                    // far from 0: only the background, after the ViewTooFar box
    };
    End end = Completed;
    std::string error;  // for Failed: what went wrong, in English
    int columns = 0;    // columns drawn
};

GraphResult BuildGraph(TMainGraph& graph, GraphInputs& inputs, Canvas& canvas, GraphHost& host,
                       const GraphEnvironment& env);

}  // namespace qv
