#include "forms/MoreGraphForm.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "base/AsciiCase.h"
#include "base/DecimalText.h"
#include "base/Failure.h"
#include "base/ProgramPaths.h"
#include "base/TextFile.h"
#include "base/UserTextFile.h"
#include "forms/MainForm.h"
#include "forms/KeyFilters.h"
#include "forms/Page.h"
#include "i18n/FailureText.h"
#include "graph/EquationSetFile.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// Has to be the folder equationSetPath builds its paths in; otherwise the list would offer names
// that cannot be loaded.
const char* const EquationsFolder = "Data\\Equations";

// One entry is one line of its file: a pasted line break would split it.
std::string oneLine(std::string text) {
    // Each character is replaced by one space, so "a\r\nb" becomes "a", two spaces and "b", and
    // the length stays the same.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool endsWithSetExtension(const std::string& file) {
    // The length is tested first: for a shorter name size() - 4 would wrap around and substr would
    // throw.
    return file.size() >= 4 && equalIgnoringCase(std::string_view(file).substr(file.size() - 4), ".qv2");
}

// The lists show their entries sorted without regard to the case of Latin letters.
void sortFolded(std::vector<std::string>& items) { std::stable_sort(items.begin(), items.end(), lessIgnoringAsciiCase); }

}  // namespace

TComboBox TMoreGraphForm::nameBox() {
    TComboBox b;
    b.Text = "New Graphic";
    b.Sorted = true;
    return b;
}

TUpDown TMoreGraphForm::countSpinner() {
    return upDown(1, RowCount, 2);
}

TMemo TMoreGraphForm::noteMemo() {
    TMemo m;
    m.Lines = {"Note"};
    m.ReadOnly = true;
    return m;
}

// Sets up every row by code, then its words, then the lists. A row's controls stand at the same
// index in each MGRow array, its number less one. The set counts as saved at first, so closing an
// untouched dialog asks nothing.
void TMoreGraphForm::FormCreate() {
    GraphsSaved = true;
    for (int n = 1; n <= RowCount; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        TPanel& panel = MGRowPanels[i];
        panel.Left = 2;
        // Row 1 starts at 2, row 2 at 39 and row 20 at 705; with a height of 35 this leaves a gap
        // of 2 between panels.
        panel.Top = 37 * (n - 1) + 2;
        panel.Width = 364;
        panel.Height = 35;
        // Rows beyond the count are laid out too, so that showing one later takes no more than
        // Visible.
        panel.Visible = n <= count();
        MGRowLabels[i].Caption = std::to_string(n) + ") Y=";
        MGRowLabels[i].Left = 2;
        MGRowLabels[i].Top = 10;
        TComboBox& formula = MGRowFormulas[i];
        formula.Text = "x";
        formula.Sorted = true;
        formula.Left = 36;
        formula.Top = 6;
        formula.Width = 127;
        for (TLabel* b : {&MGRowPlus[i], &MGRowMinus[i]}) {
            b->Top = 9;
            b->Width = b->Height = 15;
        }
        MGRowPlus[i].Caption = "+";
        MGRowPlus[i].Left = 166;
        MGRowMinus[i].Caption = "-";
        MGRowMinus[i].Left = 180;
        MGRowFromLabels[i].Left = 204;
        MGRowFromLabels[i].Top = 10;
        MGRowFromEdits[i].Text = "0";
        MGRowFromEdits[i].Left = 242;
        MGRowFromEdits[i].Top = 6;
        MGRowFromEdits[i].Width = 45;
        MGRowToLabels[i].Left = 294;
        MGRowToLabels[i].Top = 10;
        MGRowToEdits[i].Text = "0";
        MGRowToEdits[i].Left = 310;
        MGRowToEdits[i].Top = 6;
        MGRowToEdits[i].Width = 45;
    }
    MGSetCaptions();
    SetNameGraphs();
}

// Sets words only and leaves the typed formulas, limits and flags alone, so it can run again at
// any time after FormCreate.
void TMoreGraphForm::MGSetCaptions() {
    const Language& L = app_.Lang;
    Caption = L.Caption("MoreGraphForm");
    QV_CAPTION(L, MGLabel1);
    QV_CAPTION(L, MGLabel2);
    MGMemo1.Lines = {L.Text("MGNote")};
    MGStaticText1.Hint = L.Hint("AddGraphic");
    MGStaticText2.Hint = L.Hint("DelGraphic");
    // The rows follow a language change too, so that no row keeps the old words.
    for (size_t i = 0; i < RowCount; ++i) {
        MGRowPlus[i].Hint = L.Hint("AddEquation");
        MGRowMinus[i].Hint = L.Hint("DelEquation");
        MGRowFromLabels[i].Caption = L.Text("MGX_From");
        MGRowToLabels[i].Caption = L.Text("MGX_To");
    }
}

void TMoreGraphForm::SetNameGraphs() {
    const fs::path folder = resolveProgramPath(app_.HomeFolder, EquationsFolder);
    std::vector<std::string> names;
    bool any = false;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        const std::string file = it->path().filename().string();
        if (!it->is_regular_file(fileEc) || !endsWithSetExtension(file)) continue;
        any = true;
        std::string name = file.substr(0, file.find('.'));
        if (!equalIgnoringCase(name, HistoryName)) names.push_back(std::move(name));
    }
    ListProblem.clear();
    if (ec && ec != std::errc::no_such_file_or_directory)
        ListProblem = failureText(app_.Lang, Failure(FailureKind::FolderRead, folder.string() + ": " + ec.message()));
    if (any) {
        sortFolded(names);
        MGComboBox2.Text.clear();
        MGComboBox2.Items = std::move(names);
        MGComboBox2.ItemIndex = -1;
    }
    // Every row's list, also of those hidden now: a row shown later has it too.
    // The latest entries, as in the graph page's boxes, read once for both:
    // twenty rows of a long history would otherwise hold twenty copies of it.
    main_.LoadEquationHistory();
    std::vector<std::string> history = main_.latestHistory();
    sortFolded(history);
    for (TComboBox& formula : MGRowFormulas) formula.Items = history;
}

void TMoreGraphForm::MGComboBox2KeyPress(char32_t& Key) {
    if (Key == KeyEnter) {
        Key = 0;
        MGComboBox2Change();
        return;
    }
    if (Key < 0x80 && BadNameCharacters.find(static_cast<char>(Key)) != std::string_view::npos) {
        Key = 0;
        host_.beep();
        showRule(textOr(app_.Lang, "KeyRuleSetName", "A name of a set cannot hold any of \\ / : * ? \" < > | ."));
        return;
    }
    showRule({});
}

TLabel TMoreGraphForm::ruleLabel() {
    TLabel l{""};
    l.Visible = false;
    return l;
}

void TMoreGraphForm::showRule(std::string rule) {
    MGRuleLabel.Visible = !rule.empty();
    MGRuleLabel.Caption = std::move(rule);
}

// Keeps the reserved name from being used for a set, in any spelling of case, by adding an
// underscore. Handlers call it before they build a path from the box.
void TMoreGraphForm::avoidHistoryName() {
    if (equalIgnoringCase(MGComboBox2.Text, HistoryName)) MGComboBox2.Text += "_";
}

// RowsEdited stays as it is: a new name alone puts no row at risk, so a later load need not ask
// because of it.
void TMoreGraphForm::MGComboBox2Edit() {
    // The rows were not saved under the name now in the box.
    GraphsSaved = false;
}

void TMoreGraphForm::MGComboBox2Change() {
    avoidHistoryName();
    const std::string& name = MGComboBox2.Text;
    // A name that has no set (or cannot be a file name) starts a new one with
    // the rows as they are.
    const fs::path file = equationSetPath(app_.HomeFolder, name);
    std::error_code ec;
    if (hasBadNameCharacter(name) || !fs::is_regular_file(file, ec)) {
        GraphsSaved = false;
        return;
    }
    if (RowsEdited) {
        const std::string text =
            textOr(app_.Lang, "MGLoadSetMsg", "The rows hold changes that are not saved. Load the set") + " " + name + "?";
        if (host_.messageBox(text, "Quorvanta 2", MsgIcon::Question, MsgButtons::YesNoCancel) != MsgResult::Yes) {
            GraphsSaved = false;
            return;
        }
    }
    const UserTextFile read = readUserTextFile(file);
    if (read.status != ReadStatus::Ok) throw readFailure(file, read);
    const std::vector<std::string>* lines = &read.lines;
    // A damaged file is named, never quoted: what stands in it may be anything.
    const std::optional<std::int32_t> announced = lines->size() >= 2 ? parseDecimalInt((*lines)[1]) : std::nullopt;
    if (!announced) throw Failure(FailureKind::SetFileDamaged, file.string());
    // The dialog holds 20 rows: a longer set (written by hand) loads its first
    // 20; the plotter still draws all of it.
    // A set holds at least one formula, as the plotter reads it too.
    if (*announced < 1) throw Failure(FailureKind::SetFileDamaged, file.string());
    const int rows = std::clamp<std::int32_t>(*announced, 1, RowCount);
    setCount(std::max(rows, 1));
    for (int n = 1; n <= rows; ++n) {
        const size_t first = static_cast<size_t>(3 * n - 1);  // line 3n, counted from 1
        if (lines->size() < first + 3) throw Failure(FailureKind::SetFileDamaged, file.string());
        const size_t i = static_cast<size_t>(n - 1);
        MGRowFormulas[i].Text = (*lines)[first];
        MGRowFromEdits[i].Text = (*lines)[first + 1];
        MGRowToEdits[i].Text = (*lines)[first + 2];
    }
    GraphsSaved = true;
    RowsEdited = false;
}

// Changes the count without touching the flags, so that loading a set can use it; the user's
// changes come through MGUpDown1Set.
void TMoreGraphForm::setCount(int c) {
    MGUpDown1.Position = std::clamp(c, MGUpDown1.Min, MGUpDown1.Max);
    MGUpDown1ChangingEx(MGUpDown1.Position);
}

// Rows are only hidden, not emptied: lowering the count and raising it again brings their texts
// back.
void TMoreGraphForm::MGUpDown1ChangingEx(int c) {
    for (int n = 1; n <= RowCount; ++n) MGRowPanels[static_cast<size_t>(n - 1)].Visible = n <= c;
}

void TMoreGraphForm::MGUpDown1Click(bool up) { MGUpDown1Set(count() + (up ? 1 : -1)); }

// Compares the counts after clamping, so a step beyond either end changes nothing and does not
// mark the set as edited.
void TMoreGraphForm::MGUpDown1Set(int c) {
    const int before = count();
    setCount(c);
    // Another count writes another set.
    if (count() != before) {
        GraphsSaved = false;
        RowsEdited = true;
    }
}

void TMoreGraphForm::MGUpDown1KeyPress(char32_t& Key) {
    if ((Key >= '0' && Key <= '9') || Key == KeyBackspace) {
        showRule({});
        return;
    }
    if (Key != KeyEnter) {  // Enter only ends the typing, it does not close the dialog
        host_.beep();
        showRule(keyRuleText(app_.Lang, KeyFilter::Digit, app_.DecimalSeparator));
    }
    Key = 0;
}

// Applies change to the lines of the history file and then refreshes the main window. The callback
// returns false when it left the lines as they were. A file writer is required.
void TMoreGraphForm::changeHistory(const std::function<bool(std::vector<std::string>&)>& change) {
    if (!app_.Writer) throw std::logic_error("no file writer");
    const fs::path file = resolveProgramPath(app_.HomeFolder, TGraphPage::HistoryFile);
    changeUserTextFile(*app_.Writer, file, [&](std::vector<std::string>& lines, ReadStatus status) {
        // Going on with a failed read would put the new lines in place of a history nobody has
        // seen.
        if (status != ReadStatus::Ok) throw Failure(FailureKind::FileRead, file.string());
        return change(lines);
    });
    // The page's formula boxes offer what the history holds now.
    main_.LoadEquationHistory();
}

void TMoreGraphForm::writeSetFile() {
    if (!app_.Writer) throw std::logic_error("no file writer");
    const fs::path file = equationSetPath(app_.HomeFolder, MGComboBox2.Text);
    std::string text = std::string(SetFileHeader) + "\r\n" + std::to_string(count()) + "\r\n";
    for (int n = 1; n <= count(); ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        // Bytes of another encoding would make the file read as that one.
        for (const std::string* t : {&MGRowFormulas[i].Text, &MGRowFromEdits[i].Text, &MGRowToEdits[i].Text})
            if (!isValidUtf8(*t)) throw Failure(FailureKind::TextNotUtf8, file.string());
        text += oneLine(MGRowFormulas[i].Text) + "\r\n" + oneLine(MGRowFromEdits[i].Text) + "\r\n" +
                oneLine(MGRowToEdits[i].Text) + "\r\n";
    }
    // The set is written in the encoding its file has now (a set of an older
    // version in Windows-1251 stays so), under its lock.
    std::unique_ptr<HeldLock> lock = lockUserFile(*app_.Writer, file);
    const UserTextFile before = readUserTextFile(file);
    const bool kept = before.status == ReadStatus::Ok;
    writeUserTextFile(*app_.Writer, file, splitLines(text), kept ? before.encoding : TextEncoding::Utf8,
                      kept && before.byteOrderMark);
}

void TMoreGraphForm::MGStaticText1Click() {
    avoidHistoryName();
    // The name goes into the history as well: the file and the reason.
    if (!isValidUtf8(MGComboBox2.Text))
        throw Failure(FailureKind::TextNotUtf8, resolveProgramPath(app_.HomeFolder, TGraphPage::HistoryFile).string());
    if (hasBadNameCharacter(MGComboBox2.Text)) {
        main_.ShowErrorBox(ErrorKey::ErrorFileName);
    } else {
        writeSetFile();
        const std::string entry = "<" + oneLine(MGComboBox2.Text) + ">";
        changeHistory([&](std::vector<std::string>& history) {
            if (std::any_of(history.begin(), history.end(),
                            [&](const std::string& s) { return equalIgnoringCase(s, entry); }))
                return false;
            history.push_back(entry);
            return true;
        });
        GraphsSaved = true;
        RowsEdited = false;
    }
    reloadListsKeepingName();
}

void TMoreGraphForm::onShow() {
    showRule({});
    if (!ListProblem.empty())
        host_.messageBox(ListProblem, app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
}

void TMoreGraphForm::reloadListsKeepingName() {
    // Has to be a copy, as SetNameGraphs may clear the box's text.
    const std::string name = MGComboBox2.Text;
    SetNameGraphs();
    MGComboBox2.Text = name;
}

// Asks only if the set has a file. Without one it goes straight on, since DeleteSet can still take
// a leftover entry out of the history.
void TMoreGraphForm::MGStaticText2Click() {
    avoidHistoryName();
    if (hasBadNameCharacter(MGComboBox2.Text)) {
        main_.ShowErrorBox(ErrorKey::ErrorFileName);
        return;
    }
    // A saved set is gone for good once deleted: the user says so first.
    std::error_code ec;
    if (fs::is_regular_file(equationSetPath(app_.HomeFolder, MGComboBox2.Text), ec)) {
        const std::string text =
            textOr(app_.Lang, "MGDeleteSetMsg", "Delete the set of graphs") + " " + MGComboBox2.Text + "?";
        if (host_.messageBox(text, "Quorvanta 2", MsgIcon::Question, MsgButtons::YesNoCancel) != MsgResult::Yes) return;
    }
    DeleteSet();
}

// Deletes without asking, and checks the name itself because it can be called without
// MGStaticText2Click. The file goes first, then the history entry, then the lists.
void TMoreGraphForm::DeleteSet() {
    avoidHistoryName();
    if (hasBadNameCharacter(MGComboBox2.Text)) {
        main_.ShowErrorBox(ErrorKey::ErrorFileName);
        return;
    }
    const fs::path file = equationSetPath(app_.HomeFolder, MGComboBox2.Text);
    if (!app_.Writer) throw std::logic_error("no file writer");
    {
        // Held for this block only, so it is released before changeHistory works on the history
        // file.
        std::unique_ptr<HeldLock> lock = lockUserFile(*app_.Writer, file);
        std::error_code ec;
        // A set that another process deleted meanwhile is gone as asked.
        if (fs::is_regular_file(file, ec) && !fs::remove(file, ec) && ec)
            throw Failure(FailureKind::FileWrite, file.string() + ": " + ec.message());
    }
    const std::string entry = "<" + oneLine(MGComboBox2.Text) + ">";
    changeHistory([&](std::vector<std::string>& history) {
        auto it = std::find_if(history.begin(), history.end(),
                               [&](const std::string& s) { return equalIgnoringCase(s, entry); });
        // Nothing to remove, so the history is reported as unchanged.
        if (it == history.end()) return false;
        history.erase(it);
        return true;
    });
    // Unlike after saving, the name is not put back into the box, because its set is gone.
    SetNameGraphs();
}

// Rows are counted from 1, and a number outside the range is ignored. The window does the work on
// the row's formula box; the set's file and the flags are not touched.
void TMoreGraphForm::MGSTClickPlus(int row) {
    if (row < 1 || row > RowCount) return;
    main_.AddDelEquation(HistoryEdit::Add, MGRowFormulas[static_cast<size_t>(row - 1)]);
    // A row's "+" or "-" changes the history only: the name being typed stays.
    reloadListsKeepingName();
}

void TMoreGraphForm::MGSTClickMinus(int row) {
    if (row < 1 || row > RowCount) return;
    main_.AddDelEquation(HistoryEdit::Remove, MGRowFormulas[static_cast<size_t>(row - 1)]);
    // A row's "+" or "-" changes the history only: the name being typed stays.
    reloadListsKeepingName();
}

// For any change to a row's fields: one flag makes closing ask, the other makes loading ask.
void TMoreGraphForm::ChangeEdit() {
    GraphsSaved = false;
    RowsEdited = true;
}

// Closes the dialog, after a question if something is unsaved. No closes without saving, while
// Cancel leaves the dialog open with its rows.
void TMoreGraphForm::BitBtn1Click() {
    if (!GraphsSaved) {
        const std::string text = app_.Lang.Text("SaveGraphMsg") + " " + MGComboBox2.Text + "?";
        switch (host_.messageBox(text, "Quorvanta 2", MsgIcon::Question, MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            // If the save throws, the line that hides the dialog is not reached, and the rows stay
            // on screen.
            MGStaticText1Click();
            break;
        case MsgResult::Cancel:
            return;
        default:
            break;
        }
    }
    Visible = false;
}

}  // namespace qv
