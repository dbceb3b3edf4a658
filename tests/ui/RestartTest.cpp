// The program started again and again on one settings file: the page, a
// formula and the window's place and size come back exactly, restart after
// restart, and a maximized window comes back maximized with its normal size.

#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "AtomicFiles.h"
#include "IniSettingsStore.h"
#include "OpenWindow.h"

using namespace qv;

class RestartTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    std::unique_ptr<test::ModalWatchdog> watchdog;

    // One run of the program: its own state and store, reading the settings file.
    struct Run {
        AppState app;
        IniSettingsStore store;
        std::unique_ptr<MainWindow> window;
        explicit Run(const QTemporaryDir& home)
            : store(settingsFilePath(std::filesystem::path(home.path().toStdString())), systemAtomicWriter()) {
            window = test::openMainWindow(home, app, &store);
        }
        void close() {
            window->close();
            QVERIFY(!window->isVisible());
        }
    };
    QString settingsText() {
        QFile f(home.filePath(QStringLiteral("Quorvanta2.ini")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }

private slots:
    void initTestCase() { watchdog = std::make_unique<test::ModalWatchdog>(); }

    void firstStartOpensOnTheStoredDefaults() {
        Run run(home);
        QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
        QCOMPARE(run.window->findChild<QTabWidget*>("MainPages")->currentIndex(), 6);
        QCOMPARE(run.window->findChild<QComboBox*>("GraphEdit2")->currentText(), QStringLiteral("-x"));
        run.close();
        QVERIFY(settingsText().contains(QStringLiteral("[MainForm\\graph]")));
    }

    void pageFormulaAndPlaceComeBack() {
        const QRect place(60, 50, 700, 520);
        {
            Run run(home);
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            run.window->findChild<QTabWidget*>("MainPages")->setCurrentIndex(3);
            auto* formula = run.window->findChild<QComboBox*>("GraphEdit1");
            formula->setEditText(QStringLiteral("sin(x)/x"));
            run.window->setGeometry(place);
            QTRY_COMPARE(run.window->geometry(), place);
            run.close();
        }
        QVERIFY(settingsText().contains(QStringLiteral("X1String=sin(x)/x")));
        QVERIFY(settingsText().contains(QStringLiteral("Width=700")));
        // Three restarts in a row: the window stands exactly where it was, as large as it was.
        for (int restart = 0; restart < 3; ++restart) {
            Run run(home);
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            QCOMPARE(run.window->findChild<QTabWidget*>("MainPages")->currentIndex(), 3);
            QCOMPARE(run.window->findChild<QComboBox*>("GraphEdit1")->currentText(), QStringLiteral("sin(x)/x"));
            QCOMPARE(run.window->geometry(), place);
            run.close();
        }
    }

    void maximizedComesBackWithItsNormalSize() {
        const QRect normal(40, 30, 650, 480);
        {
            Run run(home);
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            run.window->setGeometry(normal);
            QTRY_COMPARE(run.window->geometry(), normal);
            run.close();
        }
        {
            Run run(home);
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            run.window->showMaximized();
            QTRY_VERIFY(run.window->isMaximized());
            run.close();
        }
        QVERIFY(settingsText().contains(QStringLiteral("WindowState=1")));
        QVERIFY(settingsText().contains(QStringLiteral("Width=650")));
        Run run(home);
        QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
        QVERIFY(run.window->isMaximized());
        QCOMPARE(run.window->normalGeometry(), normal);
        run.window->showNormal();
        QTRY_COMPARE(run.window->geometry(), normal);
        run.close();
    }

    // A file that is not a settings file reads as defaults, and the next close replaces it whole.
    void garbageFileReadsAsDefaults() {
        {
            QFile f(home.filePath(QStringLiteral("Quorvanta2.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("\x00\x01\xff\xfe[MainForm\nWidth=", 20));
        }
        Run run(home);
        QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
        QCOMPARE(run.window->findChild<QTabWidget*>("MainPages")->currentIndex(), 6);
        run.close();
        QVERIFY(settingsText().startsWith(QStringLiteral("[general")));
        QVERIFY(parseIni(settingsText().toStdString()).has_value());
    }

    void cleanup() {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected box: " + watchdog->unexpected.join(" | ")));
    }
};

QTEST_MAIN(RestartTest)
#include "RestartTest.moc"
