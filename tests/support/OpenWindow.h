#pragma once
// The main window of a test: a temporary home folder filled from the shipped
// data, the English texts, shown on the offscreen platform; a watchdog for
// boxes nobody expected; and the test object that holds them.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "AtomicFiles.h"
#include "MainWindow.h"
#include "base/ProgramPaths.h"
#include "settings/SettingsStore.h"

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

// A window test: the home folder, the program's state, a settings store that
// starts empty (the defaults, as at a first start), the main window and the
// watchdog; members in this order, so that the window goes before the store
// it writes into when it closes.
class WindowTest : public QObject {
protected:
    QTemporaryDir home;
    AppState app;
    MemorySettingsStore store;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<ModalWatchdog> watchdog;

    // Opens the main window, with its settings in store or without a store;
    // false when it never became visible.
    bool open(bool withStore) {
        watchdog = std::make_unique<ModalWatchdog>();
        window = openMainWindow(home, app, withStore ? &store : nullptr);
        return QTest::qWaitForWindowExposed(window.get());
    }

    TMainForm& form() { return window->form(); }

    // A widget by its control's name; a missing one ends the test program.
    template <class T = QWidget> T* child(QWidget* in, const QString& name) {
        T* w = in->findChild<T*>(name);
        if (!w) qFatal("no widget %s", qPrintable(name));
        return w;
    }
    template <class T = QWidget> T* child(const char* name) { return child<T>(window.get(), QString::fromLatin1(name)); }

    // Runs act on the next modal widget of type T once it is up.
    template <class T> void whenModal(std::function<void(T*)> act, int tries = 100) {
        QTimer::singleShot(20, this, [this, act, tries] {
            if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
                act(w);
                return;
            }
            if (tries > 0) whenModal<T>(act, tries - 1);
        });
    }
};

}  // namespace qv::test
