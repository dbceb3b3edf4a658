// The program started again and again on one settings file: the page, a
// formula and the window's place and size come back exactly, restart after
// restart, and a maximized window comes back maximized with its normal size;
// files that cannot be read, lines that do not, two windows on one file, and
// a stored size no screen can show.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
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

    // Boxes that are expected: each is closed at once and its text kept.
    struct Boxes : QObject {
        QStringList texts;
        QTimer timer;
        Boxes() {
            timer.setInterval(20);
            QObject::connect(&timer, &QTimer::timeout, this, [this] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    texts << box->text();
                    box->accept();
                }
            });
            timer.start();
        }
    };

    QString settingsPath() { return home.filePath(QStringLiteral("Quorvanta2.ini")); }
    void writeSettings(const QByteArray& bytes) {
        QFile::remove(settingsPath());
        QFile f(settingsPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray settingsBytes() {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { watchdog = std::make_unique<test::ModalWatchdog>(); }

    // A first start writes the sections and their values in the program's
    // order, as its save path writes them at close; the values added in later
    // versions follow ExactGraph, in the order they came.
    void aFirstStartWritesTheValuesInTheProgramsOrder() {
        QFile::remove(settingsPath());
        {
            Run run(home);
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            run.close();
        }
        QStringList order;
        for (const QString& line : QString::fromUtf8(settingsBytes()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString l = line.trimmed();
            order << (l.startsWith(QLatin1Char('[')) ? l : l.section(QLatin1Char('='), 0, 0));
        }
        const QStringList want{
            "[general\\languages]", "LanguagePath",
            "[general]", "priority", "AutoSave_position", "AutoSave_size", "AutoSave_components", "AutoSave_numbers",
            "ShowHint", "GraphIsSmooth", "SmoothOfGraph", "GraphShowOnBuild", "AutoSave_auto", "Threads",
            "[MainForm]", "ActivePage", "XRadioButton", "SimpleColCount", "Top", "Left", "Width", "Height", "WindowState",
            "[MainForm\\graph]", "GraphPageFirstVisible", "Graph1Color1", "Graph1Color2", "Graph2Color1", "Graph2Color2",
            "FGIndex", "BGIndex", "IsVisOpt", "StandartSize", "stretch", "GraphH", "GraphW", "IndexVis", "Graph1",
            "Graph2", "Line", "IsHand", "X1String", "X2String", "Step", "StepLine", "FromX", "FromY", "BreakAtJumps",
            "ExactGraph"};
        QCOMPARE(order, want);
        QFile::remove(settingsPath());
    }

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

    // A file that cannot be read is said at start and at close, and left as it is.
    void unreadableFileIsSaidAndLeftAsItIs() {
        // Neither UTF-8 nor Windows-1251: a control byte beside a byte that is no UTF-8.
        const QByteArray latin1("; mine\n[general]\npriority=4\n[MainForm\\graph]\nX1String=caf\xE9\x01(x)\n");
        writeSettings(latin1);
        {
            Boxes boxes;
            Run run(home);
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            QTRY_COMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].startsWith(QStringLiteral("The settings cannot be read or saved\n")),
                     qPrintable(boxes.texts[0]));
            QVERIFY(boxes.texts[0].contains(settingsPath()));
            QCOMPARE(run.window->findChild<QTabWidget*>("MainPages")->currentIndex(), 6);  // the defaults
            run.close();
            QCOMPARE(boxes.texts.size(), 2);  // the run's settings were not saved
        }
        QCOMPARE(settingsBytes(), latin1);

        // A folder in the file's place stops even root.
        QFile::remove(settingsPath());
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Quorvanta2.ini")));
        {
            Boxes boxes;
            Run run(home);
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            QTRY_COMPARE(boxes.texts.size(), 1);
            QVERIFY(boxes.texts[0].contains(settingsPath()));
            run.close();
        }
        QVERIFY(QFileInfo(settingsPath()).isDir());
        QVERIFY(QDir(settingsPath()).removeRecursively());
    }

    // Comments, a section of one's own and a line that does not read survive a close.
    void linesThatDoNotReadAreNamedAndKept() {
        writeSettings("; kept by hand\n[general]\npriority=2\nmy secret line\n[Mine]\nvalue=1\n");
        {
            Boxes boxes;
            Run run(home);
            QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
            QTRY_COMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].startsWith(QStringLiteral("Line 4 of the settings file ")), qPrintable(boxes.texts[0]));
            QVERIFY(!boxes.texts[0].contains(QStringLiteral("secret")));
            run.window->findChild<QComboBox*>("GraphEdit1")->setEditText(QStringLiteral("cos(x)"));
            run.close();
            QCOMPARE(boxes.texts.size(), 1);
        }
        const QString text = settingsText();
        for (const char* kept : {"; kept by hand\n[general]\npriority=2\n", "\n; my secret line\n", "\n[Mine]\nvalue=1\n",
                                 "\nX1String=cos(x)\n"})
            QVERIFY2(text.contains(QString::fromUtf8(kept)), qPrintable(text));
        Run again(home);  // said once: the line is a comment now
        QVERIFY(QTest::qWaitForWindowExposed(again.window.get()));
        again.close();
    }

    // Two windows open at once; each changes something; they close one after the other.
    void twoWindowsBothKeepTheirChanges() {
        QFile::remove(settingsPath());
        {
            Run first(home);
            Run second(home);
            QVERIFY(QTest::qWaitForWindowExposed(second.window.get()));
            first.window->findChild<QComboBox*>("GraphEdit1")->setEditText(QStringLiteral("tg(x)"));
            second.window->findChild<QTabWidget*>("MainPages")->setCurrentIndex(4);
            first.close();
            second.close();
        }
        QVERIFY2(settingsText().contains(QStringLiteral("X1String=tg(x)")), qPrintable(settingsText()));
        QVERIFY(settingsText().contains(QStringLiteral("ActivePage=4")));
        Run run(home);
        QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
        QCOMPARE(run.window->findChild<QTabWidget*>("MainPages")->currentIndex(), 4);
        QCOMPARE(run.window->findChild<QComboBox*>("GraphEdit1")->currentText(), QStringLiteral("tg(x)"));
        run.close();
    }

    // A hand-edited size of 2147483647 opened a window of gigabytes.
    void aHugeStoredSizeIsKeptToTheScreen() {
        writeSettings("[MainForm]\nWidth=2147483647\nHeight=2147483647\nLeft=2147483647\nTop=-2147483648\n");
        Run run(home);
        QVERIFY(QTest::qWaitForWindowExposed(run.window.get()));
        const QRect screen = run.window->screen()->availableGeometry();
        QVERIFY(screen.intersects(run.window->geometry()));
        QCOMPARE(run.window->height(), screen.height());
        QCOMPARE(run.window->width(), screen.width());
        run.close();
        QVERIFY(settingsText().contains(QStringLiteral("Width=%1\n").arg(screen.width())));
    }

    void cleanup() {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected box: " + watchdog->unexpected.join(" | ")));
    }
};

QTEST_MAIN(RestartTest)
#include "RestartTest.moc"
