#pragma once
// The program's settings in memory, one value per entry of the settings table,
// and the two passes that move them to and from a SettingsStore.
//
// Reading: a value that is not stored, an integer or Boolean whose text is
// not a decimal integer, or an integer outside its range, gives its default
// (the window's size and place are kept to the screens instead); any non-zero integer is true; the
// autosave mode reads 0 and 1 as themselves and anything else as 2.
// Which groups are read and written:
//   mode 0 ("save nothing")  the general sections only;
//   mode 1 (the user's flags) components, position and size each by its flag;
//   mode 2 ("save all")       every group, whatever the flags.
// WindowState goes with every mode but 0, and a maximized or minimized window
// does not write its size, so the last normal size survives.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace qv {

struct ScreenRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// What the window tells the reader, for the defaults that need a window.
struct WindowMetrics {
    std::int32_t width = 0;   // the window's current size
    std::int32_t height = 0;
    ScreenRect screen;        // the screen a new window is centred on
    // Every screen there is; a stored place that shows no pixel on any of
    // them is dropped for the centred one. Empty: no check.
    std::vector<ScreenRect> screens;
};

struct SettingsDefaults {
    std::string languagePath = "Data\\russian.lng";  // the language path in force
    char decimalSeparator = ',';                     // for the default graph step
    // Without a window, Top, Left, Width and Height have no default and stay
    // empty unless stored.
    std::optional<WindowMetrics> window;
};

enum class WindowShow { Normal, Maximized, Minimized };

class SettingsValues {
public:
    // Every value at its default, as a first start reads them (Top, Left, Width
    // and Height empty).
    SettingsValues() : SettingsValues(SettingsDefaults{}) {}
    explicit SettingsValues(const SettingsDefaults& defaults);

    // Typed access; asking an entry for another type, or an empty value for
    // its number, is a programming error (std::logic_error).
    std::int32_t integer(Setting id) const;
    bool boolean(Setting id) const;
    const std::string& text(Setting id) const;
    bool has(Setting id) const;

    void setInteger(Setting id, std::int32_t value);  // the mode is kept to 0, 1 or 2
    void setBoolean(Setting id, bool value);
    void setText(Setting id, std::string value);
    void clear(Setting id);

    // The value as the store holds it: decimal, "1"/"0", or the text itself.
    std::string storedText(Setting id) const;

    // The autosave mode (0, 1 or 2) and whether a group is read and written
    // under the mode and flags held now.
    int mode() const { return integer(Setting::AutoSave_auto); }
    bool groupActive(SettingGroup group) const;

    // Whether the last read took the group from the store (else its values
    // hold their unread values and the window keeps its design state).
    bool groupRead(SettingGroup group) const { return read_[static_cast<int>(group)]; }

    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;

private:
    struct Value {
        bool present = false;
        std::int32_t number = 0;
        std::string text;
        friend bool operator==(const Value&, const Value&) = default;
    };
    void setFromText(Setting id, std::string_view text);
    // As setFromText, and an integer outside its range leaves the default.
    void setFromStored(Setting id, std::string_view text);
    Value& slot(Setting id, SettingType type);
    const Value& slot(Setting id, SettingType type) const;

    std::vector<Value> values_;
    bool read_[5] = {true, true, true, true, true};

    friend SettingsValues readSettings(const SettingsStore&, const SettingsDefaults&);
    friend SettingsValues readEverySetting(const SettingsStore&, const SettingsDefaults&);
};

// The settings as the program reads them at start-up, group by group in the read
// order; a group that is not read starts at its unread values.
SettingsValues readSettings(const SettingsStore& store, const SettingsDefaults& defaults);

// The graph page's and the graph options' values: when their group is not read
// they start as at a first start rather than at their unread values.
bool keepsFirstStartValueUnread(const SettingEntry& e);

// Every value as it would read, whatever the groups (what is stored, shown).
SettingsValues readEverySetting(const SettingsStore& store, const SettingsDefaults& defaults);

// Puts the values the mode and flags select into the store, in the write order.
// `shown` is the window's state now: it gives WindowState, and only a normal
// window writes its size. Values not written keep what the store held. The
// caller makes them lasting with store.save(). With asRead (the values as the
// run read them, or last wrote them), a value that is still as read goes to the
// store as kept, so that another program's newer value of it stays.
void writeSettings(SettingsStore& store, const SettingsValues& values, WindowShow shown,
                   const SettingsValues* asRead = nullptr);

// The rules of reading one stored text: the integer, or nothing when the text
// (blanks around it aside) is no decimal integer in the 32-bit range.
std::optional<std::int32_t> readStoredInteger(std::string_view text);

// The place of a window of the given size centred on a screen (halvings
// truncated toward zero).
std::int32_t centredLeft(const ScreenRect& screen, std::int32_t width);
std::int32_t centredTop(const ScreenRect& screen, std::int32_t height);

}  // namespace qv
