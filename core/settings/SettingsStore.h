#pragma once
// Where the program keeps its settings between runs: named values in named
// sections, each value raw text. The file adapter lives in platform/; tests use
// the in-memory store.

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace qv {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or nothing when the value is not stored.
    virtual std::optional<std::string> value(const std::string& section, const std::string& name) const = 0;
    virtual void setValue(const std::string& section, const std::string& name, const std::string& text) = 0;
    // Makes what was set lasting; false with the reason when that failed.
    virtual bool save(std::string& reason) = 0;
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
