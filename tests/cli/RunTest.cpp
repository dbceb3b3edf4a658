/*
 * Checks what the user gets when a command or the setup fails: the exit status and the text on
 * stderr. Most tests hand runCommand a small command whose body throws a chosen exception. The
 * fixture points std::cerr at a string for the length of a test, so that the message can be
 * compared.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "Output.h"
#include "Run.h"

using namespace qv;
using namespace qv::cli;

namespace {

// Captures what the command line's host writes to stderr.
struct Run : ::testing::Test {
    std::ostringstream err;
    // err has to be declared before saved, because this initializer already uses its buffer.
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    Context ctx;
    // The body runs before the members are destroyed, so std::cerr has its own buffer back before
    // err goes.
    ~Run() override { std::cerr.rdbuf(saved); }
};

Command throwing(std::function<void()> f) {
    return {"", [f](Context&, const std::vector<std::string>&) -> int {
                f();
                return 0;
            }};
}

}  // namespace

// Reserving more than max_size throws length_error without asking for memory; the user must see
// the same words as for bad_alloc.
TEST_F(Run, RunningOutOfMemoryIsSaidInWords) {
    struct Case {
        const char* name;
        std::function<void()> fail;
    } cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }},
        {"length_error", [] { std::vector<int> v; v.reserve(v.max_size() + 1); }},
    };
    for (const auto& c : cases) {
        // The cases share one stream, so it is emptied first to allow an exact comparison.
        err.str("");
        EXPECT_EQ(runCommand(ctx, "divisors", throwing(c.fail), {"1", "100000000"}), 1) << c.name;
        EXPECT_EQ(err.str(), "Quorvanta - ver. 2: Not enough memory for divisors 1 100000000\n") << c.name;
    }
}

TEST_F(Run, TheLanguageFileGivesTheWordsAndALongFormulaIsCut) {
    ctx.app.Lang.LanguageList = {"x", "<FailOutOfMemory>", "Zu wenig Speicher für %1"};
    EXPECT_EQ(runCommand(ctx, "eval", throwing([] { throw std::bad_alloc(); }), {std::string(100000, '1')}), 1);
    std::string text = err.str();
    EXPECT_EQ(text.rfind("Quorvanta - ver. 2: Zu wenig Speicher für eval 111", 0), 0u) << text;
    // The argument alone has 100000 digits, so this bound holds only if the command is shortened
    // before it is put into the message.
    EXPECT_LT(text.size(), 150u);
    EXPECT_NE(text.find("...\n"), std::string::npos);
}

TEST_F(Run, OtherFailuresAreTheGenericReport) {
    EXPECT_EQ(runCommand(ctx, "eval", throwing([] { throw std::runtime_error("broken"); }), {}), 1);
    EXPECT_EQ(err.str(), "Quorvanta - ver. 2: broken\n");
}

TEST_F(Run, SetupProblemsAreOneBoxEach) {
    reportSetupProblems(ctx, {{"/h/Data/Equations", "File exists"}, {"/h/Data/english.hnt", "Permission denied"}});
    EXPECT_EQ(err.str(),
              "Error: Cannot write the file /h/Data/Equations: File exists\n"
              "Error: Cannot write the file /h/Data/english.hnt: Permission denied\n");
    EXPECT_EQ(ctx.status(), 1);
}

// A write that failed ends the command with status 1; it is said once, when the
// program finishes its output, not as a failure of the computation.
TEST_F(Run, AFailedWriteEndsTheCommandWithoutABox) {
    // OutputFailed is told apart from the exceptions above: the status is still 1, but nothing
    // goes to stderr and no box is counted.
    const Command writer{"", [](Context&, const std::vector<std::string>&) -> int { throw OutputFailed{EPIPE}; }};
    EXPECT_EQ(runCommand(ctx, "divisors", writer, {"1", "-1"}), 1);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(ctx.host.boxes, 0);
}
