#pragma once
// The main window of a test: a temporary home folder filled from the shipped
// data, the English texts, shown on the offscreen platform.

#include <QTemporaryDir>
#include <memory>

#include "AtomicFiles.h"
#include "MainWindow.h"
#include "base/ProgramPaths.h"

namespace qv::test {

// With a store, the window reads its settings from it (English all the same,
// as --language gives it) and writes them when it closes.
inline std::unique_ptr<MainWindow> openMainWindow(const QTemporaryDir& home, AppState& app,
                                                  SettingsStore* store = nullptr, ProcessPriority* priority = nullptr) {
    fillHomeFolder(home.path().toStdString(), QUORVANTA_SOURCE_DATA, systemAtomicWriter());
    app.HomeFolder = home.path().toStdString();
    app.Lang.LanguagePath = "Data\\english.lng";
    app.LanguageOption = app.Lang.LanguagePath;
    auto window = std::make_unique<MainWindow>(app, store, priority);
    window->show();
    return window;
}

}  // namespace qv::test

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace qv::test {

// Closes any modal box that stays open longer than a test's own closer would
// leave it, and remembers its text, so that an unexpected box fails the test
// instead of hanging it.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog() {
        timer_.setInterval(250);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                ticks_ = 0;
                return;
            }
            if (++ticks_ < 6) return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            unexpected << (box ? box->text() : modal->objectName());
            modal->close();
            ticks_ = 0;
        });
        timer_.start();
    }
    QStringList unexpected;

private:
    QTimer timer_;
    int ticks_ = 0;
};

}  // namespace qv::test
