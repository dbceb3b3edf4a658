// The divisors table wrapped again for a new width of its list column, as the
// window does it after the column changes: how long the rows in view wait,
// and how long the whole table takes on the window's thread in slices (the
// way it was done before) and on worker threads in the background.
//
//   divisor_rewrap [LAST [THREADS]]   the table of [1, LAST] (default 2147483647),
//                                     THREADS workers (default 15)

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "math/DivisorTable.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Advances of a grid font of 7-pixel digits, as DejaVu Sans lays them out at
// the grid's size, so that widths are sums and may be taken on any thread.
struct GridFont : qv::ListWidth {
    qv::TextAdvances a;
    GridFont() {
        for (char c = '0'; c <= '9'; ++c) a.units[static_cast<unsigned char>(c)] = 7 * 64 + 8;
        a.units[','] = 3 * 64 + 40;
        a.units[' '] = 3 * 64 + 40;
    }
    int width(const std::string& text) const override { return a.width(text); }
    const qv::TextAdvances* advances() const override { return &a; }
};

struct Run {
    double wall, cpu;
};

// The whole table wrapped again for limit, as the page does: the first look
// starts it and wraps the rows in view, then the window looks every 40 ms.
Run background(qv::DivisorTable& table, int limit, unsigned threads, double& inViewMs) {
    const double cpu = cpuSeconds();
    const auto t = Clock::now();
    table.beginRewrap(limit, threads);
    const std::uint64_t top = table.numbers() / 2;
    table.rewrapNow(top, top + 256);
    table.firstRowOf(top);
    inViewMs = since(t) * 1e3;
    while (!table.rewrapSome(100000)) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    return {since(t), cpuSeconds() - cpu};
}

Run slices(qv::DivisorTable& table, int limit) {
    const double cpu = cpuSeconds();
    const auto t = Clock::now();
    table.beginRewrap(limit, 0);
    while (!table.rewrapSome(100000)) {
    }
    return {since(t), cpuSeconds() - cpu};
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t last = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2147483647;
    const unsigned threads = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 15;
    const int narrow = 382 - 3, wide = 600 - 3;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes, also into a file

    qv::DivisorTable table;
    auto t = Clock::now();
    table.start(1, "", std::make_shared<GridFont>(), last);
    qv::DivisorLists lists(1, static_cast<std::uint32_t>(last));
    for (std::uint64_t n = 1; n <= last; ++n) table.add(lists.next(), narrow);
    std::printf("table of [1, %llu] filled at %d pixels in %.1f s: %llu rows\n", static_cast<unsigned long long>(last),
                narrow, since(t), static_cast<unsigned long long>(table.rows()));

    const Run before = slices(table, wide);
    std::printf("  wrapped again at %d pixels on one thread in slices (as before): %.1f s, CPU %.1f s, %llu rows\n",
                wide, before.wall, before.cpu, static_cast<unsigned long long>(table.rows()));
    double inView = 0;
    const Run back = background(table, narrow, threads, inView);
    std::printf("  back to %d pixels with %u threads: rows in view after %.1f ms, the whole table after %.1f s, CPU %.1f s\n",
                narrow, threads, inView, back.wall, back.cpu);
    const Run again = background(table, wide, threads, inView);
    std::printf("  again at %d pixels with %u threads: rows in view after %.1f ms, the whole table after %.1f s, CPU %.1f s, "
                "%llu rows\n",
                wide, threads, inView, again.wall, again.cpu, static_cast<unsigned long long>(table.rows()));
    std::printf("  %.1f times as fast as on one thread\n", before.wall / again.wall);
    return 0;
}
