// The divisors and primes grids of the window past what Qt's item views can
// place: tens of millions of rows and more than an int counts, reached by the
// scroll bar, the keys and the wheel, and drawn with their texts.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <climits>

#include "LongTableView.h"
#include "OpenWindow.h"
#include "math/DivisorTable.h"
#include "math/Primes.h"

using namespace qv;

namespace {

// Characters a quarter of the list column wide: ", 1" fits a row, "1, " and
// a further divisor of seven digits never share one, so each number of two
// divisors takes two rows.
struct QuarterColumn : ListWidth {
    TextAdvances table;
    explicit QuarterColumn(int limit) {
        for (char c : std::string("0123456789, ")) table.units[static_cast<unsigned char>(c)] = limit / 4 * 64;
    }
    int width(const std::string& text) const override { return table.width(text); }
    const TextAdvances* advances() const override { return &table; }
};

constexpr std::uint32_t From = 1000000;
constexpr std::uint64_t Numbers = 41000000;  // 82,000,000 rows

// The rows of that table as the rule makes them from the lists {1, n}.
QStringList divisorRow(std::int64_t row) {
    const std::uint64_t n = From + static_cast<std::uint64_t>(row) / 2;
    if (row % 2 == 0) return {QString::number(n), QStringLiteral("1, "), QString()};
    return {QString(), QString::number(n), QStringLiteral("2")};
}

// A table longer than an int counts, each row naming itself.
struct CountedRows : GridSource {
    std::int64_t rows;
    explicit CountedRows(std::int64_t n) : rows(n) {}
    int rowCount() const override { return INT_MAX - 1; }
    std::string cell(int col, int row) const override { return longCell(col, row); }
    std::int64_t longRowCount() const override { return rows; }
    std::string longCell(int col, std::int64_t row) const override {
        return row < rows ? "r" + std::to_string(row) + "c" + std::to_string(col) : std::string();
    }
};

}  // namespace

class LongTablesTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    AppState app;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<test::ModalWatchdog> watchdog;

    LongTableView* view(const char* name) {
        auto* v = window->findChild<LongTableView*>(QString::fromLatin1(name));
        if (!v) qFatal("no view %s", name);
        return v;
    }
    // Draws the view now and gives the texts drawn in row r.
    static QStringList drawnRow(LongTableView* v, std::int64_t r) {
        v->viewport()->repaint();
        QStringList out;
        for (const auto& p : v->lastPainted())
            if (p.row == r) out << p.text;
        return out;
    }
    // Every row drawn holds the texts that want gives for it.
    template <class Want> static void expectDrawnRows(LongTableView* v, Want want) {
        v->viewport()->repaint();
        QVERIFY(!v->lastPainted().empty());
        for (const auto& p : v->lastPainted()) QCOMPARE(p.text, want(p.row).value(p.col));
    }
    // Closes the next modal box after it opened; returns its text through *text.
    void closeNextBox(QString* text) {
        QTimer::singleShot(50, this, [text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *text = box->text();
                box->accept();
            }
        });
    }
    void show(int page) {
        window->findChild<QTabWidget*>("MainPages")->setCurrentIndex(page);
        window->sync();
        QApplication::processEvents();
    }

private slots:
    void initTestCase() {
        watchdog = std::make_unique<test::ModalWatchdog>();
        window = test::openMainWindow(home, app);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void divisorsTableOfEightyMillionRows() {
        TMainForm& f = window->form();
        show(3);
        // The rows are broken for the column as it is, so that no new wrap follows.
        const int limit = f.DivStringGrid1.ColWidths[1] - 3;
        DivisorTable& table = f.divisorTable();
        table.start(From, "", std::make_shared<QuarterColumn>(limit), Numbers,
                    [](std::uint64_t n, std::vector<std::uint64_t>& out) { out.assign({1, n}); });
        std::uint64_t list[2] = {1, 0};
        for (std::uint64_t i = 0; i < Numbers; ++i) {
            list[1] = From + i;
            table.add(list, limit);
        }
        QCOMPARE(table.rows(), 2 * Numbers);
        f.DivStringGrid1.RowCount = 1 + table.rowCount();
        window->sync();
        LongTableView* v = view("DivStringGrid1");
        QCOMPARE(v->rowCount(), static_cast<std::int64_t>(2 * Numbers));
        QCOMPARE(drawnRow(v, 0), divisorRow(0));
        expectDrawnRows(v, divisorRow);

        // The thumb dragged half-way shows the middle of the table.
        QScrollBar* bar = v->verticalScrollBar();
        bar->setSliderPosition(bar->maximum() / 2);
        const std::int64_t middle = v->topRow();
        QVERIFY(std::llabs(middle - v->rowCount() / 2) < v->rowCount() / 1000);
        QCOMPARE(drawnRow(v, middle), divisorRow(middle));
        expectDrawnRows(v, divisorRow);

        // The wheel moves three rows a notch, a page key a page, both by whole rows.
        QWheelEvent wheel(QPointF(20, 20), v->viewport()->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->viewport(), &wheel);
        QCOMPARE(v->topRow(), middle + QApplication::wheelScrollLines());
        v->setFocus();
        v->select({middle + 3, 0}, {middle + 3, 0});
        const std::int64_t top = v->topRow();
        QTest::keyClick(v, Qt::Key_PageDown);
        QVERIFY(v->topRow() > top);
        QCOMPARE(v->current().row, middle + 3 + (v->topRow() - top));
        QTest::keyClick(v, Qt::Key_Down);
        QCOMPARE(v->current().row, middle + 4 + (v->topRow() - top));

        // Ctrl+End reaches the last row, and the thumb stands at the bar's end.
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        const std::int64_t last = v->rowCount() - 1;
        QCOMPARE(v->current().row, last);
        QCOMPARE(drawnRow(v, last), divisorRow(last));
        QCOMPARE(bar->value(), bar->maximum());
        expectDrawnRows(v, divisorRow);
        QTest::keyClick(v, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(v->topRow(), 0);
        bar->setSliderPosition(bar->maximum());
        QCOMPARE(drawnRow(v, last), divisorRow(last));
    }

    void copyingTakesAMillionRowsAtMost() {
        LongTableView* v = view("DivStringGrid1");
        v->setFocus();
        v->select({4, 0}, {5, 2});
        QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
        // The two rows of one number give one line with its whole list.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1000002\t1, 1000002\t2\n"));
        // A million rows still go (half a million numbers of two rows each);
        // one more, or the whole table, is refused with the limit named.
        v->select({0, 1}, {LongTableView::CopyRowLimit - 1, 1});
        QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), LongTableView::CopyRowLimit / 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QString said;
        closeNextBox(&said);
        QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(said.contains(QStringLiteral("1000000")), qPrintable(said));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        // A click on a title selects the whole column, which is refused as well.
        said.clear();
        v->select({0, 0}, {0, 0});
        const QRect title(v->header()->sectionViewportPosition(2), 0, v->header()->sectionSize(2), v->header()->height());
        QTest::mouseClick(v->header()->viewport(), Qt::LeftButton, {}, title.center());
        QCOMPARE(v->selectedRowCount(), v->rowCount());
        QCOMPARE(v->current().col, 2);
        closeNextBox(&said);
        v->copy();
        QVERIFY(!said.isEmpty());
    }

    void moreRowsThanAnIntCounts() {
        TMainForm& f = window->form();
        const std::int64_t rows = std::int64_t{1} << 33;
        auto saved = f.DivStringGrid1.Source;
        f.DivStringGrid1.Source = std::make_shared<CountedRows>(rows);
        f.DivStringGrid1.RowCount = INT_MAX;
        f.DivStringGrid1.TopRow = 0;
        window->sync();
        LongTableView* v = view("DivStringGrid1");
        QCOMPARE(v->rowCount(), rows);
        auto want = [](std::int64_t r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c) cells << QStringLiteral("r%1c%2").arg(r).arg(c);
            return cells;
        };
        QCOMPARE(v->topRow(), 0);
        expectDrawnRows(v, want);
        QScrollBar* bar = v->verticalScrollBar();
        QVERIFY(bar->maximum() <= LongTableView::BarSteps);
        bar->setSliderPosition(bar->maximum() / 2);
        QVERIFY(v->topRow() > rows / 2 - rows / 1000 && v->topRow() < rows / 2 + rows / 1000);
        expectDrawnRows(v, want);
        // A step of the bar is one row, though a value of the bar stands for several.
        const std::int64_t top = v->topRow();
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(v->topRow(), top + 1);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(v->topRow(), top);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(drawnRow(v, rows - 1), want(rows - 1));
        QTest::keyClick(v, Qt::Key_Up);
        QCOMPARE(v->current().row, rows - 2);
        f.DivStringGrid1.Source = saved;
        f.DivBitBtn2Click();
        window->sync();
        QCOMPARE(v->rowCount(), 4);
    }

    void aNarrowerListColumnWrapsTheRowsAgain() {
        TMainForm& f = window->form();
        show(3);
        f.DivEdit1.Text = "720720";
        f.DivEdit2.Text = "720721";
        window->runHandler([&f] { f.DivBitBtn1Click(); });
        LongTableView* v = view("DivStringGrid1");
        const std::int64_t before = v->rowCount();
        const int wide = v->header()->sectionSize(1);
        auto list = [v] {  // the rows of 720720, down to the one with its count
            QString all;
            for (std::int64_t r = 0; r < v->rowCount(); ++r) {
                all += v->cellText(r, 1);
                if (!v->cellText(r, 2).isEmpty()) break;
            }
            return all;
        };
        const QString whole = list();
        QVERIFY(whole.startsWith(QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12")));
        QVERIFY(whole.endsWith(QStringLiteral(", 360360, 720720")));
        v->header()->resizeSection(1, wide / 2);  // the user drags the column's edge
        QCOMPARE(f.DivStringGrid1.ColWidths[1], wide / 2);
        QTRY_VERIFY(v->rowCount() > before);
        QVERIFY(f.divisorTable().wrappedAt(wide / 2 - 3));
        QCOMPARE(list(), whole);
        expectDrawnRows(v, [v](std::int64_t r) { return QStringList{v->cellText(r, 0), v->cellText(r, 1), v->cellText(r, 2)}; });
        v->header()->resizeSection(1, wide);
        QTRY_COMPARE(v->rowCount(), before);
    }

    // A copy gives one line a number, with its whole list and its count, however
    // many rows the list takes in the view: a spreadsheet pastes a row each.
    void aCopyGivesOneLineANumber() {
        TMainForm& f = window->form();
        show(3);
        window->resize(700, window->height());
        QApplication::processEvents();
        f.DivEdit1.Text = "720700";
        f.DivEdit2.Text = "720710";
        window->runHandler([&f] { f.DivBitBtn1Click(); });
        LongTableView* v = view("DivStringGrid1");
        QVERIFY(v->rowCount() > 11);  // some lists take more than one row
        v->setFocus();
        QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 12);  // the last line ends too
        QVERIFY(lines.back().isEmpty());
        std::vector<std::uint64_t> divisors;
        for (int i = 0; i < 11; ++i) {
            const std::uint64_t n = 720700 + static_cast<std::uint64_t>(i);
            divisorsOf(n, divisors);
            QStringList list;
            for (std::uint64_t d : divisors) list << QString::number(d);
            QCOMPARE(lines[i], QStringLiteral("%1\t%2\t%3").arg(n).arg(list.join(QStringLiteral(", "))).arg(divisors.size()));
        }
        // Part of a number's rows, in one column, still gives its whole list once.
        const std::int64_t second = static_cast<std::int64_t>(f.divisorTable().firstRowOf(1));
        QVERIFY(second > 1);  // 720700 takes two rows or more
        v->select({1, 1}, {second, 1});
        v->copy();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("1, 2, ")));
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 2);
        f.DivBitBtn2Click();
        window->sync();
    }

    void primesTableOfEightyMillionRows() {
        TMainForm& f = window->form();
        while (f.SimpleStringGrid1.ColCount > 1) f.N6Click();
        // The real table: 84,519,637 primes below 1,700,000,000, one to a row.
        PrimeTable& table = f.primeTable();
        const std::uint32_t to = 1700000000;
        table.start(2, to);
        PrimeSieve sieve(2, to);
        while (sieve.nextSegment()) table.append(sieve);
        table.columns = 1;
        table.rows = static_cast<int>(table.size()) + 1;
        f.SimpleStringGrid1.RowCount = table.rows;
        show(4);
        LongTableView* v = view("SimpleStringGrid1");
        QCOMPARE(v->rowCount(), static_cast<std::int64_t>(table.size()) + 1);
        QVERIFY(v->rowCount() > 80000000);
        QCOMPARE(drawnRow(v, 0), QStringList{QStringLiteral("2")});
        QCOMPARE(drawnRow(v, 3), QStringList{QStringLiteral("7")});
        auto prime = [&table](std::int64_t r) {
            return QStringList{static_cast<std::uint64_t>(r) < table.size() ? QString::number(table.at(static_cast<std::uint64_t>(r))) : QString()};
        };
        QScrollBar* bar = v->verticalScrollBar();
        bar->setSliderPosition(bar->maximum() / 2);
        expectDrawnRows(v, prime);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        // The last prime below the bound, then the empty row being filled.
        std::int32_t lastPrime = static_cast<std::int32_t>(to);
        while (!IsPrimeNumber(lastPrime)) --lastPrime;
        QCOMPARE(drawnRow(v, v->rowCount() - 2), QStringList{QString::number(lastPrime)});
        QCOMPARE(drawnRow(v, v->rowCount() - 1), QStringList{QString()});
        for (const auto& p : v->lastPainted()) {
            if (p.row + 1 >= v->rowCount()) continue;
            bool ok = false;
            QVERIFY(IsPrimeNumber(static_cast<std::int32_t>(p.text.toLongLong(&ok))));
            QVERIFY(ok);
        }
        f.SimpleBitBtn2Click();
        window->sync();
        QCOMPARE(v->rowCount(), 5);
    }

    void cleanup() {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected box: " + watchdog->unexpected.join(" | ")));
    }

    void cleanupTestCase() { window.reset(); }
};

QTEST_MAIN(LongTablesTest)
#include "LongTablesTest.moc"
