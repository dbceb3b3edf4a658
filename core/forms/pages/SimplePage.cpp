// The primes page: the primes of a range, row by row in a table of C columns.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "forms/LongLoop.h"
#include "forms/pages/SimplePage.h"
#include "forms/WaitForm.h"
#include "base/DecimalText.h"
#include "base/TableBound.h"
#include "math/OrderedPieces.h"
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

    const BoundReading f = readTableBound(SimpleEdit1.Text, app_.DecimalSeparator),
                       t = readTableBound(SimpleEdit2.Text, app_.DecimalSeparator);
    if (!f.bound || !t.bound) {
        StatusBar1.Panels[0] = foundLine(L, 0, 0, 1);
        SimpleStringGrid1.Visible = true;
        if (WaitForm) WaitForm->Hide();
        ShowBoundError((!f.bound && f.failure == BoundFailure::OutOfRange) ||
                       (!t.bound && t.failure == BoundFailure::OutOfRange));
        return;
    }
    auto& table = primeTable();
    table.rows = 1;
    SimpleStringGrid1.RowCount = 1;
    SimpleStringGrid1.TopRow = 0;
    std::uint64_t from = primesBound(*f.bound), to = primesBound(*t.bound);
    if (from > to) std::swap(from, to);
    SimpleEdit1.Text = std::to_string(from);
    SimpleEdit2.Text = std::to_string(to);

    const int columns = std::max(1, SimpleStringGrid1.ColCount);
    table.columns = columns;
    const std::uint64_t total = to - from + 1;  // from is at least 2
    auto rowsFor = [columns](std::uint64_t found) {
        return static_cast<int>(std::min<std::uint64_t>(found / static_cast<std::uint64_t>(columns) + 1, INT_MAX));
    };

    // The sieve marks a segment (or a thread's piece) at a time and the table
    // takes its bytes whole; the numbers are then passed in runs of 500, at
    // whose ends the progress shows and the stop flag can have been raised.
    table.start(from, to);
    LongLoop loop(host_, app_, StatusBar1);
    std::uint64_t examined = 0;
    bool stopped = false;
    auto runs = [&](std::uint64_t low, std::uint64_t high) {
        for (std::uint64_t q = low; q <= high;) {
            const std::uint64_t run = 500 - examined % 500 - 1;  // the numbers after q in this run
            const std::uint64_t last = high - q <= run ? high : q + run;
            examined = last - from + 1;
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
                return;
            }
            if (last == UINT64_MAX) return;
        }
    };
    const unsigned threads = tableThreads();
    if (threads <= 1) {
        PrimeSieve sieve(from, to);
        while (!stopped && sieve.nextSegment()) {
            if (table.full(sieve.byteCount())) break;
            table.append(sieve);
            runs(sieve.low(), sieve.high());
        }
    } else {
        const PrimePieces pieces(from, to, threads);
        using Work = OrderedPieces<PrimePiece>;
        Work work(pieces.count(), pieces.threads(), [&pieces](std::uint64_t i, const std::atomic<bool>& cancel) {
            return pieces.make(i, true, cancel);
        });
        PrimePiece piece;
        while (!stopped) {
            const Work::Status status = work.next(piece, static_cast<int>(LongLoop::MinPumpMs));
            if (status == Work::Status::Done) break;
            if (status == Work::Status::Waiting) {
                // While the next piece is made, Stop acts at once: the table
                // ends where the pieces taken end. Before the first piece it
                // waits for it, so that a Stop at the start keeps the first run
                // of numbers, as on one thread.
                loop.interval([&] { return foundLine(L, table.size(), examined, total); });
                stopped = loop.stopped() && examined > 0;
                continue;
            }
            if (table.full(piece.byteCount())) break;
            table.append(piece);
            runs(piece.low, piece.high);
        }
        work.cancel();
    }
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
    columnWidth_ = fitWidth(DesignColumnWidth, SimpleStringGrid1.Font, {"18446744073709551557"});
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
