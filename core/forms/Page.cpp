#include "forms/Page.h"

#include <algorithm>

namespace qv {

void TPage::ShowErrorBox(ErrorKey key) {
    host_.messageBox(app_.Errors.text(key), app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
}

int TPage::fitWidth(int design, const FontSpec& font, std::initializer_list<std::string> texts) const {
    int w = design;
    for (const std::string& t : texts) w = std::max(w, host_.textWidth(t, font) + CellPadding);
    return w;
}

void TPage::filterKey(TEdit* field, KeyFilter filter, bool twoCharLimit, char32_t& Key,
                      const std::function<void()>& onEnter) {
    const char32_t typed = Key;
    if (typed == KeyEnter) {
        if (onEnter) onEnter();
        Key = 0;  // the field itself never takes Enter
    } else {
        Key = applyKeyFilter(filter, typed, app_.DecimalSeparator);
        if (Key == 0) {
            host_.beep();
            return;
        }
    }
    // The base fields hold at most two characters: the whole text counts,
    // selected or not, and even Enter beeps once its action has run.
    if (twoCharLimit && field && field->Text.size() >= 2 && typed != KeyBackspace) {
        Key = 0;
        host_.beep();
    }
}

}  // namespace qv
