// The primes page: the primes of a range, row by row in a table of C columns.

#include <cstdint>
#include <optional>
#include <string>

#include "forms/LongLoop.h"
#include "forms/pages/SimplePage.h"
#include "forms/WaitForm.h"
#include "base/DecimalText.h"
#include "math/Primes.h"

namespace qv {

namespace {
// Lists the primes between two typed bounds in a grid and reports progress in the status bar. A
// computation orders the bounds, resets the table, then lets the sieve mark one segment after
// another, each appended to the table before its numbers are counted in runs. The grid is given
// the same shared table, but its RowCount is a separate number, so a change to the table's rows
// has to be followed by setting it. The grid stays hidden until the work ends or is stopped.
std::string foundLine(const Language& L, std::uint64_t found, std::uint64_t examined, std::uint64_t total) {
    return L.Text("finded") + " " + std::to_string(found) + " (" + percentText(examined, total) + "%)";
}
}  // namespace

TSimplePage::TSimplePage(const PageContext& c) : TPage(c), primeTable_(std::make_shared<PrimeTable>()) {
    SimpleStringGrid1.Source = primeTable_;
    SimpleStringGrid1.RowCount = primeTable_->rows;
}

void TSimplePage::SimpleBitBtn1Click() {
    const Language& L = app_.Lang;
    SimpleStringGrid1.Visible = false;
    if (WaitForm) WaitForm->Show();
    app_.StopFlag = false;

    std::optional<std::int32_t> f = parseDecimalInt(SimpleEdit1.Text), t = parseDecimalInt(SimpleEdit2.Text);
    // The grid is already hidden and the wait window up, so this early exit has to undo both
    // itself before the error box comes.
    if (!f || !t) {
        StatusBar1.Panels[0] = foundLine(L, 0, 0, 1);
        SimpleStringGrid1.Visible = true;
        if (WaitForm) WaitForm->Hide();
        ShowErrorBox(ErrorKey::ErrorNumber);
        return;
    }
    auto& table = primeTable();
    table.rows = 1;
    SimpleStringGrid1.RowCount = 1;
    SimpleStringGrid1.TopRow = 0;
    // Bounds below 2 become 2, as there is no smaller prime, and reversed bounds are swapped: 10
    // and -5 give the range 2 to 10. The fields are then rewritten to show the range really used.
    std::int64_t from = std::max<std::int32_t>(*f, 2), to = std::max<std::int32_t>(*t, 2);
    if (from > to) std::swap(from, to);
    SimpleEdit1.Text = std::to_string(from);
    SimpleEdit2.Text = std::to_string(to);

    const int columns = std::max(1, SimpleStringGrid1.ColCount);
    table.columns = columns;
    const std::uint64_t total = static_cast<std::uint64_t>(to - from + 1);
    // One row more than the full ones, so that finding no primes still leaves one row. With 10
    // columns, 25 primes take 3 rows, and 20 also take 3, the last one empty.
    auto rowsFor = [columns](std::uint64_t found) { return static_cast<int>(found / static_cast<std::uint64_t>(columns)) + 1; };

    // The sieve marks a segment at a time and the table takes its bytes whole;
    // the numbers are then passed in runs of 500, at whose ends the progress
    // shows and the stop flag can have been raised.
    PrimeSieve sieve(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
    table.start(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
    LongLoop loop(host_, app_, StatusBar1);
    std::uint64_t examined = 0;
    bool stopped = false;
    while (!stopped && sieve.nextSegment()) {
        table.append(sieve);
        for (std::uint64_t q = sieve.low(); q <= sieve.high();) {
            // A run ends at the next multiple of 500 examined numbers or at the segment's end,
            // whichever comes first. From 2 the first run ends at 501; if a segment ends with 1200
            // examined, the next run takes up to 300 numbers, so the count carries over between
            // segments.
            const std::uint64_t last = std::min(sieve.high(), q + (500 - examined % 500) - 1);
            examined = last - static_cast<std::uint64_t>(from) + 1;
            q = last + 1;
            if (examined % 500 == 0) {
                const std::uint64_t found = table.countThrough(last);
                table.rows = rowsFor(found);
                SimpleStringGrid1.RowCount = table.rows;
                loop.interval([&] { return foundLine(L, found, examined, total); });
            }
            if (loop.stopped()) {
                table.truncateAfter(last);  // the numbers after the stop were not examined
                stopped = true;
                break;
            }
        }
    }
    // Needed after the loop because the last run may end off a multiple of 500, and a stop may
    // have shortened the table.
    table.rows = rowsFor(table.size());
    SimpleStringGrid1.RowCount = table.rows;

    SimpleStringGrid1.Visible = true;
    if (WaitForm) WaitForm->Hide();
    StatusBar1.Panels[0] = foundLine(L, table.size(), examined, total);
}

void TSimplePage::SimpleBitBtn2Click() {
    auto& table = primeTable();
    table.clear();
    table.rows = 5;
    SimpleStringGrid1.RowCount = 5;
}

void TSimplePage::fitColumns() {
    columnWidth_ = fitWidth(DesignColumnWidth, SimpleStringGrid1.Font, {"2147483647"});
    SimpleStringGrid1.ColWidths.assign(static_cast<size_t>(SimpleStringGrid1.ColCount), columnWidth_);
}

void TSimplePage::N5Click() {
    SimpleStringGrid1.ColCount += 1;
    SimpleStringGrid1.ColWidths.resize(static_cast<size_t>(SimpleStringGrid1.ColCount), columnWidth_);
    N6.Enabled = true;
}

void TSimplePage::N6Click() {
    // One column is kept at least; N6 is then disabled until N5Click adds another.
    if (SimpleStringGrid1.ColCount > 1) SimpleStringGrid1.ColCount -= 1;
    SimpleStringGrid1.ColWidths.resize(static_cast<size_t>(SimpleStringGrid1.ColCount), columnWidth_);
    if (SimpleStringGrid1.ColCount == 1) N6.Enabled = false;
}

void TSimplePage::SimpleEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { ActiveControl = "SimpleEdit2"; });
}

void TSimplePage::SimpleEdit2KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { SimpleBitBtn1Click(); });
}

void TSimplePage::applyCaptions(const Language& L) {
    QV_CAPTION(L, SimplePage);
    QV_CAPTION(L, SimpleLabel1);
    QV_CAPTION(L, SimpleLabel2);
    QV_CAPTION(L, SimpleGroupBox1);
    QV_CAPTION(L, SimpleGroupBox2);
    QV_CAPTION(L, SimpleBitBtn1);
}

}  // namespace qv
