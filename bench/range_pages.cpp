// Time and peak memory of the divisors and primes pages' own handlers, with the
// text measurement of the real grid font (Qt, offscreen), and the worst inputs
// of the general page and the LCM/GCD/factor calculators. Each case runs in a
// process of its own, so that its peak memory is its own.
//
//   range_pages           every case but the huge divisors range
//   range_pages quick     without the primes up to 2^31 - 1 as well
//   range_pages huge      only the divisors of [1, 10^8] (about a minute; the memory of a huge table)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTabWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "QtHost.h"
#include "WindowHome.h"
#include "forms/MainForm.h"
#include "forms/WaitForm.h"

namespace {

struct Case {
    std::string name;
    std::string target;
    std::function<void(qv::TMainForm&)> run;
    int repeat = 1;
    bool window = false;  // through the shown main window, its grid refreshed at every pump
};

void report(const Case& c, double seconds) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-44s %12.6f s %9.1f MB peak   target %s\n", c.name.c_str(), seconds, usage.ru_maxrss / 1024.0,
                c.target.c_str());
    std::fflush(stdout);
}

void runWindowCase(const Case& c, int argc, char** argv) {
    QApplication app(argc, argv);
    WindowHome home;
    qv::MainWindow window(home.state);
    window.show();
    window.findChild<QTabWidget*>("MainPages")->setCurrentIndex(3);
    QApplication::processEvents();
    auto start = std::chrono::steady_clock::now();
    window.runHandler([&] { c.run(window.form()); });
    QApplication::processEvents();  // the table drawn
    report(c, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void runCase(const Case& c, int argc, char** argv) {
    if (c.window) return runWindowCase(c, argc, argv);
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
    report(c, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / c.repeat);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
    const bool huge = argc > 1 && std::strcmp(argv[1], "huge") == 0;
    std::vector<Case> cases = {
        {"divisors [1, 1 000 000]", "<= 3 s, <= 600 MB",
         [](qv::TMainForm& f) {
             f.DivEdit1.Text = "1";
             f.DivEdit2.Text = "1000000";
             f.DivBitBtn1Click();
         }},
        {"divisors [1, 1 000 000] in the window", "<= 0.7 s",
         [](qv::TMainForm& f) {
             f.DivEdit1.Text = "1";
             f.DivEdit2.Text = "1000000";
             f.DivBitBtn1Click();
         },
         1, true},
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
        cases.push_back({"primes [1, 2 147 483 647]", "<= 2.5 s, <= 450 MB", [](qv::TMainForm& f) {
                             f.SimpleEdit1.Text = "1";
                             f.SimpleEdit2.Text = "2147483647";
                             f.SimpleBitBtn1Click();
                             std::printf("  (%llu primes)\n", static_cast<unsigned long long>(f.primeTable().size()));
                         }});
    if (huge)
        cases = {{"divisors [1, 100 000 000]", "<= 1 GB", [](qv::TMainForm& f) {
                      f.DivEdit1.Text = "1";
                      f.DivEdit2.Text = "100000000";
                      f.DivBitBtn1Click();
                      std::printf("  (%llu rows)\n", static_cast<unsigned long long>(f.divisorTable().rows()));
                  }}};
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
