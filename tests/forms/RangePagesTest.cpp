// The divisors and primes pages: tables, fields, progress lines and the stop button.

#include "NumberPagesFixture.h"
#include "math/HalvettoMath.h"
#include "math/Primes.h"

using namespace qv;

namespace {
// Runs both pages as a user would, by filling the two fields and calling the click handler. The
// run is finished when the helper returns, so a test reads the grid and status panel straight
// after it, and must set any host hook before it.
struct Ranges : test::NumberPages {
    std::vector<std::string> divRow(int r) const {
        return {form.DivStringGrid1.cell(0, r), form.DivStringGrid1.cell(1, r), form.DivStringGrid1.cell(2, r)};
    }
    void divisors(const char* from, const char* to) {
        form.DivEdit1.Text = from;
        form.DivEdit2.Text = to;
        form.DivBitBtn1Click();
    }
    void primes(const char* from, const char* to) {
        form.SimpleEdit1.Text = from;
        form.SimpleEdit2.Text = to;
        form.SimpleBitBtn1Click();
    }
    // Takes the percentage as text, so each test states the rounded figure itself: 999 of 100000
    // is 0.999% and is expected as "1".
    std::string ready(const char* count, const char* total, const char* pct) const {
        return text("Ready") + " " + count + " " + text("from") + " " + total + " (" + pct + "%)";
    }
};
using V = std::vector<std::string>;
}  // namespace

TEST_F(Ranges, DefaultDivisorsRange) {
    divisors("1", "10");
    EXPECT_EQ(form.DivStringGrid1.RowCount, 11);
    EXPECT_EQ(divRow(0), (V{"Number", "Divisors", "Count"}));
    EXPECT_EQ(divRow(1), (V{"1", "1", "1"}));
    EXPECT_EQ(divRow(2), (V{"2", "1, 2", "2"}));
    EXPECT_EQ(divRow(6), (V{"6", "1, 2, 3, 6", "4"}));
    EXPECT_EQ(divRow(9), (V{"9", "1, 3, 9", "3"}));
    EXPECT_EQ(divRow(10), (V{"10", "1, 2, 5, 10", "4"}));
    EXPECT_EQ(form.StatusBar1.Panels[0], ready("10", "10", "100"));
    EXPECT_TRUE(form.DivStringGrid1.Visible);
    // Whatever the run switched for its duration must be back by the time the click returns: no
    // wait window, and a main window that takes input.
    EXPECT_FALSE(wait.Visible);
    EXPECT_TRUE(form.Enabled);
    EXPECT_FALSE(app.StopFlag);
}

TEST_F(Ranges, DivisorsFieldsAreOrderedAndWidened) {
    // Equal bounds push the upper one up by one, so 5 to 5 runs as 5 to 6 and gives three rows
    // with the title. Reversed bounds are swapped, and the fields show the range really used.
    divisors("5", "5");
    EXPECT_EQ(form.DivEdit1.Text, "5");
    EXPECT_EQ(form.DivEdit2.Text, "6");
    EXPECT_EQ(form.DivStringGrid1.RowCount, 3);
    divisors("10", "1");
    EXPECT_EQ(form.DivEdit1.Text, "1");
    EXPECT_EQ(form.DivEdit2.Text, "10");
}

TEST_F(Ranges, LongDivisorListsContinueOnFurtherRows) {
    // 7 pixels a character: the 382-pixel column holds about 54 characters.
    divisors("720720", "720721");
    const auto& grid = form.DivStringGrid1;
    std::string all;
    int rowsOf720720 = 0;
    // Only a number's first row carries the number, so the rows of 720720 run until 720721 appears
    // in column 0. The RowCount check ends the loop if it never does.
    for (int r = 1; r < grid.RowCount && grid.cell(0, r) != "720721"; ++r) {
        ++rowsOf720720;
        EXPECT_EQ(grid.cell(0, r), r == 1 ? "720720" : "") << r;
        const std::string cell = grid.cell(1, r);
        // The text has 382 - 3 = 379 pixels, or 54 characters of 7. The two extra characters allow
        // for a closing ", " that hangs over the edge, so 56 characters (392 pixels) pass and 57
        // (399) fail.
        EXPECT_LT(7 * static_cast<int>(cell.size()), 382 - 3 + 7 * 2) << cell;
        all += cell;
        // The count stands only on the last row of a number, which is the one just above the next
        // number.
        const bool last = grid.cell(0, r + 1) == "720721";
        EXPECT_EQ(grid.cell(2, r), last ? "240" : "") << r;
        if (!last) {
            // A broken row keeps its separator, so the cells joined as they are must give the
            // whole list back.
            EXPECT_EQ(cell.substr(cell.size() - 2), ", ");
        }
    }
    EXPECT_GT(rowsOf720720, 10);
    std::string expected;
    for (auto d : HalvettoMath::DivisorsOf(720720)) expected += std::to_string(d) + ", ";
    // Drops the ", " after the last divisor, which the table does not write.
    expected.resize(expected.size() - 2);
    EXPECT_EQ(all, expected);
}

TEST_F(Ranges, NumbersWithMoreThan600Divisors) {
    divisors("36756720", "36756721");
    std::string all;
    int r = 1;
    // Stops with r on the last row of 36756720, the row that holds the count; its text is added
    // after the loop.
    for (; form.DivStringGrid1.cell(0, r + 1) != "36756721"; ++r) all += form.DivStringGrid1.cell(1, r);
    all += form.DivStringGrid1.cell(1, r);
    EXPECT_EQ(form.DivStringGrid1.cell(2, r), "640");
    // 640 divisors need 639 commas, so a separator lost or doubled at a row break would show here.
    EXPECT_EQ(std::count(all.begin(), all.end(), ','), 639);
}

TEST_F(Ranges, ZeroInADivisorsRange) {
    divisors("0", "2");
    EXPECT_EQ(divRow(1), (V{"0", text("dont"), ""}));
    EXPECT_EQ(divRow(2), (V{"1", "1", "1"}));
}

TEST_F(Ranges, StopEndsTheRunWithTheRowsSoFar) {
    // Text without width never wraps, so row r holds the number r in this range.
    host.charWidth = 0;  // one row a number
    host.onPump = [this] {
        if (wait.Visible) wait.WaitBitBtn1Click();  // the user presses Stop at the first progress update
    };
    divisors("1", "100000");
    EXPECT_EQ(form.DivStringGrid1.RowCount, 1000);  // title row and the numbers 1 to 999
    EXPECT_EQ(form.DivStringGrid1.cell(0, 999), "999");
    EXPECT_EQ(form.StatusBar1.Panels[0], ready("999", "100000", "1"));
    EXPECT_TRUE(form.Enabled);
    EXPECT_FALSE(app.StopFlag);
}

TEST_F(Ranges, ClosingTheWindowStopsARun) {
    // The window is closed from inside the run, at its first progress update. The run still writes
    // its final line, and about 500 of 99999 numbers rounds up to 1%.
    host.onPump = [this] { form.FormClose(); };
    primes("1", "100000");
    EXPECT_EQ(form.StatusBar1.Panels[0], text("finded") + " 95 (1%)");  // 95 primes below 500
}

TEST_F(Ranges, DivisorsClear) {
    form.DivBitBtn2Click();
    EXPECT_EQ(form.DivStringGrid1.RowCount, 5);
    divisors("1", "10");
    form.DivBitBtn2Click();
    EXPECT_EQ(form.DivStringGrid1.RowCount, 5);
    EXPECT_EQ(divRow(1), (V{"", "", ""}));
    EXPECT_EQ(form.DivStringGrid1.cell(0, 0), "Number");
}

// Each bound is a signed 32-bit integer (negative ones read as the upper half
// of the unsigned range); anything else is refused before the table changes.
TEST_F(Ranges, MalformedDivisorsFieldsLeaveTheTable) {
    // No number at all gives the plain box; a number the table does not take
    // (negative beyond 32 bits, fractional, from 2^64 on) names the range too.
    const std::string fraction = std::string("1") + app.DecimalSeparator + "5";
    const struct {
        std::string from, to;
        bool outOfRange;
    } refused[] = {
        {"", "10", false},
        {"1", "", false},
        {"x", "10", false},
        {"1", fraction, true},
        {"-2147483649", "1", true},
        {"1", "99999999999999999999", true},
        {"18446744073709551616", "1", true},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.from + " .. " + c.to);
        divisors("1", "10");
        host.boxes.clear();
        divisors(c.from.c_str(), c.to.c_str());
        ASSERT_EQ(host.boxes.size(), 1u);
        std::string want = app.Errors.text(ErrorKey::ErrorNumber);
        if (c.outOfRange) want += "\n" + text("TableBoundLimit");
        EXPECT_EQ(host.boxes[0].text, want);
        EXPECT_EQ(form.DivStringGrid1.RowCount, 11);
        EXPECT_EQ(divRow(1), (V{"1", "1", "1"}));
        EXPECT_EQ(divRow(10), (V{"10", "1, 2, 5, 10", "4"}));
        EXPECT_EQ(form.DivEdit1.Text, c.from);  // what was typed stays for mending
        EXPECT_TRUE(form.DivStringGrid1.Visible);
        EXPECT_TRUE(form.Enabled);
    }
    host.boxes.clear();
    divisors("-2", "-1");  // the top of the unsigned range
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(divRow(1), (V{"4294967294", "1, 2, 2147483647, 4294967294", "4"}));
}

// Past 32 bits the fields are the numbers they say, on one thread or several.
TEST_F(Ranges, DivisorsBeyondThirtyTwoBits) {
    for (const char* threads : {"1", "3"}) {
        SCOPED_TRACE(threads);
        app.Settings.setInteger(Setting::Threads, std::stoi(threads));
        divisors("3000000000", "3000000001");
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_EQ(form.DivEdit2.Text, "3000000001");
        EXPECT_EQ(divRow(1)[0], "3000000000");
        EXPECT_EQ(divRow(1)[1].substr(0, 14), "1, 2, 3, 4, 5,");
        divisors("18446744073709551615", "18446744073709551615");
        EXPECT_EQ(form.DivEdit1.Text, "18446744073709551614");  // the one below the top
        EXPECT_EQ(form.DivEdit2.Text, "18446744073709551615");
        const int last = form.DivStringGrid1.RowCount - 1;
        EXPECT_EQ(form.DivStringGrid1.cell(2, last), "128");  // 3 5 17 257 641 65537 6700417
        EXPECT_EQ(form.StatusBar1.Panels[0], text("Ready") + " 2 " + text("from") + " 2 (100%)");
        divisors("1000000000000", "1000000000003");
        EXPECT_EQ(divRow(1)[0], "1000000000000");
        EXPECT_EQ(form.StatusBar1.Panels[0], text("Ready") + " 4 " + text("from") + " 4 (100%)");
    }
}

TEST(IsPrimeNumber, SmallCases) {
    // 9 and 25 are squares of primes, which a trial division that stops short of the root would
    // let through.
    for (int x : {-7, 0, 1, 4, 9, 25, 2147483646}) EXPECT_FALSE(IsPrimeNumber(x)) << x;
    for (int x : {2, 3, 5, 7, 2147483647}) EXPECT_TRUE(IsPrimeNumber(x)) << x;
}

TEST(PrimeSieve, AgreesWithTrialDivision) {
    // The start of the range, the top of the signed 32-bit range, and a range of a single number.
    for (auto [from, to] : {std::pair{2u, 100000u}, std::pair{2147000000u, 2147483647u}, std::pair{3u, 3u}}) {
        PrimeSieve sieve(from, to);
        std::vector<std::uint32_t> got, want;
        while (sieve.nextSegment())
            for (std::uint64_t q = sieve.low(); q <= sieve.high(); ++q)
                if (sieve.isPrime(q)) got.push_back(static_cast<std::uint32_t>(q));
        // q is 64 bits wide because a signed 32-bit counter could not step past 2147483647 to end
        // the loop.
        for (std::uint64_t q = from; q <= to; ++q)
            if (IsPrimeNumber(static_cast<std::int32_t>(q))) want.push_back(static_cast<std::uint32_t>(q));
        EXPECT_EQ(got, want) << from << ".." << to;
    }
}

TEST_F(Ranges, PrimesTable) {
    primes("1", "10");
    EXPECT_EQ(form.SimpleEdit1.Text, "2");
    EXPECT_EQ(form.SimpleStringGrid1.cell(0, 0), "2");
    EXPECT_EQ(form.SimpleStringGrid1.cell(3, 0), "7");
    EXPECT_EQ(form.SimpleStringGrid1.cell(4, 0), "");
    EXPECT_EQ(form.StatusBar1.Panels[0], text("finded") + " 4 (100%)");
    primes("2", "20");
    EXPECT_EQ(form.SimpleStringGrid1.RowCount, 2);
    // With seven columns, 17 as the seventh prime closes row 0 and 19 opens row 1. This grid has
    // no title row.
    EXPECT_EQ(form.SimpleStringGrid1.cell(6, 0), "17");
    EXPECT_EQ(form.SimpleStringGrid1.cell(0, 1), "19");
    primes("2", "17");
    EXPECT_EQ(form.SimpleStringGrid1.RowCount, 2);  // a full row is followed by an empty one
    EXPECT_EQ(form.SimpleStringGrid1.cell(0, 1), "");
    // Both bounds are raised to 2 and stay equal: unlike the divisors page, a range of one number
    // is not widened.
    primes("0", "1");
    EXPECT_EQ(form.SimpleEdit1.Text, "2");
    EXPECT_EQ(form.SimpleEdit2.Text, "2");
    EXPECT_EQ(form.StatusBar1.Panels[0], text("finded") + " 1 (100%)");
    primes("100", "50");
    EXPECT_EQ(form.SimpleEdit1.Text, "50");
    EXPECT_EQ(form.SimpleEdit2.Text, "100");
    EXPECT_TRUE(form.SimpleStringGrid1.Visible);
    EXPECT_TRUE(form.Enabled);
}

TEST_F(Ranges, PrimesColumnsAndClear) {
    for (int i = 0; i < 6; ++i) form.N6Click();
    EXPECT_EQ(form.SimpleStringGrid1.ColCount, 1);
    EXPECT_FALSE(form.N6.Enabled);
    // Calling the handler directly gets past the disabled item, so the handler itself must keep
    // the last column.
    form.N6Click();
    EXPECT_EQ(form.SimpleStringGrid1.ColCount, 1);
    primes("2", "10");
    EXPECT_EQ(form.SimpleStringGrid1.RowCount, 5);  // 2, 3, 5, 7 and the row being filled
    form.N5Click();
    EXPECT_TRUE(form.N6.Enabled);
    EXPECT_EQ(form.SimpleStringGrid1.cell(0, 1), "3");  // the table keeps its layout until the next run
    EXPECT_EQ(form.SimpleStringGrid1.cell(1, 0), "");
    form.SimpleBitBtn2Click();
    EXPECT_EQ(form.SimpleStringGrid1.RowCount, 5);
    EXPECT_EQ(form.SimpleStringGrid1.cell(0, 0), "");
    EXPECT_EQ(form.SimpleStringGrid1.ColCount, 2);
}

// Several threads make the same rows, the same closing line and the same
// stop as one: a range of many pieces across 2^32, and one stopped at its
// first progress line.
TEST_F(Ranges, DivisorsOnSeveralThreadsAreThoseOfOne) {
    host.givesAdvances = true;  // the threads break lists only with known advances
    auto table = [this] {
        std::vector<std::string> rows;
        for (int r = 0; r < form.DivStringGrid1.RowCount; r += 97) rows.push_back(divRow(r)[0] + "|" + divRow(r)[1]);
        return std::make_pair(form.DivStringGrid1.RowCount, rows);
    };
    app.Settings.setInteger(Setting::Threads, 1);
    divisors("4294900000", "4295000000");
    const auto one = table();
    const std::string closing = form.StatusBar1.Panels[0];
    app.Settings.setInteger(Setting::Threads, 4);
    divisors("4294900000", "4295000000");
    EXPECT_EQ(table(), one);
    EXPECT_EQ(form.StatusBar1.Panels[0], closing);
    // Stop at the progress line of the 1000th number: the numbers before it,
    // as on one thread. The clock moves on, so that every interval pumps (also
    // those while a piece is awaited, which show no progress of their own).
    host.onNow = [this] { host.clock += 50; };
    for (int threads : {1, 4}) {
        app.Settings.setInteger(Setting::Threads, threads);
        host.onPump = [this] {
            if (wait.Visible && form.StatusBar1.Panels[0].find(" 1000 ") != std::string::npos) wait.WaitBitBtn1Click();
        };
        divisors("4294900000", "4295000000");
        host.onPump = nullptr;
        EXPECT_EQ(form.listedNumbers().count, 999u) << threads;
        EXPECT_EQ(form.StatusBar1.Panels[0], text("Ready") + " 999 " + text("from") + " 100001 (1%)") << threads;
    }
    host.onNow = nullptr;
}

TEST_F(Ranges, MalformedPrimesFieldsLeaveTheTable) {
    primes("2", "10");
    primes("2", "");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, app.Errors.text(ErrorKey::ErrorNumber));
    EXPECT_EQ(form.SimpleStringGrid1.cell(0, 0), "2");
    EXPECT_TRUE(form.Enabled);
    EXPECT_TRUE(form.SimpleStringGrid1.Visible);
    host.boxes.clear();
    primes("-5000000000", "10");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, app.Errors.text(ErrorKey::ErrorNumber) + "\n" + text("TableBoundLimit"));
    EXPECT_EQ(form.SimpleStringGrid1.cell(0, 0), "2");
}

// Bounds past 32 bits, on one thread and on several: the same table.
TEST_F(Ranges, PrimesBeyondThirtyTwoBits) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        app.Settings.setInteger(Setting::Threads, threads);
        primes("18446744073709551557", "18446744073709551615");
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_EQ(form.SimpleStringGrid1.cell(0, 0), "18446744073709551557");  // the largest 64-bit prime
        EXPECT_EQ(form.SimpleStringGrid1.cell(1, 0), "");
        EXPECT_EQ(form.StatusBar1.Panels[0], text("finded") + " 1 (100%)");
        primes("1000000000000", "1000000001000");
        EXPECT_EQ(form.SimpleStringGrid1.cell(0, 0), "1000000000039");
        EXPECT_EQ(form.StatusBar1.Panels[0], text("finded") + " 37 (100%)");
        // A range of many pieces: the counts of one thread.
        primes("4000000000", "4100000000");
        EXPECT_EQ(form.StatusBar1.Panels[0], text("finded") + " 4519257 (100%)");
        EXPECT_EQ(form.SimpleStringGrid1.cell(0, 0), "4000000007");
    }
}

TEST_F(Ranges, ProgressPumpsAtMostEvery20Milliseconds) {
    int pumps = 0;
    host.onPump = [&] { ++pumps; };
    primes("1", "100000");  // 200 intervals, all at the same clock reading
    EXPECT_EQ(pumps, 1);
    pumps = 0;
    host.onPump = [&] {
        ++pumps;
        host.clock += 25;
    };
    int clockSteps = 0;
    // Every odd reading of the clock moves it 30 ms, more than the 20 ms needed between pumps, and
    // every even one leaves it. The bound of 50 is far below the 200 intervals, so the exact
    // number of readings per interval does not matter.
    host.onNow = [&] { host.clock += ++clockSteps % 2 ? 30 : 0; };
    primes("1", "100000");
    EXPECT_GT(pumps, 50);
}
