#include "export/WriteWorkbook.h"

#include <algorithm>
#include <optional>

namespace qv {

namespace {

class TableWriter {
public:
    TableWriter(const TransferTable& t, WorkbookWriter& book, std::uint32_t sheetRows)
        : t_(t), book_(book), sheetRows_(sheetRows) {}

    bool newSheet() {
        ++sheet_;
        const std::string name = sheet_ == 1 ? t_.name : t_.name + " " + std::to_string(sheet_);
        if (!book_.beginSheet(name)) return false;
        row_ = 0;
        if (sheet_ == 1) return true;
        // The head rows lead the table, so they lie in its first blocks.
        int left = t_.headRows;
        for (const TransferBlock& b : t_.blocks) {
            if (left <= 0) break;
            const int n = std::min(left, b.rows ? b.rows->rowCount() : 0);
            for (int r = 0; r < n; ++r)
                if (!put(b, r)) return false;
            left -= n;
        }
        return true;
    }

    // Writes one row of the block on the current sheet, starting a new one when it is full.
    bool next(const TransferBlock& b, int r) {
        if (row_ >= sheetRows_ && !newSheet()) return false;
        return put(b, r);
    }

private:
    bool put(const TransferBlock& b, int r) {
        for (int c = 0; c < t_.columns; ++c) {
            text_ = b.rows->cell(c, r);
            if (text_.empty()) continue;  // an empty cell is left blank
            std::optional<double> v = b.isNumberColumn(c) ? wholeNumber(text_) : std::nullopt;
            if (!(v ? book_.writeNumber(row_, c, *v) : book_.writeText(row_, c, text_))) return false;
        }
        ++row_;
        return true;
    }

    const TransferTable& t_;
    WorkbookWriter& book_;
    const std::uint32_t sheetRows_;
    int sheet_ = 0;
    std::uint32_t row_ = 0;
    std::string text_;
};

}  // namespace

WriteResult writeTable(const TransferTable& table, WorkbookWriter& book, ExportProgress* progress, std::string& reason,
                       std::uint32_t sheetRows) {
    if (table.columns < 0 || table.columns > SheetColumns) {
        reason = "the table has more columns than a sheet holds";
        return WriteResult::Failed;
    }
    // Every further sheet must have room for a row of the table below the head.
    if (table.headRows < 0 || static_cast<std::uint64_t>(table.headRows) >= sheetRows) {
        reason = "the table's head does not fit on a sheet";
        return WriteResult::Failed;
    }
    TableWriter writer(table, book, sheetRows);
    auto failed = [&] {
        reason = book.failure();
        return WriteResult::Failed;
    };
    if (!writer.newSheet()) return failed();
    const std::uint64_t total = table.rowCount();
    std::uint64_t done = 0;
    for (const TransferBlock& b : table.blocks) {
        const int rows = b.rows ? b.rows->rowCount() : 0;
        for (int r = 0; r < rows; ++r) {
            if (!writer.next(b, r)) return failed();
            if (++done % ProgressRows == 0 && progress) {
                progress->rowsWritten(done, total);
                if (progress->stopRequested()) return WriteResult::Stopped;
            }
        }
    }
    return WriteResult::Written;
}

WriteResult writeWorkbookFile(const TransferTable& table, const std::filesystem::path& target, AtomicWriter& files,
                              WorkbookFactory& books, ExportProgress* progress, std::string& reason) {
    // The workbook goes before the staged file, so that a dropped workbook has
    // let go of the temporary before it is removed.
    std::unique_ptr<StagedFile> staged = files.stage(target, reason);
    if (!staged) return WriteResult::Failed;
    std::unique_ptr<WorkbookWriter> book = books.create(staged->tempPath(), reason);
    if (!book) return WriteResult::Failed;
    const WriteResult r = writeTable(table, *book, progress, reason);
    if (r != WriteResult::Written) return r;
    const bool closed = book->close();
    if (!closed) {
        reason = book->failure();
        return WriteResult::Failed;
    }
    book.reset();
    return staged->commit(reason) ? WriteResult::Written : WriteResult::Failed;
}

}  // namespace qv
