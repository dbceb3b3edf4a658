#include "XlsxWorkbook.h"

#include <xlsxwriter.h>

namespace qv {

namespace {

class XlsxWorkbook : public WorkbookWriter {
public:
    explicit XlsxWorkbook(lxw_workbook* book) : book_(book) {}
    ~XlsxWorkbook() override {
        // Dropped without a close: free it without writing the file.
        if (book_) lxw_workbook_free(book_);
    }
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    bool beginSheet(const std::string& name) override {
        if (!book_) return fail("the workbook is closed");
        if (lxw_error e = workbook_validate_sheet_name(book_, name.c_str()); e != LXW_NO_ERROR) return fail(e);
        // In constant-memory mode the sheet opens its temporary file here.
        sheet_ = workbook_add_worksheet(book_, name.c_str());
        return sheet_ ? true : fail("cannot add the worksheet " + name);
    }
    bool writeNumber(std::uint32_t row, int col, double value) override {
        if (!ready(row, col)) return false;
        lxw_error e = worksheet_write_number(sheet_, row, static_cast<lxw_col_t>(col), value, nullptr);
        return e == LXW_NO_ERROR || fail(e);
    }
    bool writeText(std::uint32_t row, int col, const std::string& text) override {
        if (!ready(row, col)) return false;
        lxw_error e = worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(col), text.c_str(), nullptr);
        return e == LXW_NO_ERROR || fail(e);
    }
    bool close() override {
        if (!book_) return fail("the workbook is closed");
        // workbook_close frees the workbook whatever it returns.
        lxw_error e = workbook_close(book_);
        book_ = nullptr;
        sheet_ = nullptr;
        return e == LXW_NO_ERROR || fail(e);
    }
    std::string failure() const override { return failure_; }

private:
    bool ready(std::uint32_t row, int col) {
        if (!book_ || !sheet_) return fail("no worksheet is open");
        if (row >= LXW_ROW_MAX || col < 0 || col >= LXW_COL_MAX) return fail(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return true;
    }
    bool fail(lxw_error e) { return fail(lxw_strerror(e)); }
    bool fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }

    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    std::string failure_;
};

}  // namespace

std::unique_ptr<WorkbookWriter> XlsxWorkbookFactory::create(const std::filesystem::path& file, std::string& reason) {
    // The sheets' temporaries go beside the workbook rather than into /tmp,
    // which may be memory; a table of millions of rows needs hundreds of MB.
    std::string tmpdir = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(file.string().c_str(), &options);
    if (!book) {
        reason = "cannot start the workbook " + file.string();
        return nullptr;
    }
    return std::make_unique<XlsxWorkbook>(book);
}

}  // namespace qv
