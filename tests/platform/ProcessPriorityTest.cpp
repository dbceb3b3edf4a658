// The priority levels on the running system: every thread takes the level, and
// a refused level leaves every thread where it was. Each case runs in a child
// process, so that the test program keeps its own priority.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "LinuxProcessPriority.h"

using namespace qv;

namespace {

int niceOf(pid_t tid) { return getpriority(PRIO_PROCESS, static_cast<id_t>(tid)); }

// Runs body in a child; the child's exit code is the number of failed checks.
int inChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A process without privileges, as the program normally runs: root's child
// becomes "nobody", which also drops the capability to raise priorities.
bool dropPrivileges() { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }

}  // namespace

TEST(ProcessPriority, EveryThreadTakesTheLevel) {
    EXPECT_EQ(inChild([] {
                  std::atomic<pid_t> other{0};
                  std::atomic<bool> done{false};
                  std::thread t([&] {
                      other = gettid();
                      while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  });
                  while (other == 0) std::this_thread::yield();
                  LinuxProcessPriority p;
                  std::string reason;
                  int failures = 0;
                  // Lowering the priority is always allowed.
                  if (!p.apply(1, reason)) ++failures;
                  if (niceOf(gettid()) != 10) ++failures;
                  if (niceOf(other) != 10) ++failures;  // setpriority alone would change one thread
                  if (!p.apply(0, reason)) ++failures;
                  if (niceOf(other) != 19) ++failures;
                  done = true;
                  t.join();
                  return failures;
              }),
              0);
}

TEST(ProcessPriority, RefusedLevelKeepsTheEarlierOne) {
    EXPECT_EQ(inChild([] {
                  if (!dropPrivileges()) return 50;
                  LinuxProcessPriority p;
                  std::string reason;
                  int failures = 0;
                  if (!p.apply(1, reason)) ++failures;
                  // Back up to normal needs the privilege that raising the priority needs.
                  if (p.apply(2, reason)) ++failures;
                  if (reason.empty()) ++failures;
                  if (niceOf(gettid()) != 10) ++failures;
                  if (p.apply(5, reason)) ++failures;
                  if (niceOf(gettid()) != 10) ++failures;
                  return failures;
              }),
              0);
}

TEST(ProcessPriority, LevelsOutsideTheTableAreRefused) {
    LinuxProcessPriority p;
    std::string reason;
    EXPECT_FALSE(p.apply(6, reason));
    EXPECT_FALSE(p.apply(-1, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(LinuxProcessPriority::NiceOfLevel, (std::array<int, 6>{19, 10, 0, -5, -10, -20}));
}
