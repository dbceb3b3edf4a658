#pragma once
// The main window: menu, status bar, seven tab pages and their handlers.
// Handlers read control state, compute, and write control state; everything the
// window needs from outside goes through Host.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/KeyFilters.h"
#include "forms/MainFormControls.h"
#include "math/DivisorTable.h"
#include "math/Primes.h"

namespace qv {

class TWaitForm;
class TPresentForm;

class TMainForm : public TMainMenuControls,
                  public TGraphPageControls,
                  public TGeneralPageControls,
                  public TSystemPageControls,
                  public TDivizorsPageControls,
                  public TSimplePageControls,
                  public TXPageControls,
                  public TMnPageControls {
public:
    TMainForm(Host& host, AppState& app);

    static constexpr int PageCount = 7;
    static constexpr int DesignWidth = 561, DesignHeight = 432;
    static constexpr int MinWidth = 559, MinHeight = 373;

    std::string Caption = "Quorvanta - version 2";
    bool Enabled = false;  // created disabled; enabled once the start-up windows are gone
    bool ShowHint = true;
    int Width = 0, Height = 0;
    TPageControl MainPages;
    TStatusBar StatusBar1;
    std::string ActiveControl;  // name of the focused field after a handler moved the focus

    // Texts kept by the caption loader for the equation page and the options dialog.
    std::string XNothing = "Unknown", XEveryThing = "Unknown";
    std::array<std::string, 6> PriorityFiles;

    TTabSheet& page(int index);

    // Window events.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void MainPagesChange();
    // Loads the language file and applies every caption; a failure ends it early
    // and reaches the caller, with the texts set so far kept.
    void SetCaptions();
    void SysPanel1MouseMove(TPanel& panel);

    // Menu.
    void MFile3Click();
    void MTools1Click();
    void MHelp1Click();

    // Number-system page.
    bool IsBadSysStr(std::string_view s, int base) const;
    std::string SysStrToSysStr(std::string_view s, int inBase, int outBase) const;
    void SysBitBtn4Click();
    void SysBitBtn1Click();
    void SysBitBtn2Click();
    void SysBitBtn3Click();
    // Number-analysis pages.
    void GeneralBitBtn1Click();
    void DivBitBtn1Click();
    void DivBitBtn2Click();
    void SimpleBitBtn1Click();
    void SimpleBitBtn2Click();
    void XBitBtn1Click();
    void XBitBtn2Click();
    void MnBitBtn1Click();
    void MnBitBtn2Click();
    void MnBitBtn3Click();
    void N5Click();  // pop-up menu of the primes grid: add a column
    void N6Click();  // remove a column

    // A spinner click on a base field: steps the field's number within the
    // spinner's range, without wrapping.
    void SpinBase(TUpDown& spinner, TEdit& field, bool up);

    // Key handlers. Key is the typed character; it is set to 0 when the field
    // must not receive it.
    void GeneralEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void SysEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void SysEdit2KeyPress(TEdit& Sender, char32_t& Key);  // SysEdit2, SysEdit3
    void SysEdit4KeyPress(TEdit& Sender, char32_t& Key);  // SysEdit4, SysEdit5
    void SysEdit6KeyPress(TEdit& Sender, char32_t& Key);  // SysEdit6, SysEdit7, SysEdit8
    void DivEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void DivEdit2KeyPress(TEdit& Sender, char32_t& Key);
    void SimpleEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void SimpleEdit2KeyPress(TEdit& Sender, char32_t& Key);
    void XEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void XEdit2KeyPress(TEdit& Sender, char32_t& Key);  // XEdit2, XEdit3, XEdit4
    void MnEdit1KeyPress(TEdit& Sender, char32_t& Key);  // MnEdit1, MnEdit2
    void MnEdit3KeyPress(TEdit& Sender, char32_t& Key);  // MnEdit3, MnEdit4
    void MnEdit5KeyPress(TEdit& Sender, char32_t& Key);
    void GraphEdit1KeyPress(char32_t& Key);  // GraphEdit1, GraphEdit2
    void GraphEdit3KeyPress(TEdit& Sender, char32_t& Key);  // GraphEdit3 to GraphEdit6

    // The key handler of a field found by its name; false for an unknown name.
    bool KeyPress(std::string_view fieldName, char32_t& Key);
    // The edit field of that name, or nullptr (the formula boxes are no TEdit).
    TEdit* editByName(std::string_view name);

    // The error box: the entry's text, captioned with the ErrorMain text.
    void ShowErrorBox(ErrorKey key);

    // The wait window, once the program entry has created it.
    TWaitForm* WaitForm = nullptr;
    // The splash window while the program starts; it decides when this window is enabled.
    TPresentForm* PresentForm = nullptr;
    DivisorTable& divisorTable() { return *divTable_; }
    PrimeTable& primeTable() { return *primeTable_; }

    Host& host() { return host_; }
    AppState& app() { return app_; }

private:
    void filterKey(TEdit* field, KeyFilter filter, bool twoCharLimit, char32_t& Key,
                   const std::function<void()>& onEnter);
    void arithmetic(char op);

    Host& host_;
    AppState& app_;
    std::shared_ptr<DivisorTable> divTable_;
    std::shared_ptr<PrimeTable> primeTable_;
};

}  // namespace qv
