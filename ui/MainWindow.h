#pragma once
// The main window on the desktop: builds the widget tree of TMainForm, forwards
// events to its handlers and mirrors its state.

#include <QMainWindow>
#include <QStyle>
#include <functional>
#include <memory>
#include <vector>

#include "AboutWindow.h"
#include "GraphOptionsWindow.h"
#include "HelpGraphWindow.h"
#include "MoreGraphWindow.h"
#include "Binder.h"
#include "FormUi.h"
#include "AtomicFiles.h"
#include "DesktopSpreadsheet.h"
#include "OptionsWindow.h"
#include "ProgramWindows.h"
#include "QtHost.h"
#include "XlsxWorkbook.h"
#include "forms/ExportAction.h"
#include "SplashWindow.h"
#include "WaitWindow.h"
#include "forms/MainForm.h"
#include "forms/OptionsForm.h"
#include "forms/ProcessPriority.h"
#include "forms/WaitForm.h"
#include "settings/SettingsStore.h"

class QLabel;
class QTabWidget;

namespace qv {

class MainWindow : public QMainWindow {
public:
    // Without a settings store the window keeps its design state and stores
    // nothing; without a priority the options dialog sets no level.
    // splash: the splash window that stands in front while the program starts;
    // without it (tests that open the main window alone) showing enables the window.
    explicit MainWindow(AppState& app, SettingsStore* store = nullptr, ProcessPriority* priority = nullptr,
                        SplashWindow* splash = nullptr);
    ~MainWindow() override;

    TMainForm& form() { return form_; }
    // The other windows in the order they were made.
    const std::vector<std::unique_ptr<ProgramWindow>>& windows() const { return windows_; }
    // Makes a window and keeps it with the others: synced after every handler,
    // closed with the main window.
    ProgramWindow& addWindow(WindowMaker make);
    // The window of type W among the program's windows; null when none is made.
    template <class W> W* find() {
        for (const auto& w : windows_)
            if (auto* found = dynamic_cast<W*>(w.get())) return found;
        return nullptr;
    }
    template <class W> W& window() { return *find<W>(); }
    TWaitForm& waitForm() { return waitWindow().form(); }
    WaitWindow& waitWindow() { return window<WaitWindow>(); }
    AboutWindow& aboutWindow() { return window<AboutWindow>(); }
    THelpGraphForm& helpGraphForm() { return helpGraphWindow().form(); }
    HelpGraphWindow& helpGraphWindow() { return window<HelpGraphWindow>(); }
    TGraphOptionsForm& graphOptionsForm() { return graphOptionsWindow().form(); }
    GraphOptionsWindow& graphOptionsWindow() { return window<GraphOptionsWindow>(); }
    TMoreGraphForm& moreGraphForm() { return moreGraphWindow().form(); }
    MoreGraphWindow& moreGraphWindow() { return window<MoreGraphWindow>(); }
    TOptionsForm& optionsForm() { return optionsWindow().form(); }
    OptionsWindow& optionsWindow() { return window<OptionsWindow>(); }
    QtHost& host() { return host_; }
    // Runs a handler: an escaping failure is reported, then the widgets follow the controls.
    void runHandler(const std::function<void()>& handler);
    // Copies every control's state onto the widgets.
    void sync();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void applyLayoutRules();
    QAction* menuAction(QMenu* menu, TMenuItem& item, const char* name, QStyle::StandardPixmap icon,
                        FormUi::Click click);

    QtHost host_;
    XlsxWorkbookFactory books_;
    DesktopSpreadsheet desk_;
    ExportServices exportServices_{systemAtomicWriter(), books_, &desk_};
    TMainForm form_;
    SplashWindow* splash_ = nullptr;
    std::unique_ptr<SystemFacts> ownFacts_;  // the system's own, when no splash window brings them
    // The other windows, in the order they were made (programWindows()).
    std::vector<std::unique_ptr<ProgramWindow>> windows_;
    ProcessPriority* priority_ = nullptr;
    SystemFacts* facts_ = nullptr;
    Binder binder_;
    FormUi ui_;
    QTabWidget* pages_ = nullptr;
    // A panel's text, elided in the middle when it is wider than the panel; the
    // tool tip is the panel's own hint, else the whole text when it was elided.
    void showStatusPanels();
    void showStatusPanel(int i);
    QLabel* status_[2] = {nullptr, nullptr};
    bool shownOnce_ = false;
    bool placed_ = false;  // the settings gave the window its place
    // The place and size of the window's inner area in the normal state, and how it is shown.
    WindowPlacement placement() const;
    void place(const WindowPlacement& p);
    bool inRules_ = false;
};

}  // namespace qv
