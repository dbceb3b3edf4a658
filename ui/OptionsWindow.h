#pragma once
// The options dialog on the desktop: four pages over OK, Cancel and Apply,
// above the other windows, shown modally while the core dialog is visible.

#include "FormWindow.h"
#include "ProgramWindows.h"
#include "forms/OptionsForm.h"

class QTabWidget;

namespace qv {

class OptionsWindow : public FormWindow {
public:
    explicit OptionsWindow(WindowContext& c);
    static std::unique_ptr<ProgramWindow> open(WindowContext& c);
    TOptionsForm& form() { return form_; }

protected:
    void syncOwn() override;
    void showWindow() override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildAutosavePage();
    QWidget* buildPriorityPage();
    QWidget* buildLanguagesPage();

    TOptionsForm form_;
    QTabWidget* pages_ = nullptr;
};

}  // namespace qv
