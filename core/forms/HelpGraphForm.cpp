#include "forms/HelpGraphForm.h"

#include <exception>
#include <optional>
#include <vector>

#include "base/Failure.h"
#include "base/ProgramPaths.h"
#include "base/TextFile.h"

namespace qv {

TMemo THelpGraphForm::helpMemo() {
    TMemo m;
    m.ReadOnly = true;
    m.VerticalScrollBar = true;
    return m;
}

void THelpGraphForm::FormShow() {
    Caption = app_.Lang.Text("HelpGraphForm");
    // A missing key names "Data\Unknown", which does not read either.
    const std::string name = "Data\\" + app_.Lang.Text("HelpForGraph");
    std::optional<std::vector<std::string>> lines = readTextLines(resolveProgramPath(app_.HomeFolder, name));
    if (!lines) throw Failure(FailureKind::FileRead, name);
    HelpGraphMemo1.Lines = std::move(*lines);
}

void THelpGraphForm::ApplyLanguage() {
    Caption = app_.Lang.Text("HelpGraphForm");
    if (!Visible) return;  // the text is read at the next showing
    // A file that does not read keeps the text shown; "Help..." reports it.
    try {
        FormShow();
    } catch (const std::exception&) {
    }
}

void THelpGraphForm::BitBtn1Click() { Close(); }

void THelpGraphForm::Show(bool modal) {
    BringToFront = true;
    if (Visible) return;
    Visible = true;
    Modal = modal;
    FormShow();
}

}  // namespace qv
