#include "settings/SettingsValues.h"

#include <algorithm>
#include <stdexcept>

#include "base/DecimalText.h"

namespace qv {

namespace {

std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

bool isWindowDefault(DefaultFrom from) {
    return from == DefaultFrom::WindowTop || from == DefaultFrom::WindowLeft || from == DefaultFrom::WindowWidth ||
           from == DefaultFrom::WindowHeight;
}

// The values a stored integer may take; one outside them is read as its
// default. The window's place and size are kept to the screens instead, the
// priority follows the options dialog's rule, and the rest take any value.
struct StoredRange {
    Setting id;
    std::int32_t low, high;
};
constexpr StoredRange kStoredRanges[] = {
    {Setting::ActivePage, 0, 6},          // the main window's seven pages
    {Setting::SimpleColCount, 1, 1000},   // the primes table's columns
    {Setting::WindowState, 0, 1},
    {Setting::Graph1Color1, 0, 0xFFFFFF}, // 00BBGGRR
    {Setting::Graph1Color2, 0, 0xFFFFFF},
    {Setting::Graph2Color1, 0, 0xFFFFFF},
    {Setting::Graph2Color2, 0, 0xFFFFFF},
    {Setting::FGIndex, 0, 15},            // the 16-colour grid
    {Setting::BGIndex, 0, 15},
    {Setting::GraphH, 0, 16384},          // 0: no size of the user's; else the largest picture
    {Setting::GraphW, 0, 16384},
    {Setting::IndexVis, 0, 1},            // the two places of the scale numbers
};

bool inStoredRange(Setting id, std::int32_t n) {
    for (const StoredRange& r : kStoredRanges)
        if (r.id == id) return n >= r.low && n <= r.high;
    return true;
}

std::int64_t overlap(std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h, const ScreenRect& s) {
    const std::int64_t x = std::min(l + w, std::int64_t(s.left) + s.width) - std::max(l, std::int64_t(s.left));
    const std::int64_t y = std::min(t + h, std::int64_t(s.top) + s.height) - std::max(t, std::int64_t(s.top));
    return x > 0 && y > 0 ? x * y : 0;
}

// The stored size is kept to the screen the window opens on (a hand-edited
// 2147483647 would ask for a window of gigabytes) and the stored place to that
// screen; a place on a screen that is gone (another monitor layout) would hide
// the window, and gives the centred one.
void fitToScreens(SettingsValues& v, bool storedPlace, const WindowMetrics& window) {
    if (!v.has(Setting::Width) || !v.has(Setting::Height)) return;
    const std::int64_t w = std::max(v.integer(Setting::Width), 1), h = std::max(v.integer(Setting::Height), 1);
    const ScreenRect* on = &window.screen;
    bool placed = storedPlace && v.has(Setting::Left) && v.has(Setting::Top);
    if (placed) {
        std::int64_t best = 0;
        for (const ScreenRect& s : window.screens)
            if (const std::int64_t a = overlap(v.integer(Setting::Left), v.integer(Setting::Top), w, h, s); a > best) {
                best = a;
                on = &s;
            }
        placed = best > 0;
    }
    const std::int32_t width = static_cast<std::int32_t>(std::min<std::int64_t>(w, std::max(on->width, 1)));
    const std::int32_t height = static_cast<std::int32_t>(std::min<std::int64_t>(h, std::max(on->height, 1)));
    v.setInteger(Setting::Width, width);
    v.setInteger(Setting::Height, height);
    if (placed) {
        auto keep = [](std::int64_t at, std::int64_t from, std::int64_t room) {
            return clampToInt32(std::clamp(at, from, from + std::max<std::int64_t>(room, 0)));
        };
        v.setInteger(Setting::Left, keep(v.integer(Setting::Left), on->left, std::int64_t(on->width) - width));
        v.setInteger(Setting::Top, keep(v.integer(Setting::Top), on->top, std::int64_t(on->height) - height));
    } else if (v.has(Setting::Left) && v.has(Setting::Top)) {
        v.setInteger(Setting::Left, centredLeft(window.screen, width));
        v.setInteger(Setting::Top, centredTop(window.screen, height));
    }
}

}  // namespace

std::optional<std::int32_t> readStoredInteger(std::string_view text) {
    // A hand-edited "priority = 3" still means 3.
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return parseDecimalInt(text);
}

std::int32_t centredLeft(const ScreenRect& screen, std::int32_t width) {
    return clampToInt32(std::int64_t(screen.left) + (std::int64_t(screen.width) - width) / 2);
}

std::int32_t centredTop(const ScreenRect& screen, std::int32_t height) {
    return clampToInt32(std::int64_t(screen.top) + (std::int64_t(screen.height) - height) / 2);
}

SettingsValues::SettingsValues(const SettingsDefaults& defaults) : values_(kSettingCount) {
    for (const SettingEntry& e : settingsTable()) {
        switch (e.defaultFrom) {
        case DefaultFrom::Table:
            setFromText(e.id, e.defaultText);
            break;
        case DefaultFrom::LanguagePath:
            setFromText(e.id, defaults.languagePath);
            break;
        case DefaultFrom::Decimal: {
            std::string t(e.defaultText);
            std::replace(t.begin(), t.end(), ',', defaults.decimalSeparator);
            setFromText(e.id, t);
            break;
        }
        case DefaultFrom::WindowWidth:
            if (defaults.window) setInteger(e.id, defaults.window->width);
            break;
        case DefaultFrom::WindowHeight:
            if (defaults.window) setInteger(e.id, defaults.window->height);
            break;
        case DefaultFrom::WindowLeft:
            if (defaults.window) setInteger(e.id, centredLeft(defaults.window->screen, defaults.window->width));
            break;
        case DefaultFrom::WindowTop:
            if (defaults.window) setInteger(e.id, centredTop(defaults.window->screen, defaults.window->height));
            break;
        }
    }
}

SettingsValues::Value& SettingsValues::slot(Setting id, SettingType type) {
    return const_cast<Value&>(static_cast<const SettingsValues*>(this)->slot(id, type));
}

const SettingsValues::Value& SettingsValues::slot(Setting id, SettingType type) const {
    const SettingEntry& e = settingEntry(id);
    const bool numeric = type == SettingType::Integer || type == SettingType::Mode;
    const bool fits = e.type == type || (numeric && (e.type == SettingType::Integer || e.type == SettingType::Mode));
    if (!fits) throw std::logic_error("setting " + std::string(e.name) + " has another type");
    return values_[static_cast<int>(id)];
}

std::int32_t SettingsValues::integer(Setting id) const {
    const Value& v = slot(id, SettingType::Integer);
    if (!v.present) throw std::logic_error("setting " + std::string(settingEntry(id).name) + " holds no value");
    return v.number;
}

bool SettingsValues::boolean(Setting id) const { return slot(id, SettingType::Boolean).number != 0; }

const std::string& SettingsValues::text(Setting id) const { return slot(id, SettingType::Text).text; }

bool SettingsValues::has(Setting id) const { return values_[static_cast<int>(settingEntry(id).id)].present; }

void SettingsValues::setInteger(Setting id, std::int32_t value) {
    Value& v = slot(id, SettingType::Integer);
    if (settingEntry(id).type == SettingType::Mode && value != 0 && value != 1) value = 2;
    v.present = true;
    v.number = value;
}

void SettingsValues::setBoolean(Setting id, bool value) {
    Value& v = slot(id, SettingType::Boolean);
    v.present = true;
    v.number = value ? 1 : 0;
}

void SettingsValues::setText(Setting id, std::string value) {
    Value& v = slot(id, SettingType::Text);
    v.present = true;
    v.text = std::move(value);
}

void SettingsValues::clear(Setting id) { values_[static_cast<int>(settingEntry(id).id)] = Value{}; }

// Sets from a text of the store's form; a text that does not read leaves the value as it is.
void SettingsValues::setFromText(Setting id, std::string_view text) {
    const SettingEntry& e = settingEntry(id);
    if (e.type == SettingType::Text) {
        setText(id, std::string(text));
        return;
    }
    auto n = readStoredInteger(text);
    if (!n) return;
    if (e.type == SettingType::Boolean)
        setBoolean(id, *n != 0);
    else
        setInteger(id, *n);
}

void SettingsValues::setFromStored(Setting id, std::string_view text) {
    const SettingEntry& e = settingEntry(id);
    if (e.type == SettingType::Integer) {
        if (auto n = readStoredInteger(text); n && !inStoredRange(id, *n)) return;
    }
    setFromText(id, text);
}

std::string SettingsValues::storedText(Setting id) const {
    const SettingEntry& e = settingEntry(id);
    const Value& v = values_[static_cast<int>(id)];
    if (!v.present) return {};
    switch (e.type) {
    case SettingType::Text:
        return v.text;
    case SettingType::Boolean:
        return v.number ? "1" : "0";
    case SettingType::Integer:
    case SettingType::Mode:
        break;
    }
    return std::to_string(v.number);
}

bool SettingsValues::groupActive(SettingGroup group) const {
    if (group == SettingGroup::General) return true;
    const int m = mode();
    if (m == 0) return false;
    switch (group) {
    case SettingGroup::Components:
        return m == 2 || boolean(Setting::AutoSave_components);
    case SettingGroup::Position:
        return m == 2 || boolean(Setting::AutoSave_position);
    case SettingGroup::Size:
        return m == 2 || boolean(Setting::AutoSave_size);
    case SettingGroup::General:
    case SettingGroup::Window:
        break;
    }
    return true;
}

bool keepsFirstStartValueUnread(const SettingEntry& e) {
    // Whether the graph page opens by itself on the first visit follows the
    // unread rule like the page that opens at start.
    return e.group == SettingGroup::Components && e.section == "MainForm\\graph" &&
           e.id != Setting::GraphPageFirstVisible;
}

SettingsValues readSettings(const SettingsStore& store, const SettingsDefaults& defaults) {
    SettingsValues v(defaults);
    // The general values come first in the read order, so the mode and flags that
    // decide the later groups are known by the time those groups are reached.
    bool storedPlace = false;
    bool oddMode = false;
    for (Setting id : readOrder()) {
        const SettingEntry& e = settingEntry(id);
        if ((id == Setting::Left || id == Setting::Top) && defaults.window) {
            // Centred for the size now in force, which the size group may just have changed.
            const ScreenRect& screen = defaults.window->screen;
            if (id == Setting::Left)
                v.setInteger(id, centredLeft(screen, v.integer(Setting::Width)));
            else
                v.setInteger(id, centredTop(screen, v.integer(Setting::Height)));
        }
        const int g = static_cast<int>(e.group);
        v.read_[g] = v.groupActive(e.group);
        // A stored mode that is none of 0, 1 and 2 counts as 2, but only a 2
        // itself reads the components without their flag.
        if (e.group == SettingGroup::Components && oddMode && !v.boolean(Setting::AutoSave_components))
            v.read_[g] = false;
        if (!v.read_[g]) {
            // A window keeps its current size and opens centred; the graph keeps
            // the values of a first start, since zeros there draw an invisible
            // graph; the rest start at their unread values.
            if (!isWindowDefault(e.defaultFrom) && !keepsFirstStartValueUnread(e)) v.setFromText(id, e.unreadText);
            continue;
        }
        if (auto text = store.value(std::string(e.section), std::string(e.name))) {
            if (e.group == SettingGroup::Position && readStoredInteger(*text)) storedPlace = true;
            if (id == Setting::AutoSave_auto)
                if (auto n = readStoredInteger(*text)) oddMode = *n != 0 && *n != 1 && *n != 2;
            v.setFromStored(id, *text);
        }
    }
    if (defaults.window && !defaults.window->screens.empty()) fitToScreens(v, storedPlace, *defaults.window);
    return v;
}

SettingsValues readEverySetting(const SettingsStore& store, const SettingsDefaults& defaults) {
    SettingsValues v(defaults);
    for (Setting id : readOrder()) {
        const SettingEntry& e = settingEntry(id);
        if (auto text = store.value(std::string(e.section), std::string(e.name))) v.setFromStored(id, *text);
    }
    return v;
}

void writeSettings(SettingsStore& store, const SettingsValues& values, WindowShow shown,
                   const SettingsValues* asRead) {
    for (Setting id : writeOrder()) {
        const SettingEntry& e = settingEntry(id);
        if (!values.groupActive(e.group)) continue;
        std::string text;
        if (id == Setting::WindowState) {
            text = shown == WindowShow::Maximized ? "1" : "0";
        } else {
            // A maximized or minimized window's size is not the one to come back to.
            if (e.group == SettingGroup::Size && shown != WindowShow::Normal) continue;
            if (!values.has(id)) continue;
            text = values.storedText(id);
        }
        if (asRead && asRead->storedText(id) == text)
            store.keepValue(std::string(e.section), std::string(e.name), text);
        else
            store.setValue(std::string(e.section), std::string(e.name), text);
    }
}

}  // namespace qv
