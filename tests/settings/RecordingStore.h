#pragma once
// An in-memory store that remembers the order in which values were asked for
// and set, to check the read and write sequences.

#include <string>
#include <vector>

#include "settings/SettingsStore.h"

namespace qv::test {

class RecordingStore : public MemorySettingsStore {
public:
    std::optional<std::string> value(const std::string& section, const std::string& name) const override {
        reads.push_back(section + "\\" + name);
        return MemorySettingsStore::value(section, name);
    }
    void setValue(const std::string& section, const std::string& name, const std::string& text) override {
        writes.push_back(section + "\\" + name);
        MemorySettingsStore::setValue(section, name, text);
    }
    mutable std::vector<std::string> reads;
    std::vector<std::string> writes;
};

}  // namespace qv::test
