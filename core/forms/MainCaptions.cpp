// The main window's caption loader: loads the language file, refreshes the
// message table and sets every translatable text of the window, page by page.

#include <string>

#include "forms/LanguageLoader.h"
#include "forms/MainForm.h"

namespace qv {

void TMainForm::SetCaptions() {
    LoadLanguage(app_, host_);
    loadMessages();
    LoadHints(app_, host_);
    const Language& L = app_.Lang;
    applyMenuCaptions(L);
    TGeneralPage::applyCaptions(L);
    TSystemPage::applyCaptions(L);
    TDivizorsPage::applyCaptions(L);
    TSimplePage::applyCaptions(L);
    TXPage::applyCaptions(L);
    TMnPage::applyCaptions(L);
    TGraphPage::applyCaptions(L);
    for (int level = 0; level < 6; ++level)
        PriorityFiles[static_cast<size_t>(level)] = L.Text("PriorityFiles" + std::to_string(level));
}

void TMainForm::loadMessages() {
    // A value that reads "Unknown" counts as missing: the built-in text comes back.
    for (int i = 0; i < ErrorKeyCount; ++i) {
        auto key = static_cast<ErrorKey>(i);
        std::string text = app_.Lang.Text(TErrors::keyName(key));
        app_.Errors.setText(key, text == UnknownText ? std::string(TErrors::builtInText(key)) : text);
    }
}

void TMainForm::applyMenuCaptions(const Language& L) {
    QV_CAPTION(L, MFile);
    QV_CAPTION(L, MFile3);
    QV_CAPTION(L, MFile4);
    QV_CAPTION(L, MFile6);
    QV_CAPTION(L, MFile7);
    QV_CAPTION(L, Im1);
    QV_CAPTION(L, im2);
    QV_CAPTION(L, im3);
    QV_CAPTION(L, MTools);
    QV_CAPTION(L, MTools1);
    QV_CAPTION(L, MTools2);
    QV_CAPTION(L, MOptions);
    QV_CAPTION(L, MOptions2);
    QV_CAPTION(L, MOptions3);
    QV_CAPTION(L, MHelp);
    QV_CAPTION(L, MHelp1);
    QV_CAPTION(L, MHelp2);
}

}  // namespace qv
