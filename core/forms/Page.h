#pragma once
// What a tab page of the main window sees besides its own controls: the status
// bar, the program state, the outside world, the wait window and the field the
// focus moves to. The main window owns them; each page holds references.

#include <functional>
#include <initializer_list>
#include <string>

#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/KeyFilters.h"

// A control's caption from the language file, looked up by the control's own name.
#define QV_CAPTION(lang, control) ((control).Caption = (lang).Caption(#control))

namespace qv {

class TWaitForm;

struct PageContext {
    Host& host;
    AppState& app;
    TStatusBar& status;
    TWaitForm*& waitForm;
    std::string& activeControl;
};

// What a field with this filter takes, in the language's words (empty for the
// filters that refuse nothing).
std::string keyRuleText(const Language& L, KeyFilter filter, char decimalSeparator);

// The words of a save dialog in the language (FileDialog... keys), and a
// filter whose names are the language's: a pair's name comes from the key
// "FileType" + its first pattern's ending ("FileTypeBmp" for "*.bmp"), the
// given name where the file lacks it; the patterns stay as they are.
SaveDialogState::Labels fileDialogTexts(const Language& L);
std::string filterInLanguage(const Language& L, std::string_view filter);

class TPage {
public:
    explicit TPage(const PageContext& c)
        : host_(c.host), app_(c.app), StatusBar1(c.status), WaitForm(c.waitForm), ActiveControl(c.activeControl) {}
    TPage(const TPage&) = delete;
    TPage& operator=(const TPage&) = delete;

    // A grid column's width: its design width, or wider where the widest of the
    // texts (in the grid's font, with the cell's padding) needs more.
    int fitWidth(int design, const FontSpec& font, std::initializer_list<std::string> texts) const;
    static constexpr int CellPadding = 8;

protected:
    // The error box: the entry's text, captioned with the ErrorMain text.
    void ShowErrorBox(ErrorKey key);
    // The ErrorNumber box for a table bound that did not read; a number out of
    // the tables' range has the range named below the text.
    void ShowBoundError(bool outOfRange);
    // The worker threads the range tables use, from the Threads setting.
    unsigned tableThreads() const;
    // A key typed into a field: Enter runs onEnter and never reaches the field;
    // other keys pass the filter or beep. twoCharLimit is the base fields' rule.
    void filterKey(TEdit* field, KeyFilter filter, bool twoCharLimit, char32_t& Key,
                   const std::function<void()>& onEnter);
    // The beep, and the field's rule in status panel 0 until a key is taken.
    void refuseKey(std::string rule);
    // A result panel's new text; status panel 1, which shows a hovered result,
    // follows when it shows this panel's old one.
    void showResult(TPanel& panel, std::string caption);

    Host& host_;
    AppState& app_;
    TStatusBar& StatusBar1;
    TWaitForm*& WaitForm;
    std::string& ActiveControl;
};

}  // namespace qv
