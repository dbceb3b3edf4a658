/*
 * Takes the option out of the arguments in one pass, so that callers can check the rest by count
 * and position.
 */
#include "ThreadsOption.h"

#include "base/DecimalText.h"
#include "base/WorkerThreads.h"

namespace qv::cli {

std::optional<unsigned> takeThreadsOption(std::vector<std::string>& args, unsigned fallback) {
    constexpr int MaxThreads = 1024;
    std::optional<unsigned> threads;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--threads") {
            ++i;
            continue;
        }
        if (threads || i + 1 >= args.size()) return std::nullopt;
        const std::optional<std::int32_t> n = parseDecimalInt(args[i + 1]);
        if (!n || *n < 0 || *n > MaxThreads) return std::nullopt;
        threads = workerThreads(*n);
        // The erase moves the next argument to i, so i stays: with "2 --threads 4 9", args[1]
        // becomes "9".
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return threads ? *threads : fallback;
}

}  // namespace qv::cli
