#pragma once
// Where the program keeps its settings between runs: named values in named
// sections, each value raw text. The file adapter lives in platform/; tests use
// the in-memory store.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace qv {

// What went wrong with the stored settings, for the box the window shows.
struct SettingsProblem {
    enum class Kind {
        None,
        Unreadable,  // the file is there but cannot be read (not a file, no access, not text): left as it is
        BadLine,     // some lines do not read; the rest does (line holds the first of them)
        Locked,      // another writer holds the file, or its lock cannot be taken
        Failed,      // the save failed otherwise (a folder that cannot be made, a full disk)
    };
    Kind kind = Kind::None;
    std::size_t line = 0;
    std::string reason;  // the file and the system's words (BadLine: the file); never a line's content
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or nothing when the value is not stored.
    virtual std::optional<std::string> value(const std::string& section, const std::string& name) const = 0;
    virtual void setValue(const std::string& section, const std::string& name, const std::string& text) = 0;
    // A value this run did not change: a store that others write too keeps
    // the newer value another program put there meanwhile; else it is set.
    virtual void keepValue(const std::string& section, const std::string& name, const std::string& text) {
        setValue(section, name, text);
    }
    // Makes what was set lasting; false with the reason when that failed.
    virtual bool save(std::string& reason) = 0;
    // What the reading of the stored settings met, and why the last save failed.
    virtual SettingsProblem readProblem() const { return {}; }
    virtual SettingsProblem saveProblem() const { return {}; }
};

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> value(const std::string& section, const std::string& name) const override {
        auto it = values_.find({section, name});
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void setValue(const std::string& section, const std::string& name, const std::string& text) override {
        values_[{section, name}] = text;
    }
    bool save(std::string&) override {
        ++saves;
        return true;
    }
    const std::map<std::pair<std::string, std::string>, std::string>& values() const { return values_; }
    int saves = 0;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace qv
