#pragma once
// Stand-ins for the export's outside world: a workbook that records its cells,
// an atomic writer on std::filesystem, and a desk whose opener can be told to fail.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "export/SpreadsheetDesk.h"
#include "export/WorkbookWriter.h"
#include "base/AtomicWrite.h"

namespace qv::test {

struct RecordedCell {
    bool number = false;
    double value = 0;
    std::string text;
    bool operator==(const RecordedCell&) const = default;
};
inline RecordedCell num(double v) { return {true, v, {}}; }
inline RecordedCell txt(std::string s) { return {false, 0, std::move(s)}; }

struct RecordedSheet {
    std::string name;
    std::map<std::uint32_t, std::map<int, RecordedCell>> rows;  // only the cells written
    std::uint32_t lastRow() const { return rows.empty() ? 0 : rows.rbegin()->first; }
    const RecordedCell* at(std::uint32_t row, int col) const {
        auto r = rows.find(row);
        if (r == rows.end()) return nullptr;
        auto c = r->second.find(col);
        return c == r->second.end() ? nullptr : &c->second;
    }
};

// Records what it is given; calls can be made to fail. close() writes the
// recorded cells into its file as text, as a real workbook would appear there.
class RecordingBook : public WorkbookWriter {
public:
    std::filesystem::path file;
    std::vector<RecordedSheet> sheets;
    int failAtCall = -1;  // the call (counted from 0) that fails
    bool failClose = false;
    bool closed = false;
    bool* dropped = nullptr;  // set when destroyed without a close
    int calls = 0;
    bool rowsAscend = true;   // every cell lay in a row at or after the previous one

    ~RecordingBook() override {
        if (dropped && !closed) *dropped = true;
    }
    bool beginSheet(const std::string& name) override {
        if (failNow()) return false;
        sheets.push_back({name, {}});
        last_ = 0;
        return true;
    }
    bool writeNumber(std::uint32_t row, int col, double v) override { return put(row, col, num(v)); }
    bool writeText(std::uint32_t row, int col, const std::string& t) override { return put(row, col, txt(t)); }
    bool close() override {
        closed = true;
        if (failClose) {
            why_ = "close refused";
            return false;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const auto& s : sheets) out << s.name << " " << s.rows.size() << "\n";
        return static_cast<bool>(out);
    }
    std::string failure() const override { return why_; }

private:
    bool failNow() {
        if (calls++ == failAtCall) {
            why_ = "call refused";
            return true;
        }
        return false;
    }
    bool put(std::uint32_t row, int col, RecordedCell c) {
        if (failNow()) return false;
        if (sheets.empty()) {
            why_ = "no sheet";
            return false;
        }
        if (row < last_) rowsAscend = false;
        last_ = row;
        sheets.back().rows[row][col] = std::move(c);
        return true;
    }
    std::uint32_t last_ = 0;
    std::string why_;
};

// Hands out RecordingBooks and keeps a pointer to the last one made.
class RecordingFactory : public WorkbookFactory {
public:
    RecordingBook* last = nullptr;
    int failAtCall = -1;
    bool failClose = false;
    bool refuse = false;
    bool dropped = false;
    std::vector<RecordedSheet> lastSheets;  // of the last book closed or dropped

    std::unique_ptr<WorkbookWriter> create(const std::filesystem::path& file, std::string& reason) override {
        if (refuse) {
            reason = "refused";
            return nullptr;
        }
        auto b = std::make_unique<Book>(*this);
        b->file = file;
        b->failAtCall = failAtCall;
        b->failClose = failClose;
        b->dropped = &dropped;
        last = b.get();
        return b;
    }

private:
    struct Book : RecordingBook {
        explicit Book(RecordingFactory& f) : owner(f) {}
        ~Book() override {
            owner.lastSheets = sheets;
            owner.last = nullptr;
        }
        RecordingFactory& owner;
    };
};

// The minimal atomic writer the export needs: a temporary beside the target,
// renamed over it on commit and removed otherwise.
class TestAtomicWriter : public AtomicWriter {
public:
    int staged = 0;
    bool refuseStage = false;
    bool refuseCommit = false;

    bool writeFile(const std::filesystem::path& target, std::string_view data, std::string& reason) override {
        auto s = stage(target, reason);
        if (!s) return false;
        std::ofstream(s->tempPath(), std::ios::binary) << data;
        return s->commit(reason);
    }
    std::unique_ptr<StagedFile> stage(const std::filesystem::path& target, std::string& reason) override {
        if (refuseStage) {
            reason = "no room";
            return nullptr;
        }
        ++staged;
        auto temp = target;
        temp += ".part" + std::to_string(staged);
        std::ofstream(temp, std::ios::binary).flush();
        return std::make_unique<Staged>(target, temp, refuseCommit);
    }

private:
    class Staged : public StagedFile {
    public:
        Staged(std::filesystem::path t, std::filesystem::path tmp, bool refuse)
            : target_(std::move(t)), temp_(std::move(tmp)), refuse_(refuse) {}
        ~Staged() override {
            std::error_code ec;
            if (!done_) std::filesystem::remove(temp_, ec);
        }
        const std::filesystem::path& tempPath() const override { return temp_; }
        bool commit(std::string& reason) override {
            std::error_code ec;
            if (!refuse_) std::filesystem::rename(temp_, target_, ec);
            if (refuse_ || ec) {
                reason = refuse_ ? "disk full" : ec.message();
                return false;
            }
            done_ = true;
            return true;
        }

    private:
        std::filesystem::path target_, temp_;
        bool refuse_;
        bool done_ = false;
    };
};

// Exports go into folder as "<table> <n>.xlsx"; opening succeeds unless told otherwise.
class FakeDesk : public SpreadsheetDesk {
public:
    explicit FakeDesk(std::filesystem::path f) : folder(std::move(f)) {}
    std::filesystem::path folder;
    bool canOpen = true;
    bool noFolder = false;
    std::vector<std::filesystem::path> opened;
    int made = 0;

    std::filesystem::path newWorkbookPath(const std::string& table, std::string& reason) override {
        if (noFolder) {
            reason = "no folder";
            return {};
        }
        return folder / (table + " " + std::to_string(++made) + ".xlsx");
    }
    bool open(const std::filesystem::path& file, std::string& reason) override {
        opened.push_back(file);
        if (!canOpen) reason = "no spreadsheet program";
        return canOpen;
    }
};

// A fresh folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("qv-export-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> v;
        for (const auto& e : std::filesystem::directory_iterator(path_)) v.push_back(e.path().filename());
        std::sort(v.begin(), v.end());
        return v;
    }

private:
    std::filesystem::path path_;
};

}  // namespace qv::test
