// The program's windows as the main window makes them from one list: the
// program's order, the caption as the window title, and Esc and the close box
// of every dialog as its core form says.

#include <QTemporaryDir>
#include <QtTest>

#include "OpenWindow.h"

using namespace qv;

// Opens one main window for the whole run and drives its dialogs from both sides, through the core
// forms and through the widgets. The tests share that window, so they leave the dialogs closed and
// the captions as they found them. dialogs() pairs a dialog's widget with its form, show() opens
// it through the form, and the checks compare what the widget does with what the form then holds.
class WindowRegistryTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    AppState app;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<test::ModalWatchdog> watchdog;

    struct Dialog {
        const char* name;
        QDialog* window;
        TModalForm* form;
        // True where Esc must leave ModalResult at Cancel, false where it must leave None.
        bool hasCancel;
    };
    // WaitForm is made with the others but is not listed here, so the title and Esc checks do not
    // cover it.
    std::vector<Dialog> dialogs() {
        MainWindow& w = *window;
        return {{"OptionsForm", &w.optionsWindow(), &w.optionsForm(), true},
                {"AboutForm", &w.aboutWindow(), &w.aboutWindow().form(), false},
                {"HelpGraphForm", &w.helpGraphWindow(), &w.helpGraphForm(), false},
                {"GraphOptionsForm", &w.graphOptionsWindow(), &w.graphOptionsForm(), true},
                {"MoreGraphForm", &w.moreGraphWindow(), &w.moreGraphForm(), false}};
    }
    // ShowModal returns while the dialog is still up, which lets the test send keys to it
    // afterwards.
    void show(const Dialog& d) {
        window->runHandler([&d] { d.form->ShowModal(); });
        QVERIFY(d.window->isVisible());
    }

private slots:
    void initTestCase() {
        // Made first, so that it already stands while the main window and its dialogs are created.
        watchdog = std::make_unique<test::ModalWatchdog>();
        window = test::openMainWindow(home, app);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void windowsAreMadeInTheProgramsOrderOnce() {
        QStringList names;
        for (const auto& w : window->windows()) names << w->widget()->objectName();
        // The parentheses around the list keep its commas from splitting the macro's arguments.
        QCOMPARE(names, (QStringList{"OptionsForm", "AboutForm", "HelpGraphForm", "GraphOptionsForm", "WaitForm",
                                     "MoreGraphForm"}));
        QCOMPARE(window->windows().size(), programWindows().size());
        // Each core form was told to the main form by its creation.
        QCOMPARE(window->form().OptionsForm, &window->optionsForm());
        QCOMPARE(window->form().AboutForm, &window->aboutWindow().form());
        QCOMPARE(window->form().WaitForm, &window->waitForm());
        QVERIFY(window->form().GraphBitBtn2.Enabled && window->form().GraphBitBtn3.Enabled &&
                window->form().GraphBitBtn4.Enabled);
    }

    void everyTitleFollowsItsFormsCaption() {
        for (const Dialog& d : dialogs()) {
            // Later tests use the same window, so the caption is put back and the second sync
            // restores the title.
            const std::string kept = d.form->Caption;
            d.form->Caption = std::string("probe ") + d.name;
            window->sync();
            QCOMPARE(d.window->windowTitle(), QString::fromStdString(d.form->Caption));
            d.form->Caption = kept;
            window->sync();
        }
    }

    void escCancelsWhereThereIsCancelAndTheCloseBoxNeverApplies() {
        for (const Dialog& d : dialogs()) {
            show(d);
            QTest::keyClick(d.window, Qt::Key_Escape);
            QVERIFY2(!d.window->isVisible(), d.name);
            QCOMPARE(d.form->Visible, false);
            QCOMPARE(d.form->ModalResult, d.hasCancel ? TModalForm::Result::Cancel : TModalForm::Result::None);

            // For OptionsForm the Esc round left Cancel, so None after this round also shows that
            // the old result does not linger.
            show(d);
            d.window->close();
            QVERIFY2(!d.window->isVisible(), d.name);
            QCOMPARE(d.form->Visible, false);
            QCOMPARE(d.form->ModalResult, TModalForm::Result::None);
        }
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable(watchdog->unexpected.join("; ")));
    }

    // Takes the window down while the watchdog still stands; member destruction alone would end
    // the watchdog first.
    void cleanupTestCase() { window.reset(); }
};

QTEST_MAIN(WindowRegistryTest)
#include "WindowRegistryTest.moc"
