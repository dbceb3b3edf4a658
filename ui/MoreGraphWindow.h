#pragma once
// The more-graphs dialog on the desktop: the set's name with its list, save
// and delete, the row count, the 20 rows in a scrolling area, the note and
// OK; shown modally while the core dialog is visible.

#include "FormWindow.h"
#include "ProgramWindows.h"
#include "forms/MoreGraphForm.h"

namespace qv {

// The close box and Esc close it without asking.
class MoreGraphWindow : public FormWindow {
public:
    explicit MoreGraphWindow(WindowContext& c);
    static std::unique_ptr<ProgramWindow> open(WindowContext& c);
    TMoreGraphForm& form() { return form_; }

private:
    QWidget* buildRow(int n, QWidget* rows);

    TMoreGraphForm form_;
};

}  // namespace qv
