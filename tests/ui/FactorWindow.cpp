// The main window factorising the number of its first argument on the LCM
// page, with the program's own factoring child, as a user's click starts it:
// the process that the window tests kill during the factorisation.

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "ChildFactorer.h"
#include "OpenWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: factor_window NUMBER\n");
        return 2;
    }
    QTemporaryDir home;
    qv::AppState state;
    qv::ChildFactorer factorer;
    state.Factorer = &factorer;
    auto window = qv::test::openMainWindow(home, state);
    const std::string number = argv[1];
    QTimer::singleShot(0, [&] {
        window->findChild<QTabWidget*>(QStringLiteral("MainPages"))->setCurrentIndex(6);
        window->form().MnEdit5.Text = number;
        window->sync();
        window->findChild<QPushButton*>(QStringLiteral("MnBitBtn3"))->click();
        // Reached only when the work ends: the test kills the window before.
        std::printf("%s\n", window->form().MnPanel3.Caption.c_str());
        app.quit();
    });
    return app.exec();
}
