// A long computation on the desktop: the wait window disables the main window,
// Stop ends the run with the rows found so far, and the main window comes back.

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "LongTableView.h"
#include "OpenWindow.h"

using namespace qv;

class WaitWindowTest : public test::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(open(false));
        QCOMPARE(window->waitWindow().findChild<QPushButton*>("WaitBitBtn1")->text(), QStringLiteral("Stop!"));
    }

    void stopEndsTheRunWithTheRowsSoFar() {
        window->findChild<QTabWidget*>("MainPages")->setCurrentIndex(3);
        auto* to = window->findChild<QLineEdit*>("DivEdit2");
        to->setText("50000000");
        window->form().DivEdit2.Text = "50000000";

        bool sawWait = false, mainWasDisabled = false, stopped = false;
        QTimer timer;
        timer.setInterval(30);
        connect(&timer, &QTimer::timeout, this, [&] {
            if (stopped || !window->waitWindow().isVisible()) return;
            sawWait = true;
            mainWasDisabled = !window->isEnabled();
            QTest::mouseClick(window->waitWindow().findChild<QPushButton*>("WaitBitBtn1"), Qt::LeftButton);
            stopped = true;
            // Stop hides the wait window and enables the main window at once.
            QVERIFY(window->waitWindow().isHidden());
            QVERIFY(window->isEnabled());
        });
        timer.start();
        QTest::mouseClick(window->findChild<QPushButton*>("DivBitBtn1"), Qt::LeftButton);
        timer.stop();

        QVERIFY(sawWait);
        QVERIFY(mainWasDisabled);
        QVERIFY(stopped);
        QVERIFY(window->isEnabled());
        QVERIFY(window->waitWindow().isHidden());
        auto* grid = window->findChild<LongTableView*>("DivStringGrid1");
        QVERIFY(grid->isVisible());
        QVERIFY(grid->rowCount() > 0);
        QCOMPARE(grid->cellText(0, 0), QStringLiteral("1"));
        // The run ended early: far fewer than fifty million numbers are listed.
        QVERIFY(window->form().divisorTable().numbers() < 50000000u);
        QVERIFY(QString::fromStdString(window->form().StatusBar1.Panels[0]).startsWith("Done: "));
        QVERIFY(!app.StopFlag);
    }

    void cleanup() {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected box: " + watchdog->unexpected.join(" | ")));
    }

    void cleanupTestCase() { window.reset(); }
};

QTEST_MAIN(WaitWindowTest)
#include "WaitWindowTest.moc"
