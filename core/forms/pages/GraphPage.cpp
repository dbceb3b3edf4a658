// The graph page's handlers.

#include "forms/pages/GraphPage.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "base/AsciiCase.h"
#include "base/DecimalText.h"
#include "base/Failure.h"
#include "base/NumberFormat.h"
#include "base/ProgramPaths.h"
#include "base/TextFile.h"
#include "base/UserTextFile.h"
#include "expr/Recognition.h"
#include "forms/WaitForm.h"
#include "graph/GraphPalette.h"
#include "graph/GraphView.h"
#include "graph/ViewSteps.h"
#include "i18n/FailureText.h"
#include "settings/SettingsTable.h"

namespace qv {

namespace {

void setEnabled(std::initializer_list<TControl*> controls, bool on) {
    for (TControl* c : controls) c->Enabled = on;
}

// The save dialog's file types in their order (FilterIndex counts from 1): the
// name, its patterns, and the endings one of which a name must hold, letter
// case counting, or the first is appended.
struct SaveGraphType {
    const char* name;
    std::vector<const char*> endings;
    GraphPicture::Format format;
};
const SaveGraphType SaveGraphTypes[] = {
    {"Bitmaps", {".bmp"}, GraphPicture::Format::Bmp},
    {"Jpeg", {".jpg", ".jpeg"}, GraphPicture::Format::Jpeg},
    {"PNG", {".png"}, GraphPicture::Format::Png},
    {"SVG", {".svg"}, GraphPicture::Format::Svg},
    {"PDF", {".pdf"}, GraphPicture::Format::Pdf},
};

// The type whose ending name has, letter case aside; none for another name.
const SaveGraphType* typeOfName(const std::string& name) {
    for (const SaveGraphType& t : SaveGraphTypes)
        for (const char* e : t.endings) {
            const std::string ending(e);
            if (name.size() > ending.size() &&
                equalIgnoringAsciiCase(std::string_view(name).substr(name.size() - ending.size()), ending))
                return &t;
        }
    return nullptr;
}

// "Bitmaps (*.bmp)|*.bmp|Jpeg (*.jpg *.jpeg)|*.jpg *.jpeg|..."
std::string saveGraphFilter() {
    std::string filter;
    for (const SaveGraphType& t : SaveGraphTypes) {
        std::string patterns;
        for (const char* e : t.endings) patterns += (patterns.empty() ? "*" : " *") + std::string(e);
        filter += (filter.empty() ? "" : "|") + std::string(t.name) + " (" + patterns + ")|" + patterns;
    }
    return filter;
}

// The drop-down lists show the history sorted without regard to the case of
// Latin letters; equal texts keep the file's order.
void sortForList(std::vector<std::string>& items) { std::stable_sort(items.begin(), items.end(), lessIgnoringAsciiCase); }

int pictureSide(int screenPixels, double ratio) {
    const long double px = std::round(static_cast<long double>(screenPixels) * ratio);
    return static_cast<int>(std::clamp<long double>(px, 0, TGraphPage::MaxPictureSide));
}

// A coordinate of the read-out: 15 significant digits where they tell
// neighbouring pixels apart, else as many more as a quarter of a pixel needs.
std::string coordinateText(long double v, long double step, char sep) {
    const long double a = std::fabs(v);
    const long double roundedBy = a > 0 ? 0.5L * std::pow(10.0L, std::floor(std::log10(a)) - 14) : 0;
    if (!(roundedBy > std::fabs(step) / 4)) return Recognition::ValueText(v, sep);
    return shortestTextWithin(v, step / 4, sep);
}

int scaled(int v, long double factor) { return static_cast<int>(roundHalfEven(static_cast<long double>(v) * factor)); }

}  // namespace

// What BuildGraph needs of the page while it draws: the boxes, the wait
// window, the progress line in status panel 1 and the Stop button.
class TGraphPage::Drawer : public GraphHost {
public:
    Drawer(TGraphPage& page, std::string remembered) : p_(page), remembered_(std::move(remembered)) {}

    void showBox(const GraphMessage& box) override {
        // Why the drawing ended is said once the page is itself again.
        if (box.box == GraphBox::DrawingEnded) {
            ended_ = box;
            return;
        }
        show(box);
    }
    void showExactRefusal(int, const Recognition::IntervalRefusal& why) override {
        const GraphBoxText t = exactRefusalText(why, p_.app_.Errors, p_.app_.Lang);
        p_.host_.messageBox(t.text, t.caption, MsgIcon::Error, MsgButtons::Ok);
    }
    void beforeColumns() override {
        if (p_.WaitForm) p_.WaitForm->Show();
        p_.app_.StopFlag = false;
        p_.SmoothOfGraph = 1;
        p_.app_.Settings.setInteger(Setting::SmoothOfGraph, 1);
        // The picture was cleared to its new size: the whole view shows it.
        if (p_.Picture) p_.Picture->redraw();
    }
    void columnDone(int column, int percent) override {
        if (p_.Picture) p_.Picture->columnDrawn(column);
        p_.host_.processEvents();
        p_.StatusBar1.Panels[1] = remembered_ + " (" + std::to_string(percent) + "%)";
    }
    bool stopRequested() override { return p_.app_.StopFlag; }

    // The page as it was before the drawing, however the drawing ended.
    void finish() {
        p_.StatusBar1.Panels[1] = remembered_;
        if (p_.WaitForm) p_.WaitForm->Hide();
        p_.app_.StopFlag = false;
        p_.GraphImage1.Visible = true;
        p_.Drawing = false;
        if (p_.Picture) p_.Picture->redraw();
        if (p_.pendingResize_) p_.GraphPanelResize();
        if (ended_) {
            const GraphMessage m = *ended_;
            ended_.reset();
            // The screen shows the page put back (no wait window, no percentage) under the box.
            p_.host_.processEvents();
            show(m);
        }
    }

private:
    TGraphPage& p_;
    std::string remembered_;
    std::optional<GraphMessage> ended_;

    void show(const GraphMessage& box) {
        const GraphBoxText t = graphBoxText(box, p_.app_.Errors, p_.app_.Lang, p_.app_.DecimalSeparator);
        p_.host_.messageBox(t.text, t.caption, t.information ? MsgIcon::Information : MsgIcon::Error, MsgButtons::Ok);
    }
};

TGraphPage::TGraphPage(const PageContext& c) : TPage(c) {
    SaveGraphDialog.Filter = saveGraphFilter();
    SaveGraphDialog.FilterIndex = 1;
}

void TGraphPage::applyGraphOptions(const SettingsValues& S) {
    GraphPageFirstVisible = S.boolean(Setting::GraphPageFirstVisible);
    GraphShowOnBuild = S.boolean(Setting::GraphShowOnBuild);
    SmoothOfGraph = S.integer(Setting::SmoothOfGraph);
    GraphOptions.read(S);
    ApplyPictureSize();
}

std::vector<ControlSetting> TGraphPage::graphInputSettings() {
    return {
        {Setting::Graph1Color1, GraphColorBox1},
        {Setting::Graph1Color2, GraphColorBox2},
        {Setting::Graph2Color1, GraphColorBox3},
        {Setting::Graph2Color2, GraphColorBox4},
        {Setting::Graph1, GraphCheckBox1},
        {Setting::Graph2, GraphCheckBox2},
        {Setting::Line, GraphCheckBox3},
        {Setting::X1String, GraphEdit1},
        {Setting::X2String, GraphEdit2},
        {Setting::Step, GraphEdit3},
        {Setting::StepLine, GraphEdit4},
        {Setting::FromX, GraphEdit5},
        {Setting::FromY, GraphEdit6},
        // Pressed, not copied: at the standard size the hand tool is refused.
        {Setting::IsHand, GraphSpeedButton2, [this] { GraphSpeedButton2Click(); }},
    };
}

void TGraphPage::applyGraphInputs(const SettingsValues& S) {
    const std::vector<ControlSetting> inputs = graphInputSettings();
    readControls(inputs, S);
    // Each slot's controls, and the line step, follow their boxes.
    GraphCheckBox1Click();
    GraphCheckBox2Click();
    GraphCheckBox3Click();
}

void TGraphPage::storeGraphSettings(SettingsValues& S) {
    writeControls(graphInputSettings(), S);
    S.setBoolean(Setting::GraphPageFirstVisible, GraphPageFirstVisible);
    GraphOptions.store(S);
}

void TGraphPage::GraphCheckBox1Click() {
    setEnabled({&GraphLabel1, &GraphEdit1, &GraphColorBox1, &GraphColorBox2, &GraphLabel1_1, &GraphLabel1_2,
                &GraphButton1_1, &GraphButton1_2},
               GraphCheckBox1.Checked);
}

// Slot 2's controls follow its box as slot 1's follow theirs.
void TGraphPage::GraphCheckBox2Click() {
    setEnabled({&GraphLabel2, &GraphEdit2, &GraphColorBox3, &GraphColorBox4, &GraphLabel2_1, &GraphLabel2_2,
                &GraphButton2_1, &GraphButton2_2},
               GraphCheckBox2.Checked);
}

void TGraphPage::GraphCheckBox3Click() {
    GraphLabel4.Enabled = GraphCheckBox3.Checked;
    GraphEdit4.Enabled = GraphCheckBox3.Checked;
}

void TGraphPage::GraphEdit1KeyPress(char32_t& Key) {
    filterKey(nullptr, KeyFilter::Formula, false, Key, [this] { GraphBitBtn1Click(); });
}

void TGraphPage::GraphEdit3KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::None, false, Key, [this] { GraphBitBtn1Click(); });
}

GraphInputs TGraphPage::graphInputs() const {
    GraphInputs in;
    in.Width = pictureSide(GraphImage1.Width, 1);
    in.Height = pictureSide(GraphImage1.Height, 1);
    in.StepText = GraphEdit3.Text;
    in.StepLineText = GraphEdit4.Text;
    in.CenterXText = GraphEdit5.Text;
    in.CenterYText = GraphEdit6.Text;
    in.Lines = GraphCheckBox3.Checked;
    in.Slots[0] = {GraphCheckBox1.Checked, GraphEdit1.Text, GraphColorBox1.Selected, GraphColorBox2.Selected,
                   GraphButton1_2.Checked};
    in.Slots[1] = {GraphCheckBox2.Checked, GraphEdit2.Text, GraphColorBox3.Selected, GraphColorBox4.Selected,
                   GraphButton2_2.Checked};
    auto palette = [](int index) { return GraphPalette[static_cast<size_t>(std::clamp(index, 0, 15))]; };
    in.Foreground = palette(GraphOptions.FGIndex);
    in.Background = palette(GraphOptions.BGIndex);
    in.IsVisOpt = GraphOptions.IsVisOpt;
    in.IndexVis = GraphOptions.IndexVis;
    in.StandartSize = GraphOptions.StandartSize;
    in.BreakJumps = GraphOptions.BreakAtJumps;
    in.Exact = GraphOptions.ExactGraph;
    // A grid step that cannot be used gives the grid that the moves keep.
    in.GridReference = gridReference_ > 0 ? gridReference_ : FirstStartGridPixels;
    return in;
}

GraphResult TGraphPage::drawPicture(GraphInputs& in, GraphHost& host) {
    GraphEnvironment env;
    env.DecimalSeparator = app_.DecimalSeparator;
    env.HomeFolder = app_.HomeFolder;
    Picture->setSmooth(app_.Settings.boolean(Setting::GraphIsSmooth));
    Picture->setPixelRatio(PixelRatio);
    return BuildGraph(MainGraph, in, Picture->canvas(), host, env);
}

void TGraphPage::GraphBitBtn1Click() {
    if (!Picture) throw std::logic_error("the graph page has no picture to draw on");
    if (!GraphShowOnBuild) GraphImage1.Visible = false;
    if (ApplyGraphOptions)
        ApplyGraphOptions();
    else
        ApplyPictureSize();
    GraphInputs in = graphInputs();
    const GraphInputs typed = in;

    Drawer drawer(*this, StatusBar1.Panels[1]);
    Drawing = true;
    GraphResult result;
    try {
        result = drawPicture(in, drawer);
    } catch (...) {
        // Not an arithmetic end (those come back as Failed): the page is put
        // back, then the failure is reported.
        drawer.finish();
        throw;
    }
    drawer.finish();

    // Fields that did not evaluate were reset, and a slot without a formula
    // was switched off, with its controls.
    // Only those the drawing changed: the wheel may have moved the others meanwhile.
    if (in.StepText != typed.StepText) GraphEdit3.Text = in.StepText;
    if (in.StepLineText != typed.StepLineText) GraphEdit4.Text = in.StepLineText;
    if (in.CenterXText != typed.CenterXText) GraphEdit5.Text = in.CenterXText;
    if (in.CenterYText != typed.CenterYText) GraphEdit6.Text = in.CenterYText;
    if (GraphCheckBox1.Checked && !in.Slots[0].Enabled) {
        GraphCheckBox1.Checked = false;
        GraphCheckBox1Click();
    }
    if (GraphCheckBox2.Checked && !in.Slots[1].Enabled) {
        GraphCheckBox2.Checked = false;
        GraphCheckBox2Click();
    }
    // The next move zooms and keeps the grid from this drawing.
    keepMoveReferences();
    // The wheel or a drag moved the view while this drawing ran.
    if (redrawPending_)
        redrawQuietly();
    else
        clearMoveNote();
}

bool TGraphPage::LoadEquationHistory() {
    FileRead read = readFileBounded(resolveProgramPath(app_.HomeFolder, HistoryFile), UserFileLimit);
    const bool readable = read.status == ReadStatus::Ok;
    if (readable) decodeTextInPlace(read.data);
    History = TextLines(readable ? std::move(read.data) : std::string());
    std::vector<std::string> items = latestHistory();
    sortForList(items);
    GraphEdit1.Items = items;
    GraphEdit2.Items = std::move(items);
    return readable;
}

std::vector<std::string> TGraphPage::latestHistory() const {
    // The latest entries are the last lines: those were added last.
    const std::size_t first = History.size() > HistoryShown ? History.size() - HistoryShown : 0;
    std::vector<std::string> items;
    items.reserve(History.size() - first);
    for (std::size_t i = first; i < History.size(); ++i) items.emplace_back(History[i]);
    return items;
}

// What the history takes: UTF-8 text of visible characters, so that one entry
// can neither turn the file into another encoding nor put escape sequences
// into every list that prints it.
void TGraphPage::checkHistoryEntry(const std::string& entry, const std::filesystem::path& file) {
    if (!isValidUtf8(entry)) throw Failure(FailureKind::TextNotUtf8, file.string());
    if (std::any_of(entry.begin(), entry.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        throw Failure(FailureKind::TextControl, file.string());
    if (entry.find_first_not_of(' ') == std::string::npos) throw Failure(FailureKind::TextEmpty, file.string());
}

std::vector<std::string> TGraphPage::historyMatches(const std::string& typed, std::size_t limit) const {
    std::vector<std::string> found;
    if (typed.empty()) return found;
    auto fold = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    const std::string wanted = fold(typed);
    // The latest first, as the list holds them.
    for (std::size_t i = History.size(); i-- > 0 && found.size() < limit;)
        if (fold(std::string(History[i])).find(wanted) != std::string::npos) found.emplace_back(History[i]);
    sortForList(found);
    return found;
}

void TGraphPage::AddDelEquation(HistoryEdit edit, TComboBox& control) {
    const std::filesystem::path file = resolveProgramPath(app_.HomeFolder, HistoryFile);
    try {
        if (!app_.Writer) throw std::runtime_error("no file writer");
        // Read, changed and written under the history's lock: another window
        // or command that changes it meanwhile waits, and no entry is lost.
        bool missing = false, absent = false;
        // One entry is one line: a pasted line break would split it in two.
        std::string entry = control.Text;
        std::replace(entry.begin(), entry.end(), '\r', ' ');
        std::replace(entry.begin(), entry.end(), '\n', ' ');
        if (edit == HistoryEdit::Add) checkHistoryEntry(entry, file);
        changeUserTextFile(*app_.Writer, file, [&](std::vector<std::string>& list, ReadStatus status) {
            missing = status == ReadStatus::Missing;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const std::string& s) { return equalIgnoringCase(s, entry); });
            if (edit == HistoryEdit::Add) {
                if (it != list.end()) return false;
                list.push_back(entry);
            } else if (it != list.end()) {
                list.erase(it);
            } else {
                absent = true;
                return false;
            }
            return true;
        });
        if (absent && !missing) throw Failure(FailureKind::EntryMissing, file.string());
        // Told once the lock is given back: a box waits for the user.
        if (missing) ShowErrorBox(ErrorKey::NotFileEqaution);
        if (!LoadEquationHistory()) throw std::runtime_error("the history does not read back");
    } catch (const Failure& failure) {
        // The file and the reason: a history that does not read is the user's
        // and is never replaced by a list that lacks its entries.
        host_.messageBox(failureText(app_.Lang, failure), app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error,
                         MsgButtons::Ok);
    } catch (const std::exception&) {
        ShowErrorBox(ErrorKey::SaveFileEqaution);
    }
}

void TGraphPage::scaleZoom(int num, int den) {
    const long double f = static_cast<long double>(num) / den;
    GraphImage1.Width = std::max(1, scaled(GraphImage1.Width, f));
    GraphImage1.Height = std::max(1, scaled(GraphImage1.Height, f));
    GraphScrollX = scaled(GraphScrollX, f);
    GraphScrollY = scaled(GraphScrollY, f);
    scrollBy(0, 0);
}

void TGraphPage::GraphComboBox1Change() {
    GraphImageStretch = true;
    scaleZoom(100, GraphZoom);
    GraphZoom = 100;
    std::string t;
    for (char c : GraphComboBox1.Text)
        if (c != ' ' && c != '%') t.push_back(c);
    const std::optional<std::int32_t> n = parseDecimalInt(t);
    // A zoom that would leave no pixel, or a picture larger than any the
    // program draws, is refused like a text that does not read.
    auto fits = [&](int side) {
        const long double s = std::round(static_cast<long double>(side) * *n / 100);
        return s >= 1 && s <= MaxPictureSide;
    };
    if (!n || *n <= 0 || !fits(GraphImage1.Width) || !fits(GraphImage1.Height)) {
        ShowErrorBox(ErrorKey::ErrorUser);
        return;
    }
    GraphZoom = *n;
    scaleZoom(*n, 100);
}

void TGraphPage::scrollBy(int dx, int dy) {
    const int maxX = std::max(0, GraphImage1.Width - GraphScrollBox2.Width);
    const int maxY = std::max(0, GraphImage1.Height - GraphScrollBox2.Height);
    GraphScrollX = std::clamp(GraphScrollX + dx, 0, maxX);
    GraphScrollY = std::clamp(GraphScrollY + dy, 0, maxY);
}

void TGraphPage::GraphImage1MouseMove(int X, int Y) {
    // Dragging with the hand keeps the pressed point of the picture under the pointer.
    if (HandPressed) scrollBy(HandX - X, HandY - Y);
    pointerKnown_ = true;
    pointerX_ = X;
    pointerY_ = Y;
    showReadOut(X, Y);
}

void TGraphPage::GraphImage1MouseLeave() { pointerKnown_ = false; }

void TGraphPage::refreshReadOut() {
    if (pointerKnown_) showReadOut(pointerX_, pointerY_);
}

void TGraphPage::showReadOut(int X, int Y) {
    // The picture's pixel under the pointer, whatever the zoom and the
    // device pixels: the picture as drawn spread over the control as shown.
    const Canvas* drawn = Picture ? &Picture->canvas() : nullptr;
    const bool known = drawn && drawn->width() > 0 && drawn->height() > 0 && GraphImage1.Width > 0 &&
                       GraphImage1.Height > 0;
    const long double z = GraphZoom / 100.0L;
    const long double sx = known ? static_cast<long double>(drawn->width()) / GraphImage1.Width : 1 / z;
    const long double sy = known ? static_cast<long double>(drawn->height()) / GraphImage1.Height : 1 / z;
    const int wc = known ? drawn->width() : GraphImage1.Width;
    const int hc = known ? drawn->height() : GraphImage1.Height;
    const long double c = std::floor(X * sx), row = std::floor(Y * sy);
    // The column's x and the row's y as the last drawing placed them.
    const GraphView view = GraphView::of(MainGraph, wc, hc);
    // The drawn axes read 0, also where the centre puts 0 a fraction of a
    // pixel beside them, and where a rounded position may lie on them.
    const bool halfBefore = PointerRounded && PixelRatio > 1;
    auto onAxis = [&](long double at, long double scale, long double pixel, std::int64_t axis) {
        return pixel == axis || (halfBefore && std::floor((at - 0.5L) * scale) == axis);
    };
    const long double x = onAxis(X, sx, c, view.axisColumn()) ? 0.0L : view.pointerX(c) + 0.0L;
    const long double y = onAxis(Y, sy, row, view.axisRow()) ? 0.0L : view.rowY(row) + 0.0L;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const char sep = app_.DecimalSeparator;
    const std::string xText = coordinateText(x, view.Step, sep), yText = coordinateText(y, view.Step, sep);
    StatusBar1.Panels[0] = "x = " + xText + "   y = " + yText;
    // A tab between the two: pasted into a table they fill two cells.
    pointerText_ = xText + "\t" + yText;
}

void TGraphPage::GraphImage1MouseDown(int X, int Y) {
    if (!GraphSpeedButton2.Down) return;
    HandPressed = true;
    HandX = X;
    HandY = Y;
}

void TGraphPage::GraphImage1MouseUp() { HandPressed = false; }

void TGraphPage::GraphSpeedButton1Click() {
    GraphSpeedButton1.Down = true;
    GraphSpeedButton2.Down = false;
    GraphImageCursor = PictureCursor::Arrow;
}

void TGraphPage::GraphSpeedButton2Click() {
    if (GraphOptions.StandartSize) {
        GraphSpeedButton1Click();
        return;
    }
    GraphSpeedButton2.Down = true;
    GraphSpeedButton1.Down = false;
    GraphImageCursor = PictureCursor::PointingHand;
}

void TGraphPage::GraphPageShow() {
    if (GraphPageFirstVisible && ShowGraphHelp) ShowGraphHelp(false);
    GraphPageFirstVisible = false;
    host_.processEvents();
}

// The help comes to the front; when hidden it is shown modally.
void TGraphPage::GraphBitBtn2Click() {
    if (ShowGraphHelp) ShowGraphHelp(true);
}
void TGraphPage::GraphBitBtn3Click() {
    if (ShowGraphOptions) ShowGraphOptions();
}
void TGraphPage::GraphBitBtn4Click() {
    if (ShowMoreGraphs) ShowMoreGraphs();
}

void TGraphPage::MFile6Click() {
    if (!host_.saveFileName(SaveGraphDialog)) return;
    std::string& name = SaveGraphDialog.FileName;
    // A name that ends in a type's ending is saved in that type, whatever the
    // filter; any other name gets the chosen type's first ending. A type the
    // dialog does not list is taken as the first.
    const SaveGraphType* type = typeOfName(name);
    if (!type) {
        const int index = SaveGraphDialog.FilterIndex;
        const int count = static_cast<int>(std::size(SaveGraphTypes));
        type = &SaveGraphTypes[index >= 1 && index <= count ? index - 1 : 0];
        name += type->endings.front();
    }
    const GraphPicture::Format format = type->format;
    if (!Picture) throw std::logic_error("the graph page has no picture to save");
    // A folder, a device or a pipe under that name is never replaced, and a
    // folder that takes no files is said before anything is asked.
    if (app_.Writer) {
        std::string refused;
        if (!app_.Writer->canReplace(name, refused)) throw Failure(FailureKind::FileWrite, name + ": " + refused);
    }
    // The dialog saw the name before its ending was added: a picture that is
    // already there is replaced only when the user says so.
    std::error_code ec;
    if (std::filesystem::exists(name, ec) &&
        host_.messageBox(textOr(app_.Lang, "ReplaceFile", "The file already exists. Replace it?") + "\n" + name,
                         menuText(app_.Lang.Caption("MFile6")), MsgIcon::Question, MsgButtons::YesNoCancel) != MsgResult::Yes)
        return;
    std::string reason;
    if (!shownPicture().save(name, format, reason)) throw Failure(FailureKind::FileWrite, name + ": " + reason);
}

GraphPicture& TGraphPage::shownPicture() {
    if (!Picture) throw std::logic_error("the graph page has no picture");
    // Before the first drawing the picture is the empty view.
    Canvas& canvas = Picture->canvas();
    if (canvas.width() <= 0 || canvas.height() <= 0) {
        canvas.resize(std::max(1, GraphImage1.Width), std::max(1, GraphImage1.Height));
        canvas.fill(0xFFFFFF);
    }
    return *Picture;
}

void TGraphPage::MFile7Click() {
    if (Drawing) return;  // the picture is printed once it is finished
    shownPicture().print();
}

void TGraphPage::MTools2Click() {
    if (Drawing) return;
    shownPicture().copy();
}

void TGraphPage::GraphPopup2Click() {
    if (!Picture || pointerText_.empty()) return;
    Picture->copyText(pointerText_);
}

void TGraphPage::GraphPanelResize() {
    // The picture keeps its size while it is drawn; the last size asked for
    // applies when the drawing ends.
    if (Drawing) {
        pendingResize_ = true;
        return;
    }
    pendingResize_ = false;
    if (!GraphImageAligned) return;
    GraphImage1.Width = filledWidth();
    GraphImage1.Height = filledHeight();
    scrollBy(0, 0);
}

void TGraphPage::ApplyPictureSize() {
    const TGraphOptionValues& o = GraphOptions;
    if (o.StandartSize || o.stretch) {
        GraphImageAligned = true;
        if (!o.StandartSize) GraphImageStretch = true;
        GraphPanelResize();
    } else {
        GraphImageAligned = false;
        GraphImage1.Width = std::clamp(o.GraphW, 1, MaxPictureSide);
        GraphImage1.Height = std::clamp(o.GraphH, 1, MaxPictureSide);
    }
    // A picture that fills the view is never shown zoomed.
    GraphZoom = 100;
    GraphComboBox1.Enabled = !o.StandartSize;
    GraphSpeedButton2.Enabled = !o.StandartSize;
    if (o.StandartSize && GraphSpeedButton2.Down) GraphSpeedButton1Click();
    scrollBy(0, 0);
}

void TGraphPage::applyCaptions(const Language& L) {
    QV_CAPTION(L, GraphPage);
    QV_CAPTION(L, GraphPopup1);
    QV_CAPTION(L, GraphPopup2);
    QV_CAPTION(L, GraphLabel0);
    QV_CAPTION(L, GraphImageHomeItem);
    QV_CAPTION(L, GraphLabel1_1);
    QV_CAPTION(L, GraphLabel1_2);
    QV_CAPTION(L, GraphLabel2_1);
    QV_CAPTION(L, GraphLabel2_2);
    QV_CAPTION(L, GraphLabel3);
    QV_CAPTION(L, GraphLabel4);
    QV_CAPTION(L, GraphLabel5);
    GraphButton1_1.Caption = GraphButton2_1.Caption = L.Text("Dots");
    GraphButton1_2.Caption = GraphButton2_2.Caption = L.Text("Line");
    QV_CAPTION(L, GraphGroupBox1);
    QV_CAPTION(L, GraphGroupBox2);
    QV_CAPTION(L, GraphGroupBox3);
    QV_CAPTION(L, GraphCheckBox1);
    QV_CAPTION(L, GraphCheckBox2);
    QV_CAPTION(L, GraphCheckBox3);
    QV_CAPTION(L, GraphBitBtn1);
    QV_CAPTION(L, GraphBitBtn2);
    QV_CAPTION(L, GraphBitBtn3);
    QV_CAPTION(L, GraphBitBtn4);
    // The history buttons say what they do, as the more-graphs dialog's rows do.
    StaticText1.Hint = StaticText4.Hint = L.Hint("AddEquation");
    StaticText2.Hint = StaticText3.Hint = L.Hint("DelEquation");
    // The save dialog speaks the language too: its title is the menu item's.
    SaveGraphDialog.Title = menuText(L.Caption("MFile6"));
    SaveGraphDialog.Texts = fileDialogTexts(L);
    SaveGraphDialog.Filter = filterInLanguage(L, saveGraphFilter());
}

}  // namespace qv
