// The main window on the offscreen platform: pages, key filters as typed, the
// hover text of result panels, the layout rules and the report of failures.

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "LongTableView.h"
#include "OpenWindow.h"

using namespace qv;

class MainWindowTest : public test::WindowTest {
    Q_OBJECT

    // Closes the next modal box after it opened; returns its text through *text.
    void closeNextBox(QString* text) {
        // The timer has to be started first, because the call that opens the box does not return
        // until the box is closed; the box's own event loop then fires the timer. The string must
        // outlive those 50 ms, so callers keep it in a local that is read after the blocking call.
        QTimer::singleShot(50, this, [text] {
            // With no message box open when the timer fires, nothing is closed and *text stays
            // empty, so the caller's comparison fails.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *text = box->text();
                box->accept();
            }
        });
    }

private slots:
    void initTestCase() {
        QVERIFY(open(false));
    }

    // Stands first because it checks the size the window opens with; the tests that resize the
    // window later put it back to that size.
    void sizesAndPages() {
        QCOMPARE(window->minimumSize(), QSize(559, 373));
        QCOMPARE(window->size(), QSize(561, 432));
        QVERIFY(window->isEnabled());
        auto* pages = child<QTabWidget>("MainPages");
        QCOMPARE(pages->count(), 7);
        const char* names[] = {"GraphPage", "GeneralNumberPage", "SystemPage", "DivizorsPage",
                               "SimplePage", "XPage", "MnPage"};
        for (int i = 0; i < 7; ++i) QCOMPARE(pages->widget(i)->objectName(), QString::fromLatin1(names[i]));
        QCOMPARE(pages->tabText(6), QStringLiteral("LCM && GCD"));  // drawn with one ampersand
        QCOMPARE(pages->tabText(2), QStringLiteral("Number systems"));
        pages->setCurrentIndex(2);
        QCOMPARE(window->form().StatusBar1.Panels[1], std::string("Number systems"));
    }

    // Typing "ff-1" gives "FF1": the minus is dropped and the letters are raised. Hexadecimal FF1
    // is then 1111 1111 0001 in base 2, the twelve digits expected in the result panel.
    void typingFollowsTheFilters() {
        child<QTabWidget>("MainPages")->setCurrentIndex(2);
        auto* number = child<QLineEdit>("SysEdit1");
        number->clear();
        // The form holds its own copy of the text, so both are emptied; the later comparison then
        // shows that the typed keys reached the form too.
        window->form().SysEdit1.Text.clear();
        QTest::keyClicks(number, "ff-1");
        QCOMPARE(number->text(), QStringLiteral("FF1"));
        QCOMPARE(window->form().SysEdit1.Text, std::string("FF1"));
        auto* base = child<QLineEdit>("SysEdit2");
        // Without the filter, a key typed over a full selection would replace it and leave "7".
        base->selectAll();
        QTest::keyClicks(base, "7");  // two characters already: refused even over a selection
        QCOMPARE(base->text(), QStringLiteral("10"));
        base->setText("16");
        window->form().SysEdit2.Text = "16";
        child<QLineEdit>("SysEdit3")->setText("2");
        window->form().SysEdit3.Text = "2";
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(child<QLabel>("SysPanel1")->text(), QStringLiteral("111111110001"));
    }

    // The formula boxes take a typed "X" as "x", however the key reaches them.
    void formulaBoxesTurnCapitalXIntoSmall() {
        child<QTabWidget>("MainPages")->setCurrentIndex(0);
        for (const char* name : {"GraphEdit1", "GraphEdit2"}) {
            auto* box = child<QComboBox>(name);
            box->setFocus();
            box->setEditText(QString());
            // The first keys go to the combo box, which hands them on to its line edit; the second
            // lot goes straight to the line edit. Both routes must give a small x, and the form
            // must end with the joined text.
            QTest::keyClicks(box, "2X+X");
            QCOMPARE(box->currentText(), QStringLiteral("2x+x"));
            QTest::keyClicks(box->lineEdit(), "*X");
            QCOMPARE(box->currentText(), QStringLiteral("2x+x*x"));
        }
        QCOMPARE(window->form().GraphEdit1.Text, std::string("2x+x*x"));
    }

    // The letter must be refused and leave the "1" already in the field, so this has to run before
    // the tests that write other numbers into DivEdit1.
    void enterMovesTheFocusInRangeFields() {
        child<QTabWidget>("MainPages")->setCurrentIndex(3);
        auto* from = child<QLineEdit>("DivEdit1");
        from->setFocus();
        QTest::keyClicks(from, "a");
        QCOMPARE(from->text(), QStringLiteral("1"));
        QTest::keyClick(from, Qt::Key_Return);
        QTRY_VERIFY(child<QLineEdit>("DivEdit2")->hasFocus());
    }

    void panelsShowTheirTextOnHover() {
        child<QTabWidget>("MainPages")->setCurrentIndex(2);
        auto* panel = child<QLabel>("SysPanel1");
        QTest::mouseMove(panel, panel->rect().center());
        // Compared with the panel's current text and not a fixed string, so it holds whatever
        // result an earlier test left there.
        QTRY_COMPARE(panel->toolTip(), panel->text());
        QCOMPARE(window->form().StatusBar1.Panels[1], panel->text().toStdString());
    }

    // A saved workbook's name: whole when it fits, else elided in the middle;
    // the whole path is the tool tip while the panel shows that text.
    void statusPanelsElideAndKeepTheWholeTextInTheirToolTip() {
        TStatusBar& bar = window->form().StatusBar1;
        auto* panel = child<QLabel>("StatusBar1Panel0");
        const std::string folder = "/root/.cache/Quorvanta2/export/";
        const std::string shortName = "Workbook saved: Simple 1.xlsx";
        bar.setPanel(0, shortName, folder + "Simple 1.xlsx");
        window->sync();
        QCOMPARE(panel->text(), QString::fromStdString(shortName));
        QCOMPARE(panel->toolTip(), QString::fromStdString(folder + "Simple 1.xlsx"));

        const std::string longName = "Divizors 2026-12-24 23-59-59 of the numbers from one to a great many.xlsx";
        bar.setPanel(0, "Workbook saved: " + longName, folder + longName);
        window->sync();
        QVERIFY(panel->text() != QString::fromStdString("Workbook saved: " + longName));
        QVERIFY(panel->text().startsWith(QStringLiteral("Workbook saved: ")));
        QVERIFY(panel->text().endsWith(QStringLiteral(".xlsx")));
        // It ends before the next panel's text begins, and that text shows whole.
        auto* next = child<QLabel>("StatusBar1Panel1");
        QVERIFY(panel->x() + panel->contentsRect().x() + panel->fontMetrics().horizontalAdvance(panel->text()) <=
                next->x() + std::max(next->indent(), 0));
        QCOMPARE(next->text(), QString::fromStdString(bar.Panels[1]));
        QCOMPARE(panel->toolTip(), QString::fromStdString(folder + longName));
        // In a wider window the next panel moves off the end of this one: the
        // text fills this panel's own width.
        const QSize before = window->size();
        const int designLength = static_cast<int>(panel->text().size());
        window->resize(1200, before.height());
        QTRY_VERIFY(next->x() >= panel->x() + panel->width());
        QTRY_VERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) > panel->width() - 40);
        QVERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->width());
        window->resize(before);
        QTRY_COMPARE(static_cast<int>(panel->text().size()), designLength);

        // A later text: no tool tip of the workbook, its own whole text when it is elided.
        bar.Panels[0] = "Done: 10 of 10 (100%)";
        window->sync();
        QCOMPARE(panel->text(), QStringLiteral("Done: 10 of 10 (100%)"));
        QCOMPARE(panel->toolTip(), QString());
        bar.Panels[0] = std::string(200, 'x');
        window->sync();
        QCOMPARE(panel->toolTip(), QString::fromStdString(bar.Panels[0]));
        bar.Panels[0].clear();
        window->sync();
    }

    // The count of a primes run at its longest, in Russian, beside the page's
    // name at the design size: the next panel's text moves aside for it.
    void aLongStatusTextPushesTheNextPanelsTextAside() {
        QCOMPARE(window->size(), QSize(561, 432));
        TStatusBar& bar = window->form().StatusBar1;
        auto* panel = child<QLabel>("StatusBar1Panel0");
        auto* next = child<QLabel>("StatusBar1Panel1");
        const std::string page = bar.Panels[1];
        bar.Panels[1] = "Простые";
        for (const char* count : {"Найдено простых чисел: 105097565 (100%)", "Primes found: 105097565 (100%)"}) {
            bar.Panels[0] = count;
            window->sync();
            QCOMPARE(panel->text(), QString::fromUtf8(count));
            QCOMPARE(next->text(), QStringLiteral("Простые"));
            const int nextLeft = next->x() + std::max(next->indent(), 0);
            QVERIFY(panel->x() + panel->fontMetrics().horizontalAdvance(panel->text()) < nextLeft);
            QVERIFY(nextLeft + next->fontMetrics().horizontalAdvance(next->text()) <= window->statusBar()->width());
        }
        // A short text leaves the next panel where the layout puts it.
        bar.Panels[0] = "Done: 1 of 10 (10%)";
        window->sync();
        QCOMPARE(std::max(next->indent(), 0), 0);
        bar.Panels[0].clear();
        bar.Panels[1] = page;
        window->sync();
    }

    void operatorButtonsSpanTheirRow() {
        child<QTabWidget>("MainPages")->setCurrentIndex(2);
        window->resize(700, 500);
        // Gives the event loop time to lay the page out at its new size before positions are read.
        QTest::qWait(50);
        auto* box = child<QWidget>("SysGroupBox2");
        // Positions are taken relative to the group box, so that widgets with different parents
        // can be compared; mapTo needs the box to be an ancestor of each.
        auto left = [box](QWidget* w) { return w->mapTo(box, QPoint(0, 0)).x(); };
        auto* p2 = child<QWidget>("SysPanel2");
        auto* u5 = child<QWidget>("SysUpDown5");
        auto* b1 = child<QPushButton>("SysBitBtn1");
        auto* b2 = child<QPushButton>("SysBitBtn2");
        auto* b3 = child<QPushButton>("SysBitBtn3");
        const int L = left(p2), R = left(u5) + u5->width();
        // Two gaps of 3 pixels are taken off and the rest is split in three, rounded down; the
        // third button takes the remainder so that it ends at R. For a span of 301, w is 98, the
        // third button starts at 202 and is 99 wide.
        const int w = (R - L - 6) / 3;
        QCOMPARE(left(b1), L);
        QCOMPARE(b1->width(), w);
        QCOMPARE(left(b2), L + w + 3);
        QCOMPARE(left(b3), L + 2 * w + 6);
        QCOMPARE(left(b3) + b3->width(), R);
        window->resize(561, 432);
    }

    void unexpectedFailuresAreReportedAndTheProgramGoesOn() {
        QString text;
        closeNextBox(&text);
        // runHandler must catch the exception and show its what() text in a box; it returns once
        // the timer has closed that box.
        window->runHandler([] { throw std::runtime_error("'' is not a valid integer value"); });
        QCOMPARE(text, QStringLiteral("'' is not a valid integer value"));
        QVERIFY(window->isVisible());
    }

    void enterWhoseActionFailsLeavesTheFieldAlone() {
        child<QTabWidget>("MainPages")->setCurrentIndex(6);
        auto* a = child<QLineEdit>("MnEdit1");
        a->clear();
        window->form().MnEdit1.Text.clear();
        QString text;
        closeNextBox(&text);
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(text, QStringLiteral("'' is not a valid integer value"));
        QCOMPARE(a->text(), QString());
        // The panel still shows its earlier "1", since the failed action must not touch the
        // result. The test with large numbers overwrites this panel, so it has to come later.
        QCOMPARE(child<QLabel>("MnPanel1")->text(), QStringLiteral("1"));
    }

    void pastedLettersTurnUpperCaseInUpperCaseFields() {
        child<QTabWidget>("MainPages")->setCurrentIndex(2);
        auto* number = child<QLineEdit>("SysEdit1");
        number->clear();
        window->form().SysEdit1.Text.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("ab12"));
        number->setFocus();
        // paste() inserts the text without a key press for each character, so the upper-casing
        // cannot rest on the key filter alone.
        number->paste();
        QCOMPARE(number->text(), QStringLiteral("AB12"));
        QCOMPARE(window->form().SysEdit1.Text, std::string("AB12"));
        auto* base = child<QLineEdit>("SysEdit2");  // no upper-case field: pasted as it is
        base->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("f"));
        base->paste();
        QCOMPARE(base->text(), QStringLiteral("f"));
        // Puts back the base in both the widget and the form for the tests that follow.
        base->setText("10");
        window->form().SysEdit2.Text = "10";
    }

    void gridShowsTheRowsOfARunOnceItEnds() {
        child<QTabWidget>("MainPages")->setCurrentIndex(3);
        auto* grid = child<LongTableView>("DivStringGrid1");
        window->form().DivEdit1.Text = "1";
        window->form().DivEdit2.Text = "30";
        window->sync();
        // The rows are read right after the click with no waiting, so the run has to be over when
        // click() returns.
        child<QPushButton>("DivBitBtn1")->click();
        const TStringGrid& g = window->form().DivStringGrid1;
        // RowCount includes the fixed title rows, which the view does not count among its own.
        QCOMPARE(grid->rowCount(), g.RowCount - g.FixedRows);
        // At least 30 and not exactly 30, because a list too long for its column goes on in
        // further rows.
        QVERIFY(grid->rowCount() >= 30);
        bool seen = false;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->cellText(r, 0) == QStringLiteral("30")) {
                QCOMPARE(grid->cellText(r, 1), QStringLiteral("1, 2, 3, 5, 6, 10, 15, 30"));
                seen = true;
            }
        QVERIFY(seen);
        QVERIFY(grid->isVisible());
    }

    // The values of the top of 64 bits are wider than the value column at the
    // design size: the column takes their width and the grid scrolls sideways.
    void generalValuesShowWholeAndScrollSideways() {
        child<QTabWidget>("MainPages")->setCurrentIndex(1);
        QCOMPARE(window->size(), QSize(561, 432));
        auto* grid = child<QTableView>("GeneralStringGrid1");
        auto find = [&](const char* number) {
            window->form().GeneralEdit1.Text = number;
            window->runHandler([this] { window->form().GeneralBitBtn1Click(); });
        };
        find("12");
        const int filled = grid->columnWidth(0) + grid->columnWidth(1);
        QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        for (const char* number : {"18446744073709551615", "18446744073709551557"}) {
            find(number);
            QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
            // The item's margins are three pixels a side.
            for (auto* view : {grid, child<QTableView>("GeneralStringGrid2")})
                for (int r = 0; r < view->model()->rowCount(); ++r) {
                    const QString value = view->model()->index(r, 1).data().toString();
                    QVERIFY2(view->fontMetrics().horizontalAdvance(value) + 6 <= view->columnWidth(1),
                             qPrintable(value));
                }
        }
        find("12");
        QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid->columnWidth(0) + grid->columnWidth(1), filled);
    }

    void longResultsShrinkBeforeTheyAreCut() {
        child<QTabWidget>("MainPages")->setCurrentIndex(6);
        // Neighbouring numbers share no factor, so their least common multiple is their product,
        // 2147483647 * 2147483646 = 4611686011984936962, which needs 64 bits.
        window->form().MnEdit1.Text = "2147483647";
        window->form().MnEdit2.Text = "2147483646";
        window->runHandler([this] { window->form().MnBitBtn1Click(); });
        auto* panel = child<ResultPanel>("MnPanel1");
        QCOMPARE(panel->text(), QStringLiteral("4611686011984936962"));
        // At the design size the whole number shows, in a smaller font if need be.
        const ResultPanel::Fit fit = panel->fit();
        QCOMPARE(fit.shown, panel->text());
        QVERIFY(fit.pixelSize >= ResultPanel::MinPixelSize);
        // Far too long for any font size: cut at its end with "…".
        window->form().MnPanel3.Caption = std::string(400, '7');
        window->sync();
        auto* factors = child<ResultPanel>("MnPanel3");
        QVERIFY(factors->elided());
        // The font must first have shrunk to its lower limit; only then may the text be cut.
        QCOMPARE(factors->fit().pixelSize, ResultPanel::MinPixelSize);
        QVERIFY(factors->fit().shown.endsWith(QChar(0x2026)));
        QVERIFY(factors->fit().shown.startsWith(QStringLiteral("777")));
    }

    void gridsCopyTheirSelectionAsTabSeparatedRows() {
        child<QTabWidget>("MainPages")->setCurrentIndex(3);
        window->form().DivEdit1.Text = "10";
        window->form().DivEdit2.Text = "13";
        window->sync();
        child<QPushButton>("DivBitBtn1")->click();
        auto* grid = child<LongTableView>("DivStringGrid1");
        grid->setFocus();
        // Cells are given as row and column, both corners included: two rows by three columns.
        // Each copied row ends in a newline, the last one too, so after Ctrl+A the newlines equal
        // the row count.
        grid->select({0, 0}, {1, 2});
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10\t1, 2, 5, 10\t4\n11\t1, 11\t2\n"));
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), grid->rowCount());
    }

    // F1 with no browser on the desktop: xdg-mime names no application for the
    // page, so the box says what could not be opened instead of nothing at all.
    void helpWithoutABrowserSaysSo() {
        // xdg-open itself is there and starts, as xdg-utils is without a browser.
        QTemporaryDir bin;
        for (const char* name : {"xdg-mime", "xdg-open"}) {
            QFile stub(bin.filePath(QString::fromLatin1(name)));
            QVERIFY(stub.open(QIODevice::WriteOnly));
            stub.write("#!/bin/sh\nexit 0\n");
            stub.close();
            stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        auto* help = window->findChild<QAction*>(QStringLiteral("MHelp1"));
        QVERIFY(help);
        QString text;
        closeNextBox(&text);
        help->trigger();
        qputenv("PATH", oldPath);
        // The page is there: the box says that nothing is registered to show it.
        QVERIFY2(text.startsWith(QStringLiteral("No program is registered to open ")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("/Help/index.htm")), qPrintable(text));
    }

    // Runs after each test function, so a box that no test expected is charged to the test during
    // which it appeared.
    void cleanup() {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected box: " + watchdog->unexpected.join(" | ")));
    }

    // Destroys the window while the application object and the rest of the fixture still exist.
    void cleanupTestCase() { window.reset(); }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
