// The main window on the offscreen platform: pages, key filters as typed, the
// hover text of result panels, the layout rules and the report of failures.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "OpenWindow.h"

using namespace qv;

class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    AppState app;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<test::ModalWatchdog> watchdog;

    template <class T> T* child(const char* name) {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no widget %s", name);
        return w;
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

private slots:
    void initTestCase() {
        watchdog = std::make_unique<test::ModalWatchdog>();
        window = test::openMainWindow(home, app);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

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

    void typingFollowsTheFilters() {
        child<QTabWidget>("MainPages")->setCurrentIndex(2);
        auto* number = child<QLineEdit>("SysEdit1");
        number->clear();
        window->form().SysEdit1.Text.clear();
        QTest::keyClicks(number, "ff-1");
        QCOMPARE(number->text(), QStringLiteral("FF1"));
        QCOMPARE(window->form().SysEdit1.Text, std::string("FF1"));
        auto* base = child<QLineEdit>("SysEdit2");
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
            QTest::keyClicks(box, "2X+X");
            QCOMPARE(box->currentText(), QStringLiteral("2x+x"));
            QTest::keyClicks(box->lineEdit(), "*X");
            QCOMPARE(box->currentText(), QStringLiteral("2x+x*x"));
        }
        QCOMPARE(window->form().GraphEdit1.Text, std::string("2x+x*x"));
    }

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
        QTRY_COMPARE(panel->toolTip(), panel->text());
        QCOMPARE(window->form().StatusBar1.Panels[1], panel->text().toStdString());
    }

    void operatorButtonsSpanTheirRow() {
        child<QTabWidget>("MainPages")->setCurrentIndex(2);
        window->resize(700, 500);
        QTest::qWait(50);
        auto* box = child<QWidget>("SysGroupBox2");
        auto left = [box](QWidget* w) { return w->mapTo(box, QPoint(0, 0)).x(); };
        auto* p2 = child<QWidget>("SysPanel2");
        auto* u5 = child<QWidget>("SysUpDown5");
        auto* b1 = child<QPushButton>("SysBitBtn1");
        auto* b2 = child<QPushButton>("SysBitBtn2");
        auto* b3 = child<QPushButton>("SysBitBtn3");
        const int L = left(p2), R = left(u5) + u5->width();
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
        QCOMPARE(child<QLabel>("MnPanel1")->text(), QStringLiteral("1"));
    }

    void cleanup() {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected box: " + watchdog->unexpected.join(" | ")));
    }

    void cleanupTestCase() { window.reset(); }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
