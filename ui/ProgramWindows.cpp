#include "ProgramWindows.h"

#include "AboutWindow.h"
#include "GraphOptionsWindow.h"
#include "HelpGraphWindow.h"
#include "MoreGraphWindow.h"
#include "OptionsWindow.h"
#include "WaitWindow.h"

namespace qv {

std::span<const WindowMaker> programWindows() {
    // The options dialog comes first: its creation applies the stored priority.
    static constexpr WindowMaker windows[] = {
        &OptionsWindow::open,      &AboutWindow::open, &HelpGraphWindow::open,
        &GraphOptionsWindow::open, &WaitWindow::open,  &MoreGraphWindow::open,
    };
    return windows;
}

}  // namespace qv
