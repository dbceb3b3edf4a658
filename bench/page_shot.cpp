// Shows the primes or divisors page after a run, for a screenshot from outside:
//     page_shot en|ru divisors|primes FROM TO [seconds [width height]]
//     page_shot en|ru options - - [seconds]   (the options dialog's Priority page)
#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <string>

#include "MainWindow.h"
#include "WindowHome.h"
#include "forms/MainForm.h"

// Drives the real main window from the arguments and holds it in the event loop until a timer
// quits it. The language goes into the state before the window is built from it. A table run fills
// the two range fields and calls the page's click handler to its end before the event loop starts,
// so the seconds (6 by default) count from after the run. The options branch returns earlier and
// does its work through timers alone.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WindowHome home;
    const std::string lang = argv[1], page = argv[2];
    home.state.Lang.LanguagePath = lang == "ru" ? "Data\\russian.lng" : "Data\\english.lng";
    home.state.LanguageOption = home.state.Lang.LanguagePath;
    qv::MainWindow window(home.state);
    window.show();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window) w->hide();  // the graph help of a first start
    if (argc > 6) window.resize(std::stoi(argv[6]), std::stoi(argv[7]));
    // Tab 3 is the divisors page; any other page word, options included, lands on tab 4, the
    // primes.
    window.findChild<QTabWidget*>("MainPages")->setCurrentIndex(page == "divisors" ? 3 : 4);
    QApplication::processEvents();
    if (page == "options") {
        // Fires 1.5 s after the action below, when the dialog exists to be found. It is armed
        // first, so it still runs if the trigger stays inside a dialog's own event loop.
        QTimer::singleShot(2000, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* tabs = w->findChild<QTabWidget*>("OptionPages")) tabs->setCurrentIndex(2);
        });
        QTimer::singleShot(500, [&window] { window.findChild<QAction*>("MOptions3")->trigger(); });
        QTimer::singleShot(argc > 5 ? std::stoi(argv[5]) * 1000 : 6000, &app, &QApplication::quit);
        return app.exec();
    }
    window.runHandler([&] {
        qv::TMainForm& f = window.form();
        if (page == "divisors") {
            f.DivEdit1.Text = argv[3];
            f.DivEdit2.Text = argv[4];
            f.DivBitBtn1Click();
        } else {
            f.SimpleEdit1.Text = argv[3];
            f.SimpleEdit2.Text = argv[4];
            f.SimpleBitBtn1Click();
        }
    });
    QTimer::singleShot(1500, [&window] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window && w->isVisible()) w->hide();
    });
    QTimer::singleShot(argc > 5 ? std::stoi(argv[5]) * 1000 : 6000, &app, &QApplication::quit);
    return app.exec();
}
