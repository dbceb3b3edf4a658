#include "TableCommands.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>

#include "ChildFactorer.h"
#include "Output.h"
#include "StopSignal.h"
#include "ThreadsOption.h"
#include "base/DecimalText.h"
#include "forms/LongLoop.h"
#include "math/DivisorTable.h"
#include "math/Primes.h"

namespace qv::cli {

namespace {

// The closing line of the divisors page for count numbers done of total.
std::string readyLine(const Language& L, std::uint64_t count, std::uint64_t total) {
    return L.Text("Ready") + " " + std::to_string(count) + " " + L.Text("from") + " " + std::to_string(total) + " (" +
           percentText(count, total) + "%)";
}

}  // namespace

// The page's rules for the range, then one row a number: the command line
// measures no text, so no list is ever continued on a further row.
int divisorsCommand(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 2) return UsageError;
    TMainForm& f = c.form;
    const std::optional<std::int32_t> first = parseDecimalInt(a[0]), last = parseDecimalInt(a[1]);
    if (!first || !last) {
        f.DivEdit1.Text = a[0];
        f.DivEdit2.Text = a[1];
        f.DivBitBtn1Click();  // its error box, and the table left as it was
        std::cerr << f.StatusBar1.Panels[0] << "\n";
        return c.status();
    }
    auto from = static_cast<std::uint32_t>(*first), to = static_cast<std::uint32_t>(*last);
    if (from == to) ++to;  // a range always holds at least two numbers
    if (from > to) std::swap(from, to);
    const std::uint64_t total = std::uint64_t{to} - from + 1;
    const std::string zero = c.app.Lang.Text("dont");

    StopOnInterrupt stop;
    DivisorLists lists(from, to);
    Output& o = out();
    std::uint64_t counter = 0, n = from;
    for (; n <= to; ++n) {
        if (++counter % 1000 == 0 && StopOnInterrupt::raised()) break;  // where the window lets Stop act
        const auto divisors = lists.next();
        char* p = o.reserve(24 + 12 * divisors.size());
        p = Output::putChar(Output::putNumber(p, n), '\t');
        if (n == 0) {
            o.commit(p);
            o.write(zero);
            o.write("\t\n");
            continue;
        }
        for (size_t k = 0; k < divisors.size(); ++k) {
            if (k) p = Output::putText(p, ", ");
            p = Output::putNumber(p, divisors[k]);
        }
        p = Output::putChar(Output::putNumber(Output::putChar(p, '\t'), divisors.size()), '\n');
        o.commit(p);
    }
    o.flush();
    std::cerr << readyLine(c.app.Lang, n - from, total) << "\n";
    return StopOnInterrupt::raised() ? InterruptedStatus : c.status();
}

// The page's rules for the range and the columns, then the primes row by row
// as the sieve finds them; the row being filled ends the table, empty when
// the last row was just completed.
int primesCommand(Context& c, const std::vector<std::string>& a) {
    const bool countOnly = a.size() == 3 && a[2] == "--count";
    if (a.size() != 2 && !countOnly && !(a.size() == 4 && a[2] == "--columns")) return UsageError;
    TMainForm& f = c.form;
    if (a.size() == 4) {
        auto cols = parseDecimalInt(a[3]);
        if (!cols || *cols < 1 || *cols > 10000) return UsageError;
        while (f.SimpleStringGrid1.ColCount < *cols) f.N5Click();
        while (f.SimpleStringGrid1.ColCount > *cols) f.N6Click();
    }
    const std::optional<std::int32_t> first = parseDecimalInt(a[0]), last = parseDecimalInt(a[1]);
    if (!first || !last) {
        f.SimpleEdit1.Text = a[0];
        f.SimpleEdit2.Text = a[1];
        f.SimpleBitBtn1Click();  // its error box; the table it leaves is no result
        if (countOnly) {
            out().write(f.StatusBar1.Panels[0] + "\n");  // the count's own place
            out().flush();
        } else {
            std::cerr << f.StatusBar1.Panels[0] << "\n";
        }
        return c.status();
    }
    std::int64_t from = std::max<std::int32_t>(*first, 2), to = std::max<std::int32_t>(*last, 2);
    if (from > to) std::swap(from, to);
    const std::uint64_t total = static_cast<std::uint64_t>(to - from + 1);
    const auto columns = static_cast<std::uint32_t>(std::max(1, f.SimpleStringGrid1.ColCount));

    StopOnInterrupt stop;
    PrimeSieve sieve(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
    Output& o = out();
    std::uint64_t found = 0, examined = 0;
    if (countOnly) {
        // The closing line alone, from the sieve's bits: no prime is written out.
        while (!StopOnInterrupt::raised() && sieve.nextSegment()) {
            found += sieve.primeCount();
            examined = sieve.high() - static_cast<std::uint64_t>(from) + 1;
        }
        o.write(c.app.Lang.Text("finded") + " " + std::to_string(found) + " (" + percentText(examined, total) + "%)\n");
        o.flush();
        return StopOnInterrupt::raised() ? InterruptedStatus : c.status();
    }
    std::uint32_t column = 0;
    // A segment is the command line's interval: a stop ends the table after one.
    while (!StopOnInterrupt::raised() && sieve.nextSegment()) {
        sieve.forEachPrime([&](std::uint64_t p) {
            char* at = Output::putNumber(o.reserve(16), p);
            const bool rowDone = ++column == columns;
            o.commit(Output::putChar(at, rowDone ? '\n' : '\t'));
            if (rowDone) column = 0;
            ++found;
        });
        examined = sieve.high() - static_cast<std::uint64_t>(from) + 1;
    }
    for (std::uint32_t k = column + 1; k < columns; ++k) o.put('\t');
    o.put('\n');
    o.flush();
    std::cerr << c.app.Lang.Text("finded") << " " << found << " (" << percentText(examined, total) << "%)\n";
    return StopOnInterrupt::raised() ? InterruptedStatus : c.status();
}

int generalCommand(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 1) return UsageError;
    TMainForm& f = c.form;
    f.GeneralEdit1.Text = a[0];
    f.GeneralBitBtn1Click();
    Output& o = out();
    for (const TStringGrid* g : {&f.GeneralStringGrid1, &f.GeneralStringGrid2})
        for (int r = 0; r < g->RowCount; ++r) {
            o.write(g->cell(0, r));
            o.put('\t');
            o.write(g->cell(1, r));
            o.put('\n');
        }
    return c.status();
}

namespace {

// Calls each(token) for every blank-separated token of the standard input.
template <class Each> void eachInputToken(Each&& each) {
    std::string token;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            const char ch = chunk[i];
            if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f') {
                if (!token.empty()) each(token);
                token.clear();
            } else {
                token += ch;
            }
        }
    }
    if (!token.empty()) each(token);
}

}  // namespace

// One factorisation line a number, as the page's panel shows it; a token that
// is no number is the page's unexpected-failure box, and the run goes on.
int factorCommand(Context& c, const std::vector<std::string>& args) {
    std::vector<std::string> a = args;
    const std::optional<unsigned> threads = takeThreadsOption(a);
    if (!threads) return UsageError;
    Output& o = out();
    // Ctrl+C is the wait window's Stop: the number at work shows what was found.
    StopOnInterrupt stop;
    ChildFactorer factorer;
    c.app.Factorer = &factorer;
    c.app.FactorThreads = *threads;
    c.host.onProcessEvents = [&c] {
        if (StopOnInterrupt::raised()) c.app.StopFlag = true;
    };
    auto one = [&](const std::string& token) {
        c.form.MnEdit5.Text = token;
        try {
            c.form.MnBitBtn3Click();
        } catch (const std::exception& e) {
            o.flush();  // the box follows the lines before it
            c.host.messageBox(e.what(), UnexpectedFailureCaption, MsgIcon::Error, MsgButtons::Ok);
            return;
        }
        o.write(c.form.MnPanel3.Caption);
        o.put('\n');
    };
    if (a.empty()) {
        eachInputToken([&](const std::string& token) {
            if (!StopOnInterrupt::raised()) one(token);
        });
    } else {
        for (const std::string& token : a)
            if (!StopOnInterrupt::raised()) one(token);
    }
    c.host.onProcessEvents = nullptr;
    c.app.Factorer = nullptr;
    c.app.FactorThreads = 0;
    o.flush();
    return StopOnInterrupt::raised() ? InterruptedStatus : c.status();
}

}  // namespace qv::cli
