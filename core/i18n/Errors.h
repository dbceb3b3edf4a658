#pragma once
// The program-wide message table: twelve texts, built in from program start and
// replaced from the language file when captions are applied.

#include <array>
#include <string>
#include <string_view>

namespace qv {

enum class ErrorKey {
    ErrorMain,
    ErrorNumber,
    ErrorsRegIni,
    ErrorFilePriority,
    ErrorFileLNG,
    ErrorUser,
    ErrorExcel,
    ErrorAbout,
    NotFileEqaution,
    SaveFileEqaution,
    ErrorFileName,
    ErrorFileOpen,
};
constexpr int ErrorKeyCount = 12;

struct TErrors {
    std::array<std::string, ErrorKeyCount> Texts;

    TErrors();  // built-in texts
    const std::string& text(ErrorKey k) const { return Texts[static_cast<int>(k)]; }
    void setText(ErrorKey k, std::string t) { Texts[static_cast<int>(k)] = std::move(t); }

    static std::string_view keyName(ErrorKey k);
    static std::string_view builtInText(ErrorKey k);
};

}  // namespace qv
