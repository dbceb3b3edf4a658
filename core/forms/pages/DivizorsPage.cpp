// The divisors page: every number of a range with all its divisors and their count.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "forms/HostListWidth.h"
#include "base/PatternText.h"
#include "forms/LongLoop.h"
#include "forms/pages/DivizorsPage.h"
#include "forms/WaitForm.h"
#include "base/DecimalText.h"
#include "base/TableBound.h"
#include "math/DivisorTable.h"
#include "i18n/FailureText.h"
#include "math/OrderedPieces.h"

namespace qv {

namespace {

std::string readyLine(const Language& L, std::uint64_t count, std::uint64_t total, const std::string& percent) {
    return L.Text("Ready") + " " + std::to_string(count) + " " + L.Text("from") + " " + std::to_string(total) + " (" +
           percent + "%)";
}

}  // namespace

TDivizorsPage::TDivizorsPage(const PageContext& c) : TPage(c), divTable_(std::make_shared<DivisorTable>()) {
    // The table keeps compact storage of its own and makes cell texts on demand.
    divTable_->reset(4);
    DivStringGrid1.Source = divTable_;
    DivStringGrid1.RowCount = 1 + divTable_->rowCount();
}

bool TDivizorsPage::readRange(std::uint64_t& from, std::uint64_t& to, bool& outOfRange) {
    const BoundReading f = readTableBound(DivEdit1.Text, app_.DecimalSeparator),
                       t = readTableBound(DivEdit2.Text, app_.DecimalSeparator);
    outOfRange = (!f.bound && f.failure == BoundFailure::OutOfRange) || (!t.bound && t.failure == BoundFailure::OutOfRange);
    if (!f.bound || !t.bound) return false;
    const BoundRange r = divisorsRange(*f.bound, *t.bound);
    from = r.from;
    to = r.to;
    DivEdit1.Text = std::to_string(from);
    DivEdit2.Text = std::to_string(to);
    return true;
}

namespace {
// The numbers a thread lists in one piece of a run. The first pieces are
// small, so that rows stand in the table as soon as with one thread: a Stop
// right after the start still shows the numbers listed so far.
constexpr std::uint64_t PieceNumbers = 1u << 15;
constexpr std::uint64_t FirstPieceNumbers = 1u << 10;
constexpr std::uint64_t FirstPieces = 16;
constexpr std::uint64_t FirstNumbers = FirstPieces * FirstPieceNumbers;

// The offset of piece i's first number from the run's first.
std::uint64_t pieceStart(std::uint64_t i) {
    return i <= FirstPieces ? i * FirstPieceNumbers : FirstNumbers + (i - FirstPieces) * PieceNumbers;
}

std::uint64_t pieceCount(std::uint64_t total) {
    if (total <= FirstNumbers) return (total - 1) / FirstPieceNumbers + 1;
    return FirstPieces + (total - FirstNumbers - 1) / PieceNumbers + 1;
}
}  // namespace

void TDivizorsPage::DivBitBtn1Click() {
    const Language& L = app_.Lang;
    // The fields are read before the table is touched: a bound that does not
    // read leaves the last table standing, as the primes page does.
    std::uint64_t from = 0, to = 0;
    bool outOfRange = false;
    if (!readRange(from, to, outOfRange)) {
        StatusBar1.Panels[0] = readyLine(L, 0, 0, "0");
        app_.StopFlag = false;
        ShowBoundError(outOfRange);
        return;
    }
    auto& table = divisorTable();
    table.blankFirstRow();

    if (WaitForm) WaitForm->Show();
    DivStringGrid1.Visible = false;
    DivStringGrid1.TopRow = 0;
    app_.StopFlag = false;
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(running_);

    // Every range holds two numbers at least; 0 .. 2^64 - 1 is one short of all.
    const std::uint64_t total = to - from + 1 == 0 ? UINT64_MAX : to - from + 1;
    // Only each number's row count is kept; the lists are made again when shown.
    table.start(from, L.Text("dont"), std::make_shared<HostListWidth>(host_, DivStringGrid1.Font), total);
    listed_ = {from, 0, L.Text("dont")};  // counted when the run ends
    LongLoop loop(host_, app_, StatusBar1);
    std::uint64_t done = 0;  // numbers listed
    bool stopped = false;
    // Before each number: the progress at every thousandth, then the stop flag.
    auto before = [&] {
        if ((done + 1) % 1000 == 0) {
            loop.interval([&] { return readyLine(L, done + 1, total, percentText(done, to - from)); });
            DivStringGrid1.RowCount = 1 + table.rowCount();
        }
        stopped = loop.stopped();
        return !stopped;
    };
    const int limit = listLimit();
    const std::shared_ptr<const DivisorRowBreaker> breaker = table.breaker();
    const unsigned threads = breaker->measuresAlone() ? tableThreads() : 1;
    if (threads <= 1) {
        DivisorLists divisors(from, to);
        for (; done < total && before(); ++done) table.add(divisors.next(), limit);
    } else {
        // The threads list and break their pieces; the rows are added in order.
        const std::uint64_t pieces = pieceCount(total);
        using Rows = std::vector<std::uint32_t>;
        OrderedPieces<Rows> work(pieces, threads, [&](std::uint64_t i, const std::atomic<bool>& cancel) {
            const std::uint64_t lo = from + pieceStart(i);
            const std::uint64_t size = pieceStart(i + 1) - pieceStart(i);
            const std::uint64_t hi = to - lo < size ? to : lo + (size - 1);
            DivisorLists lists(lo, hi);
            lists.setCancel(&cancel);
            std::vector<std::uint32_t> breaks;
            Rows rows;
            rows.reserve(static_cast<std::size_t>(hi - lo + 1));
            for (std::uint64_t n = lo;; ++n) {
                if (cancel.load(std::memory_order_relaxed)) break;
                const auto list = lists.next();
                rows.push_back(list.empty() ? 1 : breaker->split(list, limit, breaks));
                if (n == hi) break;
            }
            return rows;
        });
        Rows rows;
        while (!stopped) {
            const auto status = work.next(rows, static_cast<int>(LongLoop::MinPumpMs));
            if (status == OrderedPieces<Rows>::Status::Done) break;
            if (status == OrderedPieces<Rows>::Status::Waiting) {
                // The stop flag is read at once, as before the next number;
                // before the first piece it waits for it, so that a Stop at the
                // start keeps the first numbers, as on one thread.
                loop.interval([&] { return readyLine(L, done + 1, total, percentText(done, to - from)); });
                stopped = loop.stopped() && done > 0;
                continue;
            }
            for (std::uint32_t r : rows) {
                if (!before()) break;
                table.addRows(r, limit);
                ++done;
            }
        }
        work.cancel();
    }
    DivStringGrid1.RowCount = 1 + table.rowCount();
    listed_.count = done;

    StatusBar1.Panels[0] = readyLine(L, done, total, percentText(done, total));
    host_.processEvents();
    if (WaitForm) WaitForm->Hide();
    app_.StopFlag = false;
    DivStringGrid1.Visible = true;
}

int TDivizorsPage::listLimit() const {
    return (DivStringGrid1.ColWidths.size() > 1 ? DivStringGrid1.ColWidths[1] : 0) - 3;
}

bool TDivizorsPage::DivRewrapSlice() {
    // A run keeps its own rule: each number is broken at the width it was written at.
    if (running_) return false;
    auto& table = divisorTable();
    const int limit = listLimit();
    if (table.rewrapping() ? table.rewrapLimit() != limit : !table.wrappedAt(limit)) {
        // A table that one slice counts is done at once; a longer one is
        // counted in the background on the threads the settings allow.
        table.beginRewrap(limit, table.numbers() > RewrapSlice ? tableThreads() : 0);
    }
    if (!table.rewrapping()) return false;
    const std::uint64_t top = table.numberAt(static_cast<std::uint64_t>(std::max<std::int64_t>(0, DivStringGrid1.TopRow)));
    // The rows in view take the new width at once; the rest follow.
    if (table.numbers() > RewrapSlice && table.rewrapNow(top, top + NumbersInView)) {
        DivStringGrid1.RowCount = 1 + table.rowCount();
        DivStringGrid1.TopRow = static_cast<std::int64_t>(table.firstRowOf(top));
    }
    if (!table.rewrapSome(RewrapSlice)) {
        const std::uint64_t percent = table.rewrapCounted() * 100 / std::max<std::uint64_t>(1, table.numbers());
        StatusBar1.notePanel0(fillPattern(
            textOr(app_.Lang, "DivRewrapProgress", "Wrapping the lists for the new width: %1%"), {std::to_string(percent)}));
        return true;
    }
    DivStringGrid1.RowCount = 1 + table.rowCount();
    DivStringGrid1.TopRow = static_cast<std::int64_t>(table.firstRowOf(top));
    StatusBar1.putBackPanel0();
    return false;
}

bool TDivizorsPage::DivRewrapWaits() const { return divTable_->rewrappingInBackground(); }

void TDivizorsPage::fitColumns() {
    auto& w = DivStringGrid1.ColWidths;
    w[0] = fitWidth(w[0], DivStringGrid1.Font, {"18446744073709551615", DivStringGrid1.cell(0, 0)});
    w[2] = fitWidth(w[2], DivStringGrid1.Font, {"103680", DivStringGrid1.cell(2, 0)});
}

void TDivizorsPage::DivBitBtn2Click() {
    divisorTable().reset(4);
    listed_ = {};
    DivStringGrid1.TopRow = 0;
    DivStringGrid1.RowCount = 5;
}

void TDivizorsPage::DivEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { ActiveControl = "DivEdit2"; });
}

void TDivizorsPage::DivEdit2KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { DivBitBtn1Click(); });
}

void TDivizorsPage::applyCaptions(const Language& L) {
    QV_CAPTION(L, DivizorsPage);
    for (int col = 0; col < 3; ++col)
        DivStringGrid1.setCell(col, 0, L.Text("DivizorsStringGridText" + std::to_string(col)));
    QV_CAPTION(L, DivLabel1);
    QV_CAPTION(L, DivLabel2);
    QV_CAPTION(L, DivBitBtn1);
    QV_CAPTION(L, DivGroupBox1);
    QV_CAPTION(L, DivGroupBox2);
}

}  // namespace qv
