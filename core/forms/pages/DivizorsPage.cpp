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
#include "math/DivisorTable.h"
#include "base/Failure.h"
#include "base/WorkerThreads.h"
#include "i18n/FailureText.h"
#include "settings/SettingsTable.h"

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

bool TDivizorsPage::readRange(std::uint32_t& from, std::uint32_t& to) {
    std::optional<std::int32_t> f = parseDecimalInt(DivEdit1.Text), t = parseDecimalInt(DivEdit2.Text);
    if (!f || !t) return false;
    from = static_cast<std::uint32_t>(*f);
    to = static_cast<std::uint32_t>(*t);
    if (from == to) ++to;  // a range always holds at least two numbers (wraps like the 32-bit field)
    if (from > to) std::swap(from, to);
    DivEdit1.Text = std::to_string(from);
    DivEdit2.Text = std::to_string(to);
    return true;
}

void TDivizorsPage::DivBitBtn1Click() {
    const Language& L = app_.Lang;
    // The fields are read before the table is touched: a bound that does not
    // read leaves the last table standing, as the primes page does.
    std::uint32_t from = 0, to = 0;
    if (!readRange(from, to)) {
        StatusBar1.Panels[0] = readyLine(L, 0, 0, "0");
        app_.StopFlag = false;
        ShowErrorBox(ErrorKey::ErrorNumber);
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

    const std::uint64_t total = static_cast<std::uint64_t>(to) - from + 1;
    // Only each number's row count is kept; the lists are made again when shown.
    table.start(from, L.Text("dont"), std::make_shared<HostListWidth>(host_, DivStringGrid1.Font), total);
    listed_ = {from, 0, L.Text("dont")};  // counted when the run ends
    DivisorLists divisors(from, to);
    LongLoop loop(host_, app_, StatusBar1);
    std::uint64_t counter = 0;
    std::uint64_t n = from;
    for (; n <= to; ++n) {
        if (++counter % 1000 == 0) {
            loop.interval([&] { return readyLine(L, n - from + 1, total, percentText(n - from, to - from)); });
            DivStringGrid1.RowCount = 1 + table.rowCount();
        }
        if (loop.stopped()) break;
        table.add(divisors.next(), listLimit());
    }
    DivStringGrid1.RowCount = 1 + table.rowCount();
    listed_.count = n - from;

    StatusBar1.Panels[0] = readyLine(L, n - from, total, percentText(n - from, total));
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
        const int asked = app_.Settings.has(Setting::Threads) ? app_.Settings.integer(Setting::Threads) : 0;
        table.beginRewrap(limit, table.numbers() > RewrapSlice ? workerThreads(asked) : 0);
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
    w[0] = fitWidth(w[0], DivStringGrid1.Font, {"4294967295", DivStringGrid1.cell(0, 0)});
    w[2] = fitWidth(w[2], DivStringGrid1.Font, {"1600", DivStringGrid1.cell(2, 0)});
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
