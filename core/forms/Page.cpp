/*
 * Gives the tab pages their common handling of typed keys, error boxes, column widths and result
 * captions, and words key rules and save dialog filters in the loaded language. A key press goes
 * through filterKey, which hands a refused key to refuseKey with the sentence from keyRuleText;
 * the next key taken puts status panel 0 back. The pages share the status bar, so showResult also
 * keeps its panel 1 in step with a result that changes. Most wordings carry an English fallback
 * for a language file that lacks the key.
 */
#include "forms/Page.h"

#include <algorithm>
#include <vector>

#include "base/AsciiCase.h"
#include "base/PatternText.h"
#include "base/WorkerThreads.h"
#include "i18n/FailureText.h"

namespace qv {

void TPage::ShowErrorBox(ErrorKey key) {
    host_.messageBox(app_.Errors.text(key), app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
}

void TPage::ShowBoundError(bool outOfRange) {
    std::string text = app_.Errors.text(ErrorKey::ErrorNumber);
    if (outOfRange)
        text += "\n" + textOr(app_.Lang, "TableBoundLimit",
                              "The bounds of the table are whole numbers from 0 to 18446744073709551615.");
    host_.messageBox(text, app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
}

unsigned TPage::tableThreads() const { return workerThreads(app_.Settings.integer(Setting::Threads)); }

// The design width is the floor: with no texts, or only short ones, it comes back unchanged.
int TPage::fitWidth(int design, const FontSpec& font, std::initializer_list<std::string> texts) const {
    int w = design;
    for (const std::string& t : texts) w = std::max(w, host_.textWidth(t, font) + CellPadding);
    return w;
}

void TPage::filterKey(TEdit* field, KeyFilter filter, bool twoCharLimit, char32_t& Key,
                      const std::function<void()>& onEnter) {
    // Key is set to 0 on Enter, so the length check further down needs this copy to see what was
    // really typed.
    const char32_t typed = Key;
    if (typed == KeyEnter) {
        if (onEnter) onEnter();
        Key = 0;  // the field itself never takes Enter
    } else {
        Key = applyKeyFilter(filter, typed, app_.DecimalSeparator);
        if (Key == 0) {
            refuseKey(keyRuleText(app_.Lang, filter, app_.DecimalSeparator));
            return;
        }
    }
    // The base fields hold at most two characters: the whole text counts,
    // selected or not, and even Enter beeps once its action has run.
    if (twoCharLimit && field && field->Text.size() >= 2 && typed != KeyBackspace) {
        Key = 0;
        refuseKey(textOr(app_.Lang, "KeyRuleTwoCharacters", "At most two characters can be typed here."));
        return;
    }
    // Reached only when nothing was refused; both refusals return earlier, so their rule stays
    // readable in the panel.
    StatusBar1.putBackPanel0();
}

void TPage::refuseKey(std::string rule) {
    // The beep alone is silent on many desktops: the rule is also written.
    host_.beep();
    StatusBar1.notePanel0(std::move(rule));
}

void TPage::showResult(TPanel& panel, std::string caption) {
    // The comparison needs the panel's old caption, so it must run before the caption is replaced.
    // An empty caption is left out, or a blank status panel would count as showing this result.
    if (StatusBar1.Panels.size() > 1 && !panel.Caption.empty() && StatusBar1.Panels[1] == panel.Caption)
        StatusBar1.Panels[1] = caption;
    panel.Caption = std::move(caption);
}

SaveDialogState::Labels fileDialogTexts(const Language& L) {
    return {textOr(L, "FileDialogLookIn", ""), textOr(L, "FileDialogFileName", ""),
            textOr(L, "FileDialogFileType", ""), textOr(L, "FileDialogSave", ""), textOr(L, "FileDialogCancel", "")};
}

std::string filterInLanguage(const Language& L, std::string_view filter) {
    std::vector<std::string> parts;
    // The text after the last bar is added even when empty, so joining the parts again gives back
    // the same number of bars.
    for (size_t from = 0;;) {
        const size_t bar = filter.find('|', from);
        parts.emplace_back(filter.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        // Names stand at even places, each followed by its patterns; a last name without patterns
        // stays as given.
        if (i % 2 == 0 && i + 1 < parts.size()) {
            // "*.jpg *.jpeg" -> "Jpg"
            const std::string& patterns = parts[i + 1];
            const size_t dot = patterns.find('.');
            // For "*.jpg *.jpeg" the dot is at 1 and the space at 5, so 3 characters are taken:
            // "jpg". Without a space the count becomes huge and substr stops at the end of the
            // text.
            std::string ending = dot == std::string::npos ? std::string() : patterns.substr(dot + 1, patterns.find(' ', dot) - dot - 1);
            if (!ending.empty()) {
                ending = asciiLowered(ending);
                ending[0] = asciiUpper(ending[0]);
                // The name keeps its pattern list, as the dialog shows it.
                const size_t paren = part.find(" (");
                const std::string tail = paren == std::string::npos ? std::string() : part.substr(paren);
                part = textOr(L, "FileType" + ending, part.substr(0, paren)) + tail;
            }
        }
        if (i) out += '|';
        out += part;
    }
    return out;
}

std::string keyRuleText(const Language& L, KeyFilter filter, char decimalSeparator) {
    switch (filter) {
    case KeyFilter::Digit:
        return textOr(L, "KeyRuleDigit", "Only the digits 0-9 can be typed here.");
    case KeyFilter::SignedDigit:
        return textOr(L, "KeyRuleSignedDigit", "Only the digits 0-9 and the minus sign can be typed here.");
    case KeyFilter::Decimal: {
        std::string text = textOr(L, "KeyRuleDecimal",
                                  "Only digits, - + %1 and e can be typed here.");
        // The pattern's %1 takes "," alone when the comma is the decimal separator, otherwise
        // both, as in ", .", so that the comma is not listed twice.
        const std::string separators = decimalSeparator == ',' ? "," : std::string(", ") + decimalSeparator;
        return fillPattern(text, {separators});
    }
    case KeyFilter::BaseDigit:
        return textOr(L, "KeyRuleBaseDigit", "Only the digits 0-9 and the letters A-Z can be typed here.");
    case KeyFilter::Equation:
        return textOr(L, "KeyRuleEquation",
                      "Only digits, x, the brackets ( ) and the signs * + - = can be typed here.");
    case KeyFilter::None:
    case KeyFilter::Formula:
        break;
    }
    return {};
}

}  // namespace qv
