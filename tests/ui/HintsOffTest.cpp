// "Show hints" off silences the hints of every window: hovering any widget of
// the main window and of each other window brings up no hint, the result
// panels and the more-graphs dialog included. The tool tips that show the whole
// of a cut text are not hints and still show.

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include "Binder.h"
#include "HintSwitch.h"
#include "OpenWindow.h"

using namespace qv;

class HintsOffTest : public test::WindowTest {
    Q_OBJECT

    // Every widget of every window of the program, each window shown.
    QList<QWidget*> everyWidget() {
        QList<QWidget*> all{window.get()};
        all += window->findChildren<QWidget*>();
        for (const auto& w : window->windows()) {
            all << w->widget();
            all += w->widget()->findChildren<QWidget*>();
        }
        return all;
    }
    // Hovers w as the desktop does (the tool tip event, and a mouse move for
    // the widgets that show theirs while the pointer moves); true when a tool tip shows.
    static bool hover(QWidget* w) {
        QToolTip::hideText();
        const QPoint at = w->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &help);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        return QToolTip::isVisible() && !QToolTip::text().isEmpty();
    }
    // The widgets that show a tool tip when hovered now, by object name and class.
    QStringList tipsShown() {
        QStringList shown;
        for (QWidget* w : everyWidget())
            if (hover(w) && !showsTipWithoutHints(w))
                shown << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        QToolTip::hideText();
        return shown;
    }
    void showEveryWindow() {
        for (const auto& w : window->windows()) w->widget()->show();
        for (const auto& w : window->windows()) QVERIFY(QTest::qWaitForWindowExposed(w->widget()));
    }

private slots:
    void initTestCase() { QVERIFY(open(false)); }

    void withHintsOnTheyShowInSeveralWindows() {
        showEveryWindow();
        window->runHandler([this] { window->form().ShowHint = true; });
        const QStringList shown = tipsShown();
        // A result panel's hint and the more-graphs dialog's are among them.
        QVERIFY2(shown.size() > 5, qPrintable(shown.join(", ")));
        QVERIFY2(shown.contains("MGStaticText1"), qPrintable(shown.join(", ")));
    }

    void withHintsOffNoneShowsAnywhere() {
        showEveryWindow();
        window->runHandler([this] { window->form().ShowHint = false; });
        const QStringList shown = tipsShown();
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(", ")));
    }

    void theWholeTextOfACutPanelStillShows() {
        window->runHandler([this] { window->form().ShowHint = false; });
        auto* panel = window->findChild<ResultPanel*>();
        QVERIFY(panel);
        panel->window()->show();
        panel->show();
        const QString kept = panel->text();
        const QString cut(400, QLatin1Char('7'));
        panel->setText(cut);
        QVERIFY(panel->elided());
        QVERIFY(showsTipWithoutHints(panel));
        QToolTip::hideText();
        const QPoint at = panel->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &help);
        QCOMPARE(QToolTip::text().remove(QLatin1Char('\n')), cut);  // broken into lines that fit the screen
        panel->setText(kept);
        QToolTip::hideText();
    }

    // A result or a cell too long even for a tip broken into lines is told by
    // its ends, its size and that Copy gives it whole.
    void aTextTooLongForATipIsToldInShort() {
        auto* panel = window->findChild<ResultPanel*>("MnPanel1");
        QVERIFY(panel);
        panel->window()->show();
        const QString kept = panel->text();
        QString lcm;
        for (int i = 0; i < 20000; ++i) lcm += QChar(u'0' + (i * 7 + i / 13) % 10);
        lcm[0] = QLatin1Char('9');
        panel->setText(lcm);
        QToolTip::hideText();
        const QPoint at = panel->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &help);
        const QStringList parts = QToolTip::text().split(QStringLiteral("\u2026"));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(QString(parts[0]).remove(QLatin1Char('\n')), lcm.left(200));
        QVERIFY2(parts[1].endsWith(QStringLiteral("\n20000 digits\nCopy gives the whole text")), qPrintable(parts[1].right(80)));
        QVERIFY(QString(parts[1]).remove(QLatin1Char('\n')).startsWith(lcm.right(200)));
        panel->setText(kept);
        QToolTip::hideText();

        // The general page's cell of the first 10000 divisors of a number.
        window->runHandler([this] {
            window->form().GeneralEdit1.Text = "18401055938125660800";
            window->form().GeneralBitBtn1Click();
        });
        auto* grid = window->findChild<QTableView*>("GeneralStringGrid1");
        QVERIFY(grid);
        const QString tip = grid->model()->data(grid->model()->index(2, 1), Qt::ToolTipRole).toString();
        QVERIFY2(tip.size() < 1000, qPrintable(QString::number(tip.size())));
        QVERIFY2(tip.endsWith(QStringLiteral("\n10000 divisors\nCopy gives the whole text")), qPrintable(tip.right(80)));
        // A short cell is its own tip.
        QCOMPARE(grid->model()->data(grid->model()->index(3, 1), Qt::ToolTipRole).toString(), QStringLiteral("184320"));
    }

    void cleanupTestCase() {
        for (const auto& w : window->windows()) w->widget()->hide();
        window.reset();
    }
};

QTEST_MAIN(HintsOffTest)
#include "HintsOffTest.moc"
