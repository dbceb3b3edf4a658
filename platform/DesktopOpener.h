#pragma once
// Handing a file or a link to the desktop, as the help page and the mail link
// are: the program first asks `xdg-mime query default` whether any application
// takes its type, because xdg-open (and Qt's openUrl, which only starts it)
// reports success for what nothing will open.

#include <string>

namespace qv {

// The MIME type whose default application opens pathOrUrl: the scheme handler
// of a link ("x-scheme-handler/https", "x-scheme-handler/mailto"), the type of a
// file by its ending; empty when the ending says nothing.
std::string desktopTypeOf(const std::string& pathOrUrl);

// Opens pathOrUrl with the desktop's default application for its type; false
// with a reason when no application is registered or the opener fails.
bool openOnDesktop(const std::string& pathOrUrl, std::string& reason);

}  // namespace qv
