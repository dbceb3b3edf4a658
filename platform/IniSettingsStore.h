#pragma once
// The settings store of this machine: an INI file of the program's own (see
// settings/IniFormat.h), read once when the store is made and replaced whole,
// atomically, at each save.

#include <filesystem>
#include <optional>
#include <string>

#include "base/AtomicWrite.h"
#include "settings/IniFormat.h"
#include "settings/SettingsStore.h"

namespace qv {

// DIR/Quorvanta2.ini when the program runs with --home DIR, else
// $XDG_CONFIG_HOME/Halvetto/Quorvanta2.ini (~/.config/Halvetto/... when that is
// not set or not an absolute path).
std::filesystem::path settingsFilePath(const std::optional<std::filesystem::path>& home);

class IniSettingsStore : public SettingsStore {
public:
    // A store that saves through the writer.
    IniSettingsStore(std::filesystem::path file, AtomicWriter& writer);
    // A store that only reads: save() refuses.
    explicit IniSettingsStore(std::filesystem::path file);

    std::optional<std::string> value(const std::string& section, const std::string& name) const override;
    void setValue(const std::string& section, const std::string& name, const std::string& text) override;
    // Creates the file's folder when needed and replaces the file.
    bool save(std::string& reason) override;

    const std::filesystem::path& file() const { return file_; }
    // Why the file that was there could not be read (it then reads as no values
    // and the next save replaces it); empty when it read or did not exist.
    const std::string& loadProblem() const { return loadProblem_; }

private:
    void load();

    std::filesystem::path file_;
    AtomicWriter* writer_;
    IniDocument document_;
    std::string loadProblem_;
};

}  // namespace qv
