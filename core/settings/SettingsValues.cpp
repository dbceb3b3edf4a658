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

bool showsOnAnyScreen(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                      const std::vector<ScreenRect>& screens) {
    const std::int64_t l = left, t = top, r = l + std::max(width, 1), b = t + std::max(height, 1);
    for (const ScreenRect& s : screens) {
        const std::int64_t sl = s.left, st = s.top, sr = sl + s.width, sb = st + s.height;
        if (l < sr && r > sl && t < sb && b > st) return true;
    }
    return false;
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

SettingsValues readSettings(const SettingsStore& store, const SettingsDefaults& defaults) {
    SettingsValues v(defaults);
    // The general values come first in the read order, so the mode and flags that
    // decide the later groups are known by the time those groups are reached.
    bool storedPlace = false;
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
        if (!v.read_[g]) {
            // A window keeps its current size and opens centred; the rest start at their unread values.
            if (!isWindowDefault(e.defaultFrom)) v.setFromText(id, e.unreadText);
            continue;
        }
        if (auto text = store.value(std::string(e.section), std::string(e.name))) {
            if (e.group == SettingGroup::Position && readStoredInteger(*text)) storedPlace = true;
            v.setFromText(id, *text);
        }
    }
    // A place stored on a screen that is gone (another monitor layout) would hide the window.
    if (storedPlace && defaults.window && !defaults.window->screens.empty() && v.has(Setting::Left) &&
        v.has(Setting::Top) &&
        !showsOnAnyScreen(v.integer(Setting::Left), v.integer(Setting::Top), v.integer(Setting::Width),
                          v.integer(Setting::Height), defaults.window->screens)) {
        v.setInteger(Setting::Left, centredLeft(defaults.window->screen, v.integer(Setting::Width)));
        v.setInteger(Setting::Top, centredTop(defaults.window->screen, v.integer(Setting::Height)));
    }
    return v;
}

SettingsValues readEverySetting(const SettingsStore& store, const SettingsDefaults& defaults) {
    SettingsValues v(defaults);
    for (Setting id : readOrder()) {
        const SettingEntry& e = settingEntry(id);
        if (auto text = store.value(std::string(e.section), std::string(e.name))) v.setFromText(id, *text);
    }
    return v;
}

void writeSettings(SettingsStore& store, const SettingsValues& values, WindowShow shown) {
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
        store.setValue(std::string(e.section), std::string(e.name), text);
    }
}

}  // namespace qv
