// The wall time of a whole "Create..." of the graph page on a 1000 x 600
// picture: the main window on the offscreen platform, the wait window, the
// event pumping and the repaint of each new column's strip after every column,
// the progress in the status bar, and BuildGraph itself. Prints the median and
// the fastest of several runs for each pair of formulas. Then one wheel notch
// over the picture as the page handles it: the step and centre written, the
// quiet redraw with smoothing on (no wait window, no event pumping per
// column) and the repaint of the whole view.
//
//   graph_page [runs]      runs per pair, 7 unless given

#include <QApplication>
#include <QScrollArea>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "MainWindow.h"
#include "base/ProgramPaths.h"
#include "settings/SettingsTable.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    QTemporaryDir home;
    qv::fillHomeFolder(home.path().toStdString(), QUORVANTA_SOURCE_DATA, qv::systemAtomicWriter());
    qv::AppState state;
    state.HomeFolder = home.path().toStdString();
    state.Lang.LanguagePath = "Data\\english.lng";
    qv::MainWindow window(state);
    window.show();
    window.form().MainPages.ActivePageIndex = 0;
    window.sync();

    // The window grows until the view, which the picture fills, is 1000 x 600.
    auto* view = window.findChild<QScrollArea*>("GraphScrollBox2")->viewport();
    for (int i = 0; i < 5 && view->size() != QSize(1000, 600); ++i) {
        window.resize(window.size() + QSize(1000, 600) - view->size());
        QApplication::processEvents();
    }
    qv::TMainForm& form = window.form();
    std::printf("picture %d x %d\n", form.GraphImage1.Width, form.GraphImage1.Height);

    struct Pair {
        const char *f1, *f2;
    };
    for (Pair p : {Pair{"x", "-x"}, Pair{"2*sin(x)+|x-1|", "x^2"}, Pair{"exp(-x)*cos(3*x)", "tg(x)"}}) {
        form.GraphEdit1.Text = p.f1;
        form.GraphEdit2.Text = p.f2;
        form.GraphCheckBox2.Checked = true;
        form.GraphCheckBox2Click();
        std::vector<double> ms;
        for (int r = 0; r < runs; ++r) {
            const auto start = std::chrono::steady_clock::now();
            window.runHandler([&form] { form.GraphBitBtn1Click(); });
            QApplication::processEvents();  // the last strip and the finished picture on screen
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        std::printf("Create... %-18s and %-8s  median %7.1f ms   fastest %7.1f ms   target 500 ms\n", p.f1, p.f2,
                    ms[ms.size() / 2], ms.front());
    }
    // Wheel notches about a point right of the middle, closer and back again.
    form.GraphEdit1.Text = "2*sin(x)+|x-1|";
    form.GraphEdit2.Text = "x^2";
    state.Settings.setBoolean(qv::Setting::GraphIsSmooth, true);
    window.runHandler([&form] { form.GraphBitBtn1Click(); });
    QApplication::processEvents();
    std::vector<double> ms;
    for (int r = 0; r < 4 * runs; ++r) {
        const int notch = r % 2 == 0 ? 1 : -1;
        const auto start = std::chrono::steady_clock::now();
        window.runHandler([&form, notch] { form.GraphImage1MouseWheel(700, 250, notch); });
        QApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("wheel notch, smooth, %-18s and %-8s  median %7.1f ms   fastest %7.1f ms   target 50 ms\n",
                "2*sin(x)+|x-1|", "x^2", ms[ms.size() / 2], ms.front());
    return 0;
}
