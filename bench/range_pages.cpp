// Time and peak memory of the divisors and primes pages' own handlers, with the
// text measurement of the real grid font (Qt, offscreen), and the worst inputs
// of the general page and the LCM/GCD/factor calculators. Each case runs in a
// process of its own, so that its peak memory is its own.
//
//   range_pages [quick]     "quick" leaves out the full 32-bit primes range

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "QtHost.h"
#include "forms/MainForm.h"
#include "forms/WaitForm.h"

namespace {

struct Case {
    std::string name;
    std::string target;
    std::function<void(qv::TMainForm&)> run;
    int repeat = 1;
};

void runCase(const Case& c, int argc, char** argv) {
    QGuiApplication app(argc, argv);
    qv::QtHost host({});
    qv::AppState state;
    state.HomeFolder = QUORVANTA_SOURCE_DATA;
    state.Lang.LanguagePath = "Data\\english.lng";
    qv::TMainForm form(host, state);
    form.FormCreate();
    qv::TWaitForm wait(form, state);
    form.WaitForm = &wait;

    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < c.repeat; ++i) c.run(form);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / c.repeat;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-44s %12.6f s %9.1f MB peak   target %s\n", c.name.c_str(), seconds, usage.ru_maxrss / 1024.0,
                c.target.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
    std::vector<Case> cases = {
        {"divisors [1, 1 000 000]", "<= 3 s, <= 600 MB",
         [](qv::TMainForm& f) {
             f.DivEdit1.Text = "1";
             f.DivEdit2.Text = "1000000";
             f.DivBitBtn1Click();
         }},
        {"primes [1, 100 000 000]", "<= 1 s, <= 300 MB",
         [](qv::TMainForm& f) {
             f.SimpleEdit1.Text = "1";
             f.SimpleEdit2.Text = "100000000";
             f.SimpleBitBtn1Click();
         }},
        {"general page, 2147483647", "<= 50 ms",
         [](qv::TMainForm& f) {
             f.GeneralEdit1.Text = "2147483647";
             f.GeneralBitBtn1Click();
         },
         20},
        {"general page, 2147483646", "<= 50 ms",
         [](qv::TMainForm& f) {
             f.GeneralEdit1.Text = "2147483646";
             f.GeneralBitBtn1Click();
         },
         20},
        {"LCM 2147483647 and 2147483629", "<= 1 ms",
         [](qv::TMainForm& f) {
             f.MnEdit1.Text = "2147483647";
             f.MnEdit2.Text = "2147483629";
             f.MnBitBtn1Click();
         },
         100},
        {"GCD 2147483647 and 2147483629", "<= 1 ms",
         [](qv::TMainForm& f) {
             f.MnEdit3.Text = "2147483647";
             f.MnEdit4.Text = "2147483629";
             f.MnBitBtn2Click();
         },
         100},
        {"factors of 2147483647", "<= 1 ms",
         [](qv::TMainForm& f) {
             f.MnEdit5.Text = "2147483647";
             f.MnBitBtn3Click();
         },
         100},
    };
    if (!quick)
        cases.push_back({"primes [1, 2 147 483 647]", "<= 30 s, <= 1.5 GB", [](qv::TMainForm& f) {
                             f.SimpleEdit1.Text = "1";
                             f.SimpleEdit2.Text = "2147483647";
                             f.SimpleBitBtn1Click();
                             std::printf("  (%zu primes)\n", f.primeTable().primes.size());
                         }});
    for (const Case& c : cases) {
        pid_t pid = fork();
        if (pid == 0) {
            runCase(c, argc, argv);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return 0;
}
