#pragma once
// The graph-options dialog on the desktop: scale numbers, picture size, the
// jump switch and the 16-colour grid over OK and Cancel, shown modally while
// the core dialog is visible.

#include "FormWindow.h"
#include "ProgramWindows.h"
#include "forms/GraphOptionsForm.h"

namespace qv {

class GraphOptionsWindow : public FormWindow {
public:
    explicit GraphOptionsWindow(WindowContext& c);
    static std::unique_ptr<ProgramWindow> open(WindowContext& c);
    TGraphOptionsForm& form() { return form_; }

private:
    TGraphOptionsForm form_;
};

}  // namespace qv
