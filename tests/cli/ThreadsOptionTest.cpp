// "--threads N": taken out of the arguments wherever it stands, 0 as every
// core, anything else a usage error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ThreadsOption.h"
#include "base/WorkerThreads.h"

using qv::cli::takeThreadsOption;

// Each case runs the option through takeThreadsOption, which edits the vector in place: the flag
// and its value go, the other arguments keep their order. Without the flag the count is 1.
TEST(ThreadsOption, TakenFromAnyPlaceAndZeroIsEveryCore) {
    // The core count differs between machines, so the expected value for 0 is asked for here.
    const unsigned all = qv::workerThreads(0);
    EXPECT_GE(all, 1u);
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> left;
        unsigned threads;
    } cases[] = {
        {{"1", "10"}, {"1", "10"}, 1},
        {{"1", "10", "--threads", "4"}, {"1", "10"}, 4},
        {{"--threads", "3", "1", "10", "--count"}, {"1", "10", "--count"}, 3},
        {{"1", "--threads", "0", "10"}, {"1", "10"}, all},
        {{"1", "10", "--threads", "1024"}, {"1", "10"}, 1024},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        const auto threads = takeThreadsOption(args);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(threads);
        EXPECT_EQ(*threads, c.threads);
        EXPECT_EQ(args, c.left);
    }
}

// 1025 is one past the 1024 accepted above; a repeated flag is refused even when both values
// agree.
TEST(ThreadsOption, BadCountsAreUsageErrors) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"1", "10", "--threads"},
             {"1", "10", "--threads", "-1"},
             {"1", "10", "--threads", "1025"},
             {"1", "10", "--threads", "two"},
             {"1", "10", "--threads", ""},
             {"--threads", "2", "1", "10", "--threads", "2"},
         })
        EXPECT_FALSE(takeThreadsOption(args)) << args.back();
}

TEST(ThreadsOption, FallbackWhenAbsent) {
    std::vector<std::string> args{"5"};
    EXPECT_EQ(takeThreadsOption(args, 7), 7u);
    EXPECT_EQ(qv::workerThreads(5), 5u);
    // A negative request gives the same count as 0.
    EXPECT_EQ(qv::workerThreads(-2), qv::workerThreads(0));
}
