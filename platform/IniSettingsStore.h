#pragma once
// The settings store of this machine: an INI file of the program's own (see
// settings/IniFormat.h), read once when the store is made. A save merges: under
// the file's lock it reads the file again and writes over what it holds now
// only the values this run changed, so that two programs that close one after
// the other both keep their changes, and whatever a person or another program
// put into the file stays. A file that is not UTF-8 is read as Windows-1251 and
// written back so while every value fits that code page. A file that could not
// be read is never replaced.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/AtomicWrite.h"
#include "base/TextFile.h"
#include "settings/IniFormat.h"
#include "settings/SettingsStore.h"

namespace qv {

// DIR/Quorvanta2.ini when the program runs with --home DIR, else
// $XDG_CONFIG_HOME/Halvetto/Quorvanta2.ini (~/.config/Halvetto/... when that is
// not set or not an absolute path).
std::filesystem::path settingsFilePath(const std::optional<std::filesystem::path>& home);

class IniSettingsStore : public SettingsStore {
public:
    // Far beyond any settings file; a bigger one is not read.
    static constexpr std::size_t LargestFile = std::size_t{64} << 20;

    // Long enough for another window's save; a holder beyond it has hung.
    static constexpr std::chrono::milliseconds DefaultLockWait{5000};

    // A store that saves through the writer, waiting up to lockWait for the file's lock.
    IniSettingsStore(std::filesystem::path file, AtomicWriter& writer, std::chrono::milliseconds lockWait = DefaultLockWait);
    // A store that only reads: save() refuses.
    explicit IniSettingsStore(std::filesystem::path file);

    std::optional<std::string> value(const std::string& section, const std::string& name) const override;
    void setValue(const std::string& section, const std::string& name, const std::string& text) override;
    // Written unless another program changed the value since this run read it.
    void keepValue(const std::string& section, const std::string& name, const std::string& text) override;
    // Creates the file's folder when needed and merges this run's changes into the file.
    bool save(std::string& reason) override;
    SettingsProblem readProblem() const override { return readProblem_; }
    SettingsProblem saveProblem() const override { return saveProblem_; }

    const std::filesystem::path& file() const { return file_; }

private:
    IniSettingsStore(std::filesystem::path file, AtomicWriter* writer, std::chrono::milliseconds lockWait);

    struct Change {
        std::string section, name, text;
    };
    // The file now: true with its document (empty when there is none) and the
    // encoding it is kept in, else the problem.
    bool readFile(IniDocument& document, SettingsProblem& problem, TextEncoding& encoding) const;
    bool refuse(SettingsProblem problem, std::string& reason);

    std::filesystem::path file_;
    AtomicWriter* writer_;
    std::chrono::milliseconds lockWait_;
    IniDocument read_;             // the file as this run last read or wrote it
    std::vector<Change> changes_;  // what this run set differently, in the order it was set
    std::vector<Change> kept_;     // what this run holds unchanged, for a file that lacks it
    SettingsProblem readProblem_;
    SettingsProblem saveProblem_;
};

}  // namespace qv
