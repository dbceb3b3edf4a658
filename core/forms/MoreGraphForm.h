#pragma once
// The more-graphs dialog ("MoreGraphs..." on the graph page): named sets of up
// to 20 formulas, each with its own x range, written to and read from the
// equation-set files; saving a set puts "<name>" into the formula history, so
// that both formula boxes of the graph page offer it. The rows' "+" and "-"
// add formulas to the history or remove them, as the page's own buttons do.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/ModalForm.h"

namespace qv {

class TMainForm;

class TMoreGraphForm : public TModalForm {
public:
    static constexpr int ClientWidth = 393, ClientHeight = 239;
    static constexpr int RowCount = 20;
    // What a set file's first line says.
    static constexpr const char* SetFileHeader = "Quorvanta version 2.05";
    // The name of the history file among the set files: never offered as a set.
    static constexpr const char* HistoryName = "eqstrs";

    TMoreGraphForm(TMainForm& main, Host& host, AppState& app)
        : TModalForm("MoreGraphForm"), main_(main), host_(host), app_(app) {}

    TLabel MGLabel1{"NameGraphs:"};
    TComboBox MGComboBox2 = nameBox();
    TLabel MGStaticText1{"+"};
    TLabel MGStaticText2{"-"};
    TPanel Panel3;
    TLabel MGLabel2{"CountGraphs:"};
    TUpDown MGUpDown1 = countSpinner();
    // The rule of the last key refused in the name or the count, shown while
    // it is news: the next key taken, or the next showing, clears it.
    TLabel MGRuleLabel = ruleLabel();
    TScrollBox MGScrollBox1;
    TMemo MGMemo1 = noteMemo();
    TButton BitBtn1{"OK"};

    // Row n (1..20) is element n - 1 of each array.
    std::array<TPanel, RowCount> MGRowPanels;
    std::array<TLabel, RowCount> MGRowLabels;
    std::array<TComboBox, RowCount> MGRowFormulas;
    std::array<TLabel, RowCount> MGRowPlus;
    std::array<TLabel, RowCount> MGRowMinus;
    std::array<TLabel, RowCount> MGRowFromLabels;
    std::array<TEdit, RowCount> MGRowFromEdits;
    std::array<TLabel, RowCount> MGRowToLabels;
    std::array<TEdit, RowCount> MGRowToEdits;

    // True while the rows shown match the set file of the name in the name box.
    bool GraphsSaved = true;
    // True while the rows hold edits made since they were last loaded or saved:
    // loading a set over them asks first.
    bool RowsEdited = false;

    void FormCreate();
    void MGSetCaptions();
    void ApplyLanguage() override { MGSetCaptions(); }
    // Fills the name box's list with the sets there are (emptying the box when
    // there is one) and reloads the rows' lists from the history.
    void SetNameGraphs();
    // Why the equations folder could not be listed by the last SetNameGraphs
    // (the words of the box), empty when it could or is not there.
    std::string ListProblem;
    // The lists again after the history changed, the name box's text kept.
    void reloadListsKeepingName();
    // Enter confirms the name: its set is loaded as if chosen from the list.
    void MGComboBox2KeyPress(char32_t& Key);
    // A name chosen from the list or confirmed with Enter: its set, if there is
    // one, is loaded (after asking when the rows hold edits).
    void MGComboBox2Change();
    // The name being typed: the rows stay as they are.
    void MGComboBox2Edit();
    // The count c is shown: rows 1..c, the others hidden.
    void MGUpDown1ChangingEx(int c);
    // The user's click on the count's arrows.
    void MGUpDown1Click(bool up);
    // A count the user typed or stepped to; digits only are typed.
    void MGUpDown1Set(int c);
    void MGUpDown1KeyPress(char32_t& Key);
    void MGStaticText1Click();  // save the set
    void MGStaticText2Click();  // delete the set, asking first when it is saved
    void DeleteSet();           // delete the set of the name box without asking
    void MGSTClickPlus(int row);   // row 1..20: its formula into the history
    void MGSTClickMinus(int row);  // and out of it
    void ChangeEdit();
    void BitBtn1Click();  // close, offering to save

    // The count as the program sets it; the rows follow.
    void setCount(int c);
    int count() const { return MGUpDown1.Position; }

protected:
    // The rule line starts empty; a folder that is there but cannot be listed
    // is said, never shown as empty.
    void onShow() override;

private:
    // Names equal to the history's (in any letter case) get a "_" so that a
    // set never replaces the history file.
    void avoidHistoryName();
    void writeSetFile();
    // The history as lines; a history that does not read is a failure here.
    // Reads, changes and writes back the history under its lock; change says
    // whether anything changed.
    void changeHistory(const std::function<bool(std::vector<std::string>&)>& change);
    static TComboBox nameBox();
    static TUpDown countSpinner();
    static TMemo noteMemo();
    static TLabel ruleLabel();
    void showRule(std::string rule);

private:

    TMainForm& main_;
    Host& host_;
    AppState& app_;
};

}  // namespace qv
