#pragma once
// What the window logic needs from the outside world. The Qt front end, the
// command line and the tests each implement it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextAdvances.h"
#include "forms/Controls.h"
#include "settings/SettingsValues.h"

namespace qv {

enum class MsgIcon { Error, Information, Question };
enum class MsgButtons { Ok, YesNoCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

// The main window on the desktop: the place and size of its inner area (the
// frame the desktop draws around it is not counted, so a size put back is the
// size that was read) in the normal state, and how it is shown now.
struct WindowPlacement {
    WindowShow Show = WindowShow::Normal;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

// A file-save dialog as the window keeps it between showings. Filter lists
// pairs "Name|patterns", joined by "|", with blanks between the patterns of
// one pair ("Jpeg (*.jpg *.jpeg)|*.jpg *.jpeg"); FilterIndex counts from 1.
struct SaveDialogState {
    std::string Title;  // empty: the desktop's own
    std::string Filter;
    int FilterIndex = 1;
    std::string FileName;
    // The dialog's own words in the window's language; an empty one keeps the toolkit's.
    struct Labels {
        std::string LookIn, FileName, FileType, Accept, Reject;
    } Texts;
};

class Host {
public:
    virtual ~Host() = default;
    // A modal message box; returns the button pressed.
    virtual MsgResult messageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    virtual void beep() = 0;
    // Lets pending window events run from inside a long computation.
    virtual void processEvents() = 0;
    virtual int textWidth(const std::string& text, const FontSpec& font) = 0;
    // The advances of the characters chars in font, when the host knows that
    // textWidth of any text made of them is their sum (TextAdvances::width);
    // nothing otherwise, and such texts are then measured whole.
    virtual std::optional<TextAdvances> textAdvances(const FontSpec& font, std::string_view chars) {
        (void)font;
        (void)chars;
        return std::nullopt;
    }
    // Opens a file or link with the desktop; false when that could not be started.
    virtual bool openWithDesktop(const std::string& pathOrUrl) = 0;
    // Starts the desktop's calculator; false when none was found.
    virtual bool startCalculator() = 0;
    // Shows a modal file-save dialog opened on the dialog's file name and
    // filter. OK writes the chosen name and filter back and returns true;
    // Cancel returns false and leaves the state alone.
    virtual bool saveFileName(SaveDialogState& dialog) = 0;
    // Closes the main window (its close sequence runs).
    virtual void closeMainWindow() = 0;
    // Monotonic milliseconds.
    virtual std::int64_t nowMs() = 0;

    // Where the main window is, and putting it there: the normal place and size,
    // then maximized when Show says so.
    virtual WindowPlacement mainWindowPlacement() = 0;
    virtual void setMainWindowPlacement(const WindowPlacement& placement) = 0;
    // The screens' work areas, the primary screen first; empty when there are none.
    virtual std::vector<ScreenRect> screens() = 0;
};

}  // namespace qv
