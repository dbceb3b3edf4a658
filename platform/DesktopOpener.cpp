/*
 * Derives a MIME type from the text of a path or link alone, without looking at the disk, then
 * hands both to the opener for that type. A recognised scheme decides first, otherwise the file
 * ending does. An empty type ends the attempt with a reason before the opener is called.
 */
#include "DesktopOpener.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "DesktopSpreadsheet.h"
#include "base/AsciiCase.h"

namespace qv {

namespace {

// A scheme is letters, digits, "+", "-" and "." after a first letter.
std::string schemeOf(const std::string& s) {
    const size_t colon = s.find(':');
    if (colon == std::string::npos || colon < 2) return {};  // "C:" would be a drive, "/x:" a path
    for (size_t i = 0; i < colon; ++i) {
        const char c = s[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return {};
    }
    const std::string scheme = asciiLowered(s.substr(0, colon));
    // A mailto link has no "//", so its colon is enough; other schemes need "://", so
    // "notes:old.txt" has no scheme and is judged by its ending.
    if (scheme == "mailto" || s.compare(colon, 3, "://") == 0) return scheme;
    return {};
}

}  // namespace

std::string desktopTypeOf(const std::string& pathOrUrl) {
    if (const std::string scheme = schemeOf(pathOrUrl); !scheme.empty()) {
        if (scheme == "file") return desktopTypeOf(pathOrUrl.substr(7));
        return "x-scheme-handler/" + scheme;
    }
    static const std::array<std::pair<const char*, const char*>, 6> endings{{{".htm", "text/html"},
                                                                             {".html", "text/html"},
                                                                             {".xhtml", "application/xhtml+xml"},
                                                                             {".txt", "text/plain"},
                                                                             {".pdf", "application/pdf"},
                                                                             {".xlsx", XlsxMimeType}}};
    // Only the last ending counts, dot included: "a.txt.pdf" gives ".pdf", while a file named just
    // ".txt" has none.
    const std::string ending = asciiLowered(std::filesystem::path(pathOrUrl).extension().string());
    for (const auto& [e, type] : endings)
        if (ending == e) return type;
    return {};
}

bool openOnDesktop(const std::string& pathOrUrl, std::string& reason) {
    const std::string type = desktopTypeOf(pathOrUrl);
    if (type.empty()) {
        reason = "the desktop is not told what kind of file " + pathOrUrl + " is";
        return false;
    }
    return openWithDefaultApplication(pathOrUrl, type, reason);
}

}  // namespace qv
