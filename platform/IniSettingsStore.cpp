#include "IniSettingsStore.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "FileLock.h"
#include "RegularFile.h"
#include "base/AsciiCase.h"
#include "base/TextFile.h"

namespace qv {

namespace fs = std::filesystem;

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

IniSettingsStore::IniSettingsStore(fs::path file, AtomicWriter& writer, std::chrono::milliseconds lockWait)
    : IniSettingsStore(std::move(file), &writer, lockWait) {}

IniSettingsStore::IniSettingsStore(fs::path file) : IniSettingsStore(std::move(file), nullptr, DefaultLockWait) {}

IniSettingsStore::IniSettingsStore(fs::path file, AtomicWriter* writer, std::chrono::milliseconds lockWait)
    : file_(std::move(file)), writer_(writer), lockWait_(lockWait) {
    TextEncoding encoding = TextEncoding::Utf8;
    if (readFile(read_, readProblem_, encoding) && read_.firstBadLine() != 0) {
        readProblem_.kind = SettingsProblem::Kind::BadLine;
        readProblem_.line = read_.firstBadLine();
        readProblem_.reason = file_.string();  // the box names the line by its number only
    }
}

bool IniSettingsStore::readFile(IniDocument& document, SettingsProblem& problem, TextEncoding& encoding) const {
    const FileRead r = readRegularFile(file_, LargestFile);
    if (r.status == ReadStatus::Missing) {
        document = IniDocument{};
        encoding = TextEncoding::Utf8;
        return true;
    }
    problem.kind = SettingsProblem::Kind::Unreadable;
    if (r.status != ReadStatus::Ok) {
        problem.reason = file_.string() + ": " + r.reason;
        return false;
    }
    std::string why;
    // A file of an older run or another editor may be Windows-1251 (as the
    // history and the sets are): read it as such, and write it back so.
    encoding = detectEncoding(r.data);
    auto parsed = encoding == TextEncoding::Windows1251 ? parseIni(decodeText(r.data), &why) : parseIni(r.data, &why);
    if (!parsed) {
        // Another encoding or no text at all: reading it as UTF-8 and writing it back would spoil it.
        problem.reason = file_.string() + ": " + why;
        return false;
    }
    problem = {};
    document = std::move(*parsed);
    return true;
}

namespace {
template <class List>
auto findIn(const List& list, const std::string& section, const std::string& name) -> decltype(&list.front()) {
    for (const auto& c : list)
        if (equalIgnoringAsciiCase(c.section, section) && equalIgnoringAsciiCase(c.name, name)) return &c;
    return nullptr;
}
}  // namespace

std::optional<std::string> IniSettingsStore::value(const std::string& section, const std::string& name) const {
    if (const auto* c = findIn(changes_, section, name)) return c->text;
    if (const auto* c = findIn(kept_, section, name)) return c->text;
    if (const std::string* text = read_.find(section, name)) return *text;
    return std::nullopt;
}

void IniSettingsStore::keepValue(const std::string& section, const std::string& name, const std::string& text) {
    auto same = [&](const Change& c) { return equalIgnoringAsciiCase(c.section, section) && equalIgnoringAsciiCase(c.name, name); };
    std::erase_if(changes_, same);
    std::erase_if(kept_, same);
    kept_.push_back(Change{section, name, text});
}

void IniSettingsStore::setValue(const std::string& section, const std::string& name, const std::string& text) {
    auto same = [&](const Change& c) { return equalIgnoringAsciiCase(c.section, section) && equalIgnoringAsciiCase(c.name, name); };
    std::erase_if(changes_, same);
    std::erase_if(kept_, same);
    // A value set as it was read is no change of this run: another program's
    // newer value of it must not be overwritten.
    const std::string* was = read_.find(section, name);
    if (!was || *was != text)
        changes_.push_back(Change{section, name, text});
}

bool IniSettingsStore::refuse(SettingsProblem problem, std::string& reason) {
    reason = problem.reason;
    saveProblem_ = std::move(problem);
    return false;
}

bool IniSettingsStore::save(std::string& reason) {
    saveProblem_ = {};
    if (!writer_)
        return refuse({SettingsProblem::Kind::Failed, 0, file_.string() + ": the settings are only read here"},
                      reason);
    std::error_code ec;
    const fs::path folder = file_.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return refuse({SettingsProblem::Kind::Failed, 0, "cannot create " + folder.string() + ": " + ec.message()}, reason);
    }
    std::string why;
    const auto lock = FileLock::acquire(file_, lockWait_, why);
    if (!lock) return refuse({SettingsProblem::Kind::Locked, 0, why}, reason);

    // What the file holds now, which another program may have changed since this run read it.
    IniDocument now;
    SettingsProblem problem;
    TextEncoding encoding = TextEncoding::Utf8;
    if (!readFile(now, problem, encoding)) return refuse(problem, reason);
    for (const Change& c : changes_) now.set(c.section, c.name, c.text);
    // A value this run kept goes in unless another program changed it since
    // this run read it (so a size kept to the screen replaces the huge one).
    for (const Change& c : kept_) {
        const std::string* theirs = now.find(c.section, c.name);
        const std::string* was = read_.find(c.section, c.name);
        if (!theirs || (was && *theirs == *was)) now.set(c.section, c.name, c.text);
    }
    const std::string text = serialiseIni(now);
    // A Windows-1251 file stays so, unless a value has no place in that code
    // page: then the whole file goes over to UTF-8, nothing lost.
    std::optional<std::string> bytes;
    if (encoding == TextEncoding::Windows1251) bytes = encodeText(text, encoding);
    if (!writer_->writeFile(file_, bytes ? *bytes : text, why)) return refuse({SettingsProblem::Kind::Failed, 0, why}, reason);

    // Lines that did not read are comments in the file now: the next read takes them as such.
    auto written = parseIni(text);
    read_ = written ? std::move(*written) : std::move(now);
    changes_.clear();
    kept_.clear();
    return true;
}

}  // namespace qv
