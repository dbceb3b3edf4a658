/*
 * Turns a plot command line into a picture file. The options overwrite a set of starting inputs
 * one by one; after the loop the output name picks the format, and the target is tested for
 * writing before anything is drawn. BuildGraph then draws either into a pixel canvas or into a
 * recorder of drawing calls, and the matching writePicture overload saves that one. Bad options
 * end in UsageError with a line on stderr, file trouble is thrown as Failure, and boxes raised
 * while drawing go through the context's host, whose count decides the exit status.
 */
#include "PlotCommand.h"

#include "AtomicFiles.h"

#include <iostream>
#include <optional>

#include "GuiSession.h"
#include "ImageCanvas.h"
#include "PictureWriter.h"
#include "base/DecimalText.h"
#include "base/Failure.h"
#include "graph/BuildGraph.h"
#include "graph/GraphPalette.h"

namespace qv::cli {

namespace {

// Limits each side by itself, not the area: 16384x16384 is accepted and means 268435456 pixels, so
// running out of memory is still checked after drawing.
constexpr int MaxSide = 16384;

// The graph page as a first start shows it.
GraphInputs startingInputs(char sep) {
    GraphInputs in;
    in.Width = 640;
    in.Height = 480;
    // The fraction is built with the session's separator, the same one handed to BuildGraph in
    // env; with a comma the text is "0,02".
    in.StepText = std::string("0") + sep + "02";
    in.StepLineText = "1";
    in.CenterXText = "0";
    in.CenterYText = "0";
    in.Lines = true;
    in.Slots[0] = {true, "x", 0x0000FF, 0xFFFFFF, true};
    // The second slot starts disabled, so --formula2 alone stores its text without enabling the
    // slot; --graph2 does that.
    in.Slots[1] = {false, "-x", 0x008000, 0xFFFFFF, true};
    in.Foreground = GraphPalette[0];
    in.Background = GraphPalette[7];
    in.IsVisOpt = true;
    in.IndexVis = 1;
    in.StandartSize = true;
    return in;
}

std::optional<Color> parseColor(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    Color c = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char ch = s[i];
        int d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else return std::nullopt;
        // Each hex digit moves the earlier ones up four bits, so red ends in the highest byte:
        // "#0080FF" gives 0x0080FF, the same layout as the starting colours.
        c = c * 16 + static_cast<Color>(d);
    }
    return c;
}

// Both bounds are allowed. Unreadable text and a number out of range give the same empty result,
// so callers need one message for both.
std::optional<int> parseInRange(const std::string& s, int lo, int hi) {
    auto v = parseDecimalInt(s);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return *v;
}

// The page's boxes, shown as every command shows them.
class PlotHost : public GraphHost {
public:
    explicit PlotHost(Context& c) : c_(c) {}
    // The box has to go through the context's host, because Context::status() looks at that host's
    // count; a message printed elsewhere would leave the exit status 0.
    void showBox(const GraphMessage& box) override {
        GraphBoxText t = graphBoxText(box, c_.app.Errors, c_.app.Lang, c_.app.DecimalSeparator);
        c_.host.messageBox(t.text, t.caption, t.information ? MsgIcon::Information : MsgIcon::Error, MsgButtons::Ok);
    }
    void showExactRefusal(int, const Recognition::IntervalRefusal& why) override {
        GraphBoxText t = exactRefusalText(why, c_.app.Errors, c_.app.Lang);
        c_.host.messageBox(t.text, t.caption, MsgIcon::Error, MsgButtons::Ok);
    }

private:
    Context& c_;
};

// Returns the status so that a caller can report and leave in one statement. No box is counted
// here.
int refuse(const std::string& why) {
    std::cerr << "quorvanta-cli: plot: " << why << "\n";
    return UsageError;
}

}  // namespace

int plot(Context& c, const std::vector<std::string>& a) {
    GraphInputs in = startingInputs(c.app.DecimalSeparator);
    std::optional<std::string> output;
    bool smooth = false;  // pixel-exact unless asked: the picture holds only the colours given
    for (size_t i = 0; i < a.size(); ++i) {
        // Bound to the option's own element, so opt still names the option after ++i has moved on
        // to its values.
        const std::string& opt = a[i];
        // Values are taken as they stand, also when they start with "-" ("--center 1,5 -2").
        auto values = [&](size_t n) { return i + n < a.size(); };
        if (opt == "--formula1" || opt == "--formula2") {
            if (!values(1)) return refuse(opt + " needs a formula");
            in.Slots[opt == "--formula1" ? 0 : 1].Formula = a[++i];
        } else if (opt == "--graph2") {
            in.Slots[1].Enabled = true;
        } else if (opt == "--step" || opt == "--stepline") {
            if (!values(1)) return refuse(opt + " needs a value");
            (opt == "--step" ? in.StepText : in.StepLineText) = a[++i];
        } else if (opt == "--center") {
            if (!values(2)) return refuse("--center needs X and Y");
            in.CenterXText = a[++i];
            in.CenterYText = a[++i];
        } else if (opt == "--no-lines") {
            in.Lines = false;
        } else if (opt == "--dots1" || opt == "--dots2") {
            in.Slots[opt == "--dots1" ? 0 : 1].IsLine = false;
        } else if (opt == "--colors1" || opt == "--colors2") {
            if (!values(2)) return refuse(opt + " needs two colours #RRGGBB");
            // Both colours are read by offset and checked before either is stored; i moves past
            // them only at the end.
            auto c1 = parseColor(a[i + 1]), c2 = parseColor(a[i + 2]);
            if (!c1 || !c2) return refuse("colours are written #RRGGBB");
            GraphSlotInputs& slot = in.Slots[opt == "--colors1" ? 0 : 1];
            slot.Color1 = *c1;
            slot.Color2 = *c2;
            i += 2;
        } else if (opt == "--fg" || opt == "--bg") {
            // With --fg as the last argument there is no value to read, and it is refused with the
            // same message as an index of 16.
            auto index = values(1) ? parseInRange(a[i + 1], 0, 15) : std::nullopt;
            if (!index) return refuse(opt + " needs a palette index from 0 to 15");
            (opt == "--fg" ? in.Foreground : in.Background) = GraphPalette[static_cast<size_t>(*index)];
            ++i;
        } else if (opt == "--numbers") {
            const std::string v = values(1) ? a[i + 1] : "";
            if (v == "axes" || v == "edges") {
                in.IsVisOpt = true;
                in.IndexVis = v == "axes" ? 1 : 0;
            } else if (v == "off") {
                in.IsVisOpt = false;
            } else {
                return refuse("--numbers is axes, edges or off");
            }
            ++i;
        } else if (opt == "--size") {
            const std::string v = values(1) ? a[i + 1] : "";
            // Splits at the first lowercase x: "800x600" gives 800 and 600, while "800X600" has no
            // split point and is refused.
            const auto x = v.find('x');
            auto w = x == std::string::npos ? std::nullopt : parseInRange(v.substr(0, x), 1, MaxSide);
            auto h = x == std::string::npos ? std::nullopt : parseInRange(v.substr(x + 1), 1, MaxSide);
            if (!w || !h) return refuse("--size is WxH, each from 1 to " + std::to_string(MaxSide));
            in.Width = *w;
            in.Height = *h;
            ++i;
        } else if (opt == "--break-jumps") {
            in.BreakJumps = true;
        } else if (opt == "--smooth") {
            smooth = true;
        } else if (opt == "--exact") {
            in.Exact = true;
        } else if (opt == "-o") {
            if (!values(1)) return refuse("-o needs a file name");
            output = a[++i];
        } else {
            return refuse("unknown option " + opt);
        }
    }
    // Tested after the loop, so -o may stand anywhere among the options; when it is repeated, the
    // last name counts.
    if (!output) return refuse("no picture file given (-o FILE)");
    auto format = pictureFormatForName(*output);
    if (!format) return refuse("the picture file ends with .png, .bmp, .jpg, .jpeg, .svg or .pdf");
    // What cannot be written is refused before the drawing.
    std::string targetReason;
    if (!systemAtomicWriter().canReplace(*output, targetReason))
        throw Failure(FailureKind::FileWrite, *output + ": " + targetReason);

    // Declared before the canvas and recorder, so it is destroyed after them.
    GuiSession gui;
    ImageCanvas canvas;
    canvas.setSmooth(smooth);
    // SVG and PDF keep the drawing calls and need no pixels.
    const bool vector = isVectorFormat(*format);
    PictureRecorder recorder;
    recorder.setTruePoints(smooth);
    PlotHost host(c);
    TMainGraph graph;
    GraphEnvironment env;
    env.DecimalSeparator = c.app.DecimalSeparator;
    env.HomeFolder = c.app.HomeFolder;
    // The cast gives both branches the common type Canvas&, so the chosen object itself is drawn
    // on, without a copy.
    const GraphResult result = BuildGraph(graph, in, vector ? static_cast<Canvas&>(recorder) : canvas, host, env);
    // The canvas was made without a size, and Width and Height reach the drawing through
    // BuildGraph, so this test has to follow it.
    if (!canvas.isValid())
        throw Failure(FailureKind::OutOfMemory, "a picture of " + std::to_string(in.Width) + "x" +
                                                    std::to_string(in.Height) + " pixels");
    // The picture is written as the page would show it, also after an error.
    std::string reason;
    const bool written = vector ? writePicture(recorder.picture(), *output, *format, systemAtomicWriter(), reason)
                                : writePicture(canvas.image(), *output, *format, systemAtomicWriter(), reason);
    // The earlier canReplace test does not replace this one: the write itself can still fail, for
    // example on a disk that fills up meanwhile.
    if (!written) throw Failure(FailureKind::FileWrite, *output + ": " + reason);
    // A drawing that ended early has shown its box.
    return result.end == GraphResult::Failed ? 1 : c.status();
}

}  // namespace qv::cli
