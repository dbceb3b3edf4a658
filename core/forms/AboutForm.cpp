/*
 * Fills the About window in two stages. The constructor sets the English texts and the fixed
 * layout; FormCreate then applies the language file and reads the system facts, passing the system
 * line on to the splash window. The memory amount is kept in memoryKB_, so a later ApplyLanguage
 * can rebuild that line in new words without asking the system again.
 */
#include "forms/AboutForm.h"

#include <exception>
#include <iterator>

#include "base/PatternText.h"
#include "base/ProgramOptions.h"
#include "forms/PresentForm.h"
#include "i18n/FailureText.h"

namespace qv {

namespace about_texts {
std::string versionText(const Language& L, std::string_view key, std::string_view english) {
    return fillPattern(textOr(L, key, english), {ProgramVersion});
}

std::string memoryPrefix(const Language& L) { return "  " + textOr(L, MemoryKey, Memory) + "  "; }
}  // namespace about_texts

namespace {
void place(TControl& c, int left, int top, int width, int height) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
}
}  // namespace

TAboutForm::TAboutForm(Host& host, AppState& app, SystemFacts& facts, TPresentForm* present)
    : TModalForm("About"), host_(host), app_(app), facts_(facts), present_(present) {
    AboutLabel7.Caption = " mailto:" + std::string(ContactAddress);
    Memo1.Lines.assign(std::begin(about_texts::Notes), std::end(about_texts::Notes));
    Memo1.ReadOnly = true;
    Memo1.VerticalScrollBar = true;
    Label1.Caption = fillPattern(about_texts::Bottom, {ProgramVersion});

    // Design layout: the picture panel on the left, the texts on the right.
    constexpr int x = 8 + PictureWidth + 12, w = ClientWidth - x - 8;
    // Here x is 8 + 184 + 12 = 204 and w is 558 - 204 - 8 = 346. The picture ends at 256, so the
    // bottom line at 286 - 22 = 264 clears it.
    place(AboutImage1, 8, 8, PictureWidth, PictureHeight);
    place(AboutLabel1, x, 8, w, 18);
    place(AboutLabel2, x, 26, w, 34);
    place(AboutLabel3, x, 62, w, 16);
    place(Bevel1, x, 82, w, 2);
    place(AboutLabel7, x, 88, w, 16);
    place(Bevel2, x, 108, w, 2);
    place(AboutLabel8, x, 114, w, 16);
    place(AboutLabel9, x, 132, w, 16);
    place(Bevel3, x, 152, w, 2);
    place(Memo1, x, 158, w, 64);
    place(AboutBitBtn1, ClientWidth - 8 - 80, 228, 80, 25);
    place(Label1, 8, ClientHeight - 22, ClientWidth - 16, 16);
}

void TAboutForm::ApplyLanguage() {
    using namespace about_texts;
    const Language& L = app_.Lang;
    Caption = textOr(L, "About", Caption);
    AboutLabel3.Caption = versionText(L, VersionKey, Version);
    // Before the first successful read memoryKB_ is empty, and the line shows its words alone.
    AboutLabel9.Caption = memoryPrefix(L) + (memoryKB_ ? memoryAmountText(*memoryKB_, L) : std::string());
    // Indexing is in range because the constructor gave Memo1 one line per note. Keys count from
    // 1, so Notes[0] takes "AboutNote1".
    for (size_t i = 0; i < std::size(Notes); ++i)
        Memo1.Lines[i] = textOr(L, "AboutNote" + std::to_string(i + 1), Notes[i]);
    Label1.Caption = versionText(L, BottomKey, Bottom);
}

void TAboutForm::FormCreate() {
    ApplyLanguage();
    // Each step keeps what it wrote when a later one fails.
    try {
        AboutLabel8.Caption = "  " + facts_.productName();
        if (AboutLabel8.Caption.find("XP") != std::string::npos)
            AboutLabel8.Caption += " (Build " + facts_.buildNumber() + ")";
        // The splash window is optional, so present_ may be null. It gets the line with any build
        // number already added.
        if (present_) present_->Label2.Caption = AboutLabel8.Caption;
        // Stored before the caption is built: if this read throws, memoryKB_ stays empty and the
        // label keeps the words from ApplyLanguage.
        memoryKB_ = facts_.totalMemoryKB();
        AboutLabel9.Caption = about_texts::memoryPrefix(app_.Lang) + memoryAmountText(*memoryKB_, app_.Lang);
    } catch (const std::exception&) {
        host_.messageBox(app_.Errors.text(ErrorKey::ErrorAbout), app_.Errors.text(ErrorKey::ErrorMain),
                         MsgIcon::Error, MsgButtons::Ok);
    }
}

void TAboutForm::AboutLabel7Click() {
    // Nothing is said when no mail program takes the link.
    host_.openWithDesktop("mailto:" + std::string(ContactAddress));
}

void TAboutForm::AboutBitBtn1Click() { Close(); }

}  // namespace qv
