// Key handlers of the main window's edit fields: each field's filter and what
// Enter does in it.

#include <string>

#include "forms/MainForm.h"

namespace qv {

// Passes one key through a field's rules and leaves in Key what the field is to take, zero meaning
// nothing. Enter runs onEnter, if there is one, and is consumed; other keys go through
// applyKeyFilter, which may return a different character. A rejected key beeps and returns at
// once, so it is not beeped a second time by the length check. Without a field there is no length
// check.
void TMainForm::filterKey(TEdit* field, KeyFilter filter, bool twoCharLimit, char32_t& Key,
                          const std::function<void()>& onEnter) {
    // Key is overwritten below, while the length check still has to recognise Backspace as it was
    // typed.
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
        // With "16" in the field, a typed 2 passes the filter and is dropped here; with "1" in it,
        // the 2 goes through. Backspace is exempt, since otherwise a full field could not be
        // shortened with it.
        Key = 0;
        host_.beep();
    }
}

void TMainForm::GeneralEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Decimal, false, Key, [this] { GeneralBitBtn1Click(); });
}
void TMainForm::SysEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::BaseDigit, false, Key, [this] { SysBitBtn4Click(); });
}
// Serves both SysEdit2 and SysEdit3; Enter in either starts the same conversion as in SysEdit1.
void TMainForm::SysEdit2KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::SignedDigit, true, Key, [this] { SysBitBtn4Click(); });
}
// Serves SysEdit4 and SysEdit5. Enter stands for the "+" button here; the other two operations are
// reached by their own buttons.
void TMainForm::SysEdit4KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::BaseDigit, false, Key, [this] { SysBitBtn1Click(); });
}
// Serves SysEdit6, SysEdit7 and SysEdit8, the result's base included, with the same Enter action
// as the operands.
void TMainForm::SysEdit6KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::SignedDigit, true, Key, [this] { SysBitBtn1Click(); });
}
// Enter in the first field only moves on, by naming the next field in ActiveControl; the
// calculation starts with Enter in DivEdit2. The two SimpleEdit fields work the same way.
void TMainForm::DivEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { ActiveControl = "DivEdit2"; });
}
void TMainForm::DivEdit2KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { DivBitBtn1Click(); });
}
void TMainForm::SimpleEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { ActiveControl = "SimpleEdit2"; });
}
void TMainForm::SimpleEdit2KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { SimpleBitBtn1Click(); });
}
void TMainForm::XEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Equation, false, Key, [this] { XBitBtn1Click(); });
}
// One handler for XEdit2, XEdit3 and XEdit4: Enter in any of them calculates with all the fields
// as they stand.
void TMainForm::XEdit2KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::SignedDigit, false, Key, [this] { XBitBtn2Click(); });
}
void TMainForm::MnEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn1Click(); });
}
void TMainForm::MnEdit3KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn2Click(); });
}
void TMainForm::MnEdit5KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn3Click(); });
}
// Enter in the graph fields will draw ("Create...") once the plotter is built.
void TMainForm::GraphEdit1KeyPress(char32_t& Key) { filterKey(nullptr, KeyFilter::Formula, false, Key, {}); }
// Serves GraphEdit3 to GraphEdit6. The empty action makes Enter do nothing, but filterKey still
// consumes it.
void TMainForm::GraphEdit3KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::None, false, Key, {});
}

// Finds a field by its exact member name, with case respected. The result points into this window
// and is not the caller's to free; it is null for unknown names and for the formula boxes, which
// are no TEdit.
TEdit* TMainForm::editByName(std::string_view name) {
    struct Entry {
        std::string_view name;
        TEdit TMainForm::*edit;
    };
    // The table holds member pointers, not addresses, so one static copy serves every window
    // object; this-> picks the field of the right one.
    static const Entry table[] = {
        {"GeneralEdit1", &TMainForm::GeneralEdit1}, {"SysEdit1", &TMainForm::SysEdit1},
        {"SysEdit2", &TMainForm::SysEdit2},         {"SysEdit3", &TMainForm::SysEdit3},
        {"SysEdit4", &TMainForm::SysEdit4},         {"SysEdit5", &TMainForm::SysEdit5},
        {"SysEdit6", &TMainForm::SysEdit6},         {"SysEdit7", &TMainForm::SysEdit7},
        {"SysEdit8", &TMainForm::SysEdit8},         {"DivEdit1", &TMainForm::DivEdit1},
        {"DivEdit2", &TMainForm::DivEdit2},         {"SimpleEdit1", &TMainForm::SimpleEdit1},
        {"SimpleEdit2", &TMainForm::SimpleEdit2},   {"XEdit1", &TMainForm::XEdit1},
        {"XEdit2", &TMainForm::XEdit2},             {"XEdit3", &TMainForm::XEdit3},
        {"XEdit4", &TMainForm::XEdit4},             {"MnEdit1", &TMainForm::MnEdit1},
        {"MnEdit2", &TMainForm::MnEdit2},           {"MnEdit3", &TMainForm::MnEdit3},
        {"MnEdit4", &TMainForm::MnEdit4},           {"MnEdit5", &TMainForm::MnEdit5},
        {"GraphEdit3", &TMainForm::GraphEdit3},     {"GraphEdit4", &TMainForm::GraphEdit4},
        {"GraphEdit5", &TMainForm::GraphEdit5},     {"GraphEdit6", &TMainForm::GraphEdit6},
    };
    for (const Entry& e : table)
        if (e.name == name) return &(this->*e.edit);
    return nullptr;
}

// Entry point for a key press in the field called name. The result only says whether the field is
// known: a rejected key also returns true, and the caller reads from Key what is left to insert.
bool TMainForm::KeyPress(std::string_view name, char32_t& Key) {
    if (name == "GraphEdit1" || name == "GraphEdit2") {
        GraphEdit1KeyPress(Key);
        return true;
    }
    TEdit* e = editByName(name);
    if (!e) return false;
    using Handler = void (TMainForm::*)(TEdit&, char32_t&);
    // Fields with the same rules share a handler, and Sender tells it which field was typed in. A
    // name must stand in editByName's table as well, because the lookup there comes first and ends
    // the call for names it lacks.
    static const std::pair<std::string_view, Handler> handlers[] = {
        {"GeneralEdit1", &TMainForm::GeneralEdit1KeyPress}, {"SysEdit1", &TMainForm::SysEdit1KeyPress},
        {"SysEdit2", &TMainForm::SysEdit2KeyPress},         {"SysEdit3", &TMainForm::SysEdit2KeyPress},
        {"SysEdit4", &TMainForm::SysEdit4KeyPress},         {"SysEdit5", &TMainForm::SysEdit4KeyPress},
        {"SysEdit6", &TMainForm::SysEdit6KeyPress},         {"SysEdit7", &TMainForm::SysEdit6KeyPress},
        {"SysEdit8", &TMainForm::SysEdit6KeyPress},         {"DivEdit1", &TMainForm::DivEdit1KeyPress},
        {"DivEdit2", &TMainForm::DivEdit2KeyPress},         {"SimpleEdit1", &TMainForm::SimpleEdit1KeyPress},
        {"SimpleEdit2", &TMainForm::SimpleEdit2KeyPress},   {"XEdit1", &TMainForm::XEdit1KeyPress},
        {"XEdit2", &TMainForm::XEdit2KeyPress},             {"XEdit3", &TMainForm::XEdit2KeyPress},
        {"XEdit4", &TMainForm::XEdit2KeyPress},             {"MnEdit1", &TMainForm::MnEdit1KeyPress},
        {"MnEdit2", &TMainForm::MnEdit1KeyPress},           {"MnEdit3", &TMainForm::MnEdit3KeyPress},
        {"MnEdit4", &TMainForm::MnEdit3KeyPress},           {"MnEdit5", &TMainForm::MnEdit5KeyPress},
        {"GraphEdit3", &TMainForm::GraphEdit3KeyPress},     {"GraphEdit4", &TMainForm::GraphEdit3KeyPress},
        {"GraphEdit5", &TMainForm::GraphEdit3KeyPress},     {"GraphEdit6", &TMainForm::GraphEdit3KeyPress},
    };
    for (const auto& [field, handler] : handlers)
        if (field == name) {
            (this->*handler)(*e, Key);
            return true;
        }
    // Both tables hold the same names now, so this is reached only once a field is added to
    // editByName and not here.
    return false;
}

}  // namespace qv
