#include "TableCommands.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "ChildFactorer.h"
#include "Output.h"
#include "StopSignal.h"
#include "ThreadsOption.h"
#include "base/TableBound.h"
#include "base/DecimalText.h"
#include "forms/LongLoop.h"
#include "i18n/FailureText.h"
#include "math/DivisorTable.h"
#include "math/OrderedPieces.h"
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
    const BoundReading first = readTableBound(a[0], c.app.DecimalSeparator),
                       last = readTableBound(a[1], c.app.DecimalSeparator);
    if (!first.bound || !last.bound) {
        f.DivEdit1.Text = a[0];
        f.DivEdit2.Text = a[1];
        f.DivBitBtn1Click();  // its error box, and the table left as it was
        std::cerr << f.StatusBar1.Panels[0] << "\n";
        return c.status();
    }
    const BoundRange range = divisorsRange(*first.bound, *last.bound);
    const std::uint64_t from = range.from, to = range.to;
    const std::uint64_t total = to - from + 1 == 0 ? UINT64_MAX : to - from + 1;
    const std::string zero = c.app.Lang.Text("dont");

    StopOnInterrupt stop;
    DivisorLists lists(from, to);
    Output& o = out();
    std::uint64_t done = 0;
    for (; done < total; ++done) {
        if ((done + 1) % 1000 == 0 && StopOnInterrupt::raised()) break;  // where the window lets Stop act
        const std::uint64_t n = from + done;
        const auto divisors = lists.next();
        char* p = o.reserve(24 + 22 * std::min<size_t>(divisors.size(), 1000));
        p = Output::putChar(Output::putNumber(p, n), '\t');
        if (n == 0) {
            o.commit(p);
            o.write(zero);
            o.write("\t\n");
            continue;
        }
        // A list of up to 103,680 divisors is written a thousand at a time.
        for (size_t k = 0; k < divisors.size(); ++k) {
            if (k % 1000 == 999) {
                o.commit(p);
                p = o.reserve(22 * 1000 + 24);
            }
            if (k) p = Output::putText(p, ", ");
            p = Output::putNumber(p, divisors[k]);
        }
        p = Output::putChar(Output::putNumber(Output::putChar(p, '\t'), divisors.size()), '\n');
        o.commit(p);
    }
    o.flush();
    std::cerr << readyLine(c.app.Lang, done, total) << "\n";
    return StopOnInterrupt::raised() ? InterruptedStatus : c.status();
}

// The page's rules for the range and the columns, then the primes row by row
// as the sieve finds them; the row being filled ends the table, empty when
// the last row was just completed. With several threads the range is sieved
// in pieces, which are counted or written in their order.
int primesCommand(Context& c, const std::vector<std::string>& args) {
    std::vector<std::string> a = args;
    const std::optional<unsigned> threads = takeThreadsOption(a);
    if (!threads) return UsageError;
    const bool countOnly = a.size() == 3 && a[2] == "--count";
    if (a.size() != 2 && !countOnly && !(a.size() == 4 && a[2] == "--columns")) return UsageError;
    TMainForm& f = c.form;
    if (a.size() == 4) {
        auto cols = parseDecimalInt(a[3]);
        if (!cols || *cols < 1 || *cols > 10000) return UsageError;
        while (f.SimpleStringGrid1.ColCount < *cols) f.N5Click();
        while (f.SimpleStringGrid1.ColCount > *cols) f.N6Click();
    }
    const BoundReading first = readTableBound(a[0], c.app.DecimalSeparator),
                       last = readTableBound(a[1], c.app.DecimalSeparator);
    if (!first.bound || !last.bound) {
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
    std::uint64_t from = primesBound(*first.bound), to = primesBound(*last.bound);
    if (from > to) std::swap(from, to);
    const std::uint64_t total = to - from + 1 == 0 ? UINT64_MAX : to - from + 1;
    const auto columns = static_cast<std::uint32_t>(std::max(1, f.SimpleStringGrid1.ColCount));

    StopOnInterrupt stop;
    Output& o = out();
    std::uint64_t found = 0, examined = 0;
    std::uint32_t column = 0;
    auto write = [&](std::uint64_t p) {
        char* at = Output::putNumber(o.reserve(24), p);
        const bool rowDone = ++column == columns;
        o.commit(Output::putChar(at, rowDone ? '\n' : '\t'));
        if (rowDone) column = 0;
        ++found;
    };
    if (*threads <= 1) {
        PrimeSieve sieve(from, to);
        // A segment is the command line's interval: a stop ends the table after one.
        while (!StopOnInterrupt::raised() && sieve.nextSegment()) {
            if (countOnly)
                found += sieve.primeCount();
            else
                sieve.forEachPrime(write);
            examined = sieve.high() - from + 1;
        }
    } else {
        const PrimePieces pieces(from, to, *threads);
        OrderedPieces<PrimePiece> work(pieces.count(), pieces.threads(),
                                       [&pieces, countOnly](std::uint64_t i, const std::atomic<bool>& cancel) {
                                           return pieces.make(i, !countOnly, cancel);
                                       },
                                       // A count is a number: the threads need not wait for the caller.
                                       countOnly ? 16 * std::uint64_t{pieces.threads()} : 0);
        PrimePiece piece;
        while (!StopOnInterrupt::raised()) {
            const auto status = work.next(piece, 50);
            if (status == OrderedPieces<PrimePiece>::Status::Done) break;
            if (status == OrderedPieces<PrimePiece>::Status::Waiting) continue;
            if (countOnly)
                found += piece.count;
            else
                piece.forEachPrime(write);
            examined = piece.high - from + 1;
        }
        work.cancel();
    }
    if (countOnly) {
        // The closing line alone, from the sieve's bits: no prime is written out.
        o.write(c.app.Lang.Text("finded") + " " + std::to_string(found) + " (" + percentText(examined, total) + "%)\n");
        o.flush();
        return StopOnInterrupt::raised() ? InterruptedStatus : c.status();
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

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

// Calls each(token) for every blank-separated token of the standard input,
// and beforeRead() before each read that may wait. A token is kept up to
// keep characters: a longer one is handed on as soon as it passes them (its
// refusal needs no more) and the rest of it is skipped unread into memory.
// Returns 0 at the end of the input or on an interrupt, else the read's errno.
template <class Each, class BeforeRead>
int eachInputToken(std::size_t keep, Each&& each, BeforeRead&& beforeRead) {
    std::string token;
    bool skipping = false;
    std::vector<char> chunk(1 << 16);
    for (;;) {
        if (StopOnInterrupt::raised()) return 0;
        beforeRead();
        // Waits on the input and on Ctrl+C together: a terminal or a pipe
        // that stays open does not hold the interrupt back.
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {StopOnInterrupt::wakeFd(), POLLIN, 0}};
        const int ready = ::poll(watched, watched[1].fd >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return errno;
        if (watched[0].revents & POLLNVAL) return EBADF;
        if (!watched[0].revents) continue;  // only the interrupt
        const ssize_t n = ::read(STDIN_FILENO, chunk.data(), chunk.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            const char ch = chunk[static_cast<std::size_t>(i)];
            if (isBlank(ch)) {
                if (!token.empty() && !skipping) each(token);
                token.clear();
                skipping = false;
            } else if (!skipping) {
                token += ch;
                if (token.size() > keep) {
                    each(token);
                    skipping = true;
                }
            }
            if (StopOnInterrupt::raised()) return 0;
        }
    }
    if (!token.empty() && !skipping) each(token);
    return 0;
}

// A number within 64 bits is done in well under a millisecond or two; a
// larger one may take long, so what was answered before it goes out first.
constexpr std::size_t QuickDigits = 19;

}  // namespace

// One factorisation line a number, as the page's panel shows it; a token that
// is no number is the page's unexpected-failure box, and the run goes on.
// Each answer is written out before the input is read again and before a
// number that may take long is started.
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
        if (StopOnInterrupt::raised()) return;
        if (token.size() > QuickDigits) o.flush();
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
        // A sign and the most digits a number may have: one character more is refused.
        const int err = eachInputToken(TMnPage::MaxDigits + 1, one, [&o] { o.flush(); });
        if (err != 0) {
            o.flush();
            const Failure failure(FailureKind::InputRead, std::system_category().message(err));
            c.host.messageBox(failureText(c.app.Lang, failure), UnexpectedFailureCaption, MsgIcon::Error,
                              MsgButtons::Ok);
        }
    } else {
        for (const std::string& token : a) one(token);
    }
    c.host.onProcessEvents = nullptr;
    c.app.Factorer = nullptr;
    c.app.FactorThreads = 0;
    o.flush();
    return StopOnInterrupt::raised() ? InterruptedStatus : c.status();
}

}  // namespace qv::cli
