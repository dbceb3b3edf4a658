#pragma once
// A window whose texts come from the language and hint files. After a language
// switch the main window asks every window it knows to take them again; only
// the texts change, not the values a window holds.

namespace qv {

class TLanguageTexts {
public:
    virtual ~TLanguageTexts() = default;
    // Sets every caption, note and hint again from the loaded files.
    virtual void ApplyLanguage() {}
};

}  // namespace qv
