#include "IniSettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

// Far beyond any settings file the program writes; a bigger one is not ours.
constexpr std::uintmax_t kLargestFile = 16u << 20;

}  // namespace

fs::path settingsFilePath(const std::optional<fs::path>& home) {
    if (home) return fs::absolute(*home) / "Quorvanta2.ini";
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        config = xdg;
    else if (const char* h = std::getenv("HOME"); h && *h)
        config = fs::path(h) / ".config";
    else
        config = fs::current_path() / ".config";
    return config / "Halvetto" / "Quorvanta2.ini";
}

IniSettingsStore::IniSettingsStore(fs::path file, AtomicWriter& writer) : file_(std::move(file)), writer_(&writer) {
    load();
}

IniSettingsStore::IniSettingsStore(fs::path file) : file_(std::move(file)), writer_(nullptr) { load(); }

void IniSettingsStore::load() {
    std::error_code ec;
    const fs::file_status st = fs::status(file_, ec);
    if (st.type() == fs::file_type::not_found) return;
    // Opening a pipe or a device would block or read without end.
    if (ec || st.type() != fs::file_type::regular) {
        loadProblem_ = file_.string() + ": not a regular file";
        return;
    }
    const std::uintmax_t size = fs::file_size(file_, ec);
    if (ec || size > kLargestFile) {
        loadProblem_ = file_.string() + ": too large for a settings file";
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::string text;
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        loadProblem_ = file_.string() + ": cannot be read";
        return;
    }
    std::string why;
    if (auto doc = parseIni(text, &why))
        document_ = std::move(*doc);
    else
        loadProblem_ = file_.string() + ": " + why;
}

std::optional<std::string> IniSettingsStore::value(const std::string& section, const std::string& name) const {
    if (const std::string* text = document_.find(section, name)) return *text;
    return std::nullopt;
}

void IniSettingsStore::setValue(const std::string& section, const std::string& name, const std::string& text) {
    document_.set(section, name, text);
}

bool IniSettingsStore::save(std::string& reason) {
    if (!writer_) {
        reason = file_.string() + ": the settings are only read here";
        return false;
    }
    std::error_code ec;
    const fs::path folder = file_.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            reason = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    if (!writer_->writeFile(file_, serialiseIni(document_), reason)) return false;
    loadProblem_.clear();
    return true;
}

}  // namespace qv
