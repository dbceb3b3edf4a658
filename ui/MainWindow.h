#pragma once
// The main window on the desktop: builds the widget tree of TMainForm, forwards
// events to its handlers and mirrors its state.

#include <QMainWindow>
#include <QStyle>
#include <functional>
#include <memory>

#include "AboutWindow.h"
#include "GraphOptionsWindow.h"
#include "HelpGraphWindow.h"
#include "MoreGraphWindow.h"
#include "Binder.h"
#include "FormUi.h"
#include "AtomicFiles.h"
#include "DesktopSpreadsheet.h"
#include "OptionsWindow.h"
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
    TWaitForm& waitForm() { return waitForm_; }
    WaitWindow& waitWindow() { return *waitWindow_; }
    AboutWindow& aboutWindow() { return *aboutWindow_; }
    THelpGraphForm& helpGraphForm() { return helpGraphForm_; }
    HelpGraphWindow& helpGraphWindow() { return *helpGraphWindow_; }
    TGraphOptionsForm& graphOptionsForm() { return graphOptionsForm_; }
    GraphOptionsWindow& graphOptionsWindow() { return *graphOptionsWindow_; }
    TMoreGraphForm& moreGraphForm() { return moreGraphForm_; }
    MoreGraphWindow& moreGraphWindow() { return *moreGraphWindow_; }
    TOptionsForm& optionsForm() { return optionsForm_; }
    OptionsWindow& optionsWindow() { return *optionsWindow_; }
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
    TOptionsForm optionsForm_;
    THelpGraphForm helpGraphForm_;
    TGraphOptionsForm graphOptionsForm_;
    TWaitForm waitForm_;
    TMoreGraphForm moreGraphForm_;
    std::unique_ptr<OptionsWindow> optionsWindow_;
    std::unique_ptr<HelpGraphWindow> helpGraphWindow_;
    std::unique_ptr<GraphOptionsWindow> graphOptionsWindow_;
    std::unique_ptr<WaitWindow> waitWindow_;
    std::unique_ptr<MoreGraphWindow> moreGraphWindow_;
    SplashWindow* splash_ = nullptr;
    std::unique_ptr<SystemFacts> ownFacts_;  // the system's own, when no splash window brings them
    std::unique_ptr<AboutWindow> aboutWindow_;
    Binder binder_;
    FormUi ui_;
    QTabWidget* pages_ = nullptr;
    // A panel's text, elided in the middle when it is wider than the panel; the
    // tool tip is the panel's own hint, else the whole text when it was elided.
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
