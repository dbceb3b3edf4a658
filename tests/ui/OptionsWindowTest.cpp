// The options dialog on the offscreen platform: opened from the menu, modal
// and on top, OK, Esc and the close box, the priority bar, Options > save, and
// a language switch that re-captions every open window at once.

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTreeView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolTip>
#include <QtTest>

#include "OpenWindow.h"
#include "base/TextFile.h"

using namespace qv;

// Drives one main window through its options dialog: widgets are found by object name and clicked,
// and results are read back from the widgets, the form objects, app.Settings and the store. Qt
// Test runs the private slots in declaration order on that same window, so settings and language
// carry over from one slot to the next. Each slot that opens the dialog therefore closes it again
// at its end. The language switch leaves Russian active, and the slot after it starts from there
// and goes back to English.
class OptionsWindowTest : public test::WindowTest {
    Q_OBJECT

    OptionsWindow& dialog() { return window->optionsWindow(); }
    // Visibility is checked as soon as trigger() returns, so the menu action has to show the
    // dialog without a nested event loop; a blocking exec() would hold the test here. A failed
    // QVERIFY leaves only this helper: the failure is recorded and the calling slot runs on.
    void openDialog() {
        child<QAction>(window.get(), "MOptions3")->trigger();
        QVERIFY(dialog().isVisible());
    }
    QString qs(const std::string& s) { return QString::fromStdString(s); }

private slots:
    // When this fails, Qt Test runs none of the test slots, so they can rely on the window being
    // there.
    void initTestCase() {
        QVERIFY(open(true));
    }

    void opensModalOnTopAtItsDesignSize() {
        QVERIFY(child<QAction>(window.get(), "MOptions3")->isEnabled());
        QCOMPARE(child<QAction>(window.get(), "MOptions3")->shortcut(), QKeySequence(Qt::Key_F10));
        QVERIFY(!dialog().isVisible());
        openDialog();
        QVERIFY(dialog().isModal());
        QVERIFY(dialog().windowFlags() & Qt::WindowStaysOnTopHint);
        // The design size is a lower bound: a larger dialog passes, a smaller one does not.
        QVERIFY(dialog().width() >= TOptionsForm::ClientWidth);
        QVERIFY(dialog().height() >= TOptionsForm::ClientHeight);
        QCOMPARE(dialog().windowTitle(), QStringLiteral("Options"));
        QCOMPARE(child<QTabWidget>(&dialog(), "OptionPages")->count(), 4);
        // Passing the name as the QVERIFY2 message makes a failure say which widget is missing.
        for (const char* name : {"GeneralCheckBox1", "GraphShowOnBuild", "GeneralCheckBox2", "GeneralOptLabel1",
                                 "GeneralEdit1", "UpDown1", "SaveAllRadioButton", "SaveByUserRadioButton",
                                 "SaveNothingRadioButton", "PositionCheckBox", "ComponentsCheckBox", "SizeCheckBox",
                                 "NumbersCheckBox", "PriorityTrackBar", "Priority0Label", "Priority5Label",
                                 "PriorityMemo", "PriorityRefusedLabel", "ThreadsLabel", "ThreadsEdit",
                                 "ThreadsUpDown", "LanguageListBox", "ActiveBitBtn",
                                 "LanguageStaticText", "OKBitBtn", "CancelBitBtn", "ApplyBitBtn"})
            QVERIFY2(dialog().findChild<QWidget*>(QString::fromLatin1(name)), name);
        QVERIFY(child<QPushButton>(&dialog(), "OKBitBtn")->isDefault());
        QTest::mouseClick(child<QPushButton>(&dialog(), "OKBitBtn"), Qt::LeftButton);
        QVERIFY(!dialog().isVisible());
    }

    // Traced with the box checked at first: the click unchecks it and Esc checks it again. In the
    // second round the click unchecks it, and after close() it stays unchecked while the ShowHint
    // setting is still true.
    void escapeCancelsAndTheCloseBoxKeepsTheEdits() {
        openDialog();
        auto* hints = child<QCheckBox>(&dialog(), "GeneralCheckBox1");
        const bool before = hints->isChecked();
        hints->click();
        QTest::keyClick(&dialog(), Qt::Key_Escape);
        QVERIFY(!dialog().isVisible());
        QCOMPARE(hints->isChecked(), before);

        openDialog();
        hints->click();
        dialog().close();
        QVERIFY(!dialog().isVisible());
        QCOMPARE(hints->isChecked(), !before);  // neither applied nor restored
        QCOMPARE(app.Settings.boolean(Setting::ShowHint), before);
        // The close box left an edit behind, so a further click takes it back, and Esc hides the
        // dialog for the next slot.
        openDialog();
        hints->click();
        QTest::keyClick(&dialog(), Qt::Key_Escape);
    }

    void theBarLoadsItsLevelsDescription() {
        openDialog();
        auto* bar = child<QSlider>(&dialog(), "PriorityTrackBar");
        QCOMPARE(bar->orientation(), Qt::Vertical);
        // triggerAction() emits actionTriggered as a user's move does, which a plain setValue()
        // would not.
        bar->triggerAction(QAbstractSlider::SliderToMinimum);  // as the user drags it to the top
        QCOMPARE(window->optionsForm().PriorityTrackBar.Position, 0);
        // Level 0 is described by priority0_en.txt in the test's home folder. The memo has to
        // begin with that file's first line, so the expected text is not repeated here.
        const auto lines = readTextLines(home.path().toStdString() + "/Data/priority0_en.txt");
        QVERIFY(lines && !lines->empty());
        QVERIFY(child<QTextEdit>(&dialog(), "PriorityMemo")->toPlainText().startsWith(qs(lines->front())));
        QTest::keyClick(&dialog(), Qt::Key_Escape);
        // Esc has to undo the move in the form object and in the slider alike: both went to 0 and
        // both are back at 2.
        QCOMPARE(window->optionsForm().PriorityTrackBar.Position, 2);
        QCOMPARE(bar->value(), 2);
    }

    // With hints off (OK in the dialog) no tool tip of the main window shows.
    void hintsFollowTheDialog() {
        auto* label = child<QWidget>(window.get(), "GraphLabel3");
        // The hint is set on the form object, so sync() comes before the widget is asked for its
        // tip.
        window->form().GraphLabel3.Hint = "the step of x";
        window->sync();
        // Sends the tool tip event straight to the label, so no hovering or delay is involved, and
        // sendEvent() has handled it when it returns. A tip from an earlier call would count as
        // visible too, so it is told to hide first.
        auto tip = [&] {
            QToolTip::hideText();
            QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(label, &e);
            return QToolTip::isVisible();
        };
        // Shows that the tip appears while hints are on; without this, its absence later would
        // prove nothing.
        QVERIFY(tip());
        openDialog();
        child<QCheckBox>(&dialog(), "GeneralCheckBox1")->setChecked(false);
        QTest::mouseClick(child<QPushButton>(&dialog(), "OKBitBtn"), Qt::LeftButton);
        QVERIFY(!window->form().ShowHint);
        QVERIFY(!tip());
        // Turning hints on again checks the way back and leaves them on for the slots that follow.
        openDialog();
        child<QCheckBox>(&dialog(), "GeneralCheckBox1")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dialog(), "OKBitBtn"), Qt::LeftButton);
        QVERIFY(tip());
        QToolTip::hideText();
    }

    void saveWritesTheStoreAtOnce() {
        // The count is compared with its earlier value because the store is shared by the slots;
        // one menu action must add exactly one save.
        const int before = store.saves;
        child<QAction>(window.get(), "MOptions2")->trigger();
        QCOMPARE(store.saves, before + 1);
        QVERIFY(store.value("MainForm", "ActivePage").has_value());
    }

    // Switching the language re-captions the main window, the dialog itself and
    // the wait window at once, before any further event is processed.
    void languageSwitchRecaptionsEveryWindowAtOnce() {
        // These pointers are taken before the switch and read after it, so the existing widgets
        // must get new texts; replacing them would not do.
        auto* optionsMenu = child<QMenu>(window.get(), "MOptions");
        auto* pages = child<QTabWidget>(window.get(), "MainPages");
        auto* stop = child<QPushButton>(&window->waitWindow(), "WaitBitBtn1");
        // A doubled ampersand is how a tab text holds a literal one: the tab shows "LCM & GCD".
        QCOMPARE(pages->tabText(6), QStringLiteral("LCM && GCD"));
        QCOMPARE(stop->text(), QStringLiteral("Stop!"));
        const QString englishMenu = optionsMenu->title();

        openDialog();
        QCOMPARE(child<QPushButton>(&dialog(), "CancelBitBtn")->text(), QStringLiteral("Cancel"));
        auto* list = child<QListWidget>(&dialog(), "LanguageListBox");
        const auto russian = list->findItems(QStringLiteral("Русский"), Qt::MatchExactly);
        QCOMPARE(russian.size(), 1);
        list->setCurrentItem(russian.front());
        QTest::mouseClick(child<QPushButton>(&dialog(), "ActiveBitBtn"), Qt::LeftButton);

        const Language& L = app.Lang;
        QCOMPARE(optionsMenu->title(), qs(L.Caption("MOptions")));
        // Equality with the language table alone would also pass if the table still gave English,
        // so the old title must be gone as well.
        QVERIFY(optionsMenu->title() != englishMenu);
        QCOMPARE(pages->tabText(6), qs(L.Caption("MnPage")));
        QCOMPARE(child<QAction>(window.get(), "MOptions3")->text(), qs(L.Caption("MOptions3")));
        QCOMPARE(dialog().windowTitle(), QStringLiteral("Параметры"));
        QCOMPARE(child<QPushButton>(&dialog(), "CancelBitBtn")->text(), qs(L.Caption("CancelBitBtn")));
        QVERIFY(child<QLabel>(&dialog(), "LanguageStaticText")->text().endsWith(QStringLiteral("Русский")));
        QCOMPARE(stop->text(), qs(L.Text("StopButton")));
        QVERIFY(stop->text() != QStringLiteral("Stop!"));
        QVERIFY(dialog().isVisible());  // Active leaves the dialog open

        QTest::mouseClick(child<QPushButton>(&dialog(), "OKBitBtn"), Qt::LeftButton);
        QCOMPARE(app.Settings.text(Setting::LanguagePath), std::string("DATA\\russian.lng"));
        // Qt's locale is the language's: its dialogs write Russian dates and file types.
        QCOMPARE(QLocale().name(), QStringLiteral("ru_RU"));
        QCOMPARE(QLocale().monthName(1), QLocale(QLocale::Russian).monthName(1));
    }

    // Qt's own words (a file dialog's buttons and column titles) follow the
    // language too, and come back English after a switch back.
    void qtsOwnWordsFollowTheLanguage() {
        // Without this file Qt has no Russian words to show, and the checks below would fail
        // whatever the program does.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
            QSKIP("Qt's Russian translation is not installed");
        // Builds a new file dialog on each call, so its texts are made under the language active
        // at that moment. Only Qt's own dialog has these child widgets, hence DontUseNativeDialog.
        // If one is missing the list is empty, and the size checks stop the slot before it is
        // indexed.
        const auto innerWords = [] {
            QFileDialog d(nullptr, QString(), QDir::tempPath());
            d.setOption(QFileDialog::DontUseNativeDialog);
            auto* box = d.findChild<QDialogButtonBox*>("buttonBox");
            auto* tree = d.findChild<QTreeView*>("treeView");
            if (!box || !tree || !box->button(QDialogButtonBox::Cancel)) return QStringList();
            return QStringList{box->button(QDialogButtonBox::Cancel)->text(),
                               tree->model()->headerData(0, Qt::Horizontal).toString()};
        };
        // The precondition left by the previous slot; run alone, this slot stops here.
        QCOMPARE(app.Settings.text(Setting::LanguagePath), std::string("DATA\\russian.lng"));
        const QStringList russian = innerWords();
        QCOMPARE(russian.size(), 2);
        // The button text may carry a mnemonic ampersand, so both spellings count as English.
        QVERIFY2(russian[0] != "Cancel" && russian[0] != "&Cancel", qPrintable(russian[0]));
        QVERIFY2(russian[1] != "Name", qPrintable(russian[1]));

        openDialog();
        auto* list = child<QListWidget>(&dialog(), "LanguageListBox");
        const auto english = list->findItems(QStringLiteral("English"), Qt::MatchExactly);
        QCOMPARE(english.size(), 1);
        list->setCurrentItem(english.front());
        QTest::mouseClick(child<QPushButton>(&dialog(), "ActiveBitBtn"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&dialog(), "OKBitBtn"), Qt::LeftButton);
        const QStringList back = innerWords();
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(back.size(), 2);
        QVERIFY2(back[0] == "Cancel" || back[0] == "&Cancel", qPrintable(back[0]));
        QCOMPARE(back[1], QStringLiteral("Name"));
    }

    // Runs after each test slot, so a message box nobody expected fails the slot during which it
    // appeared, with its text in the report.
    void cleanup() {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected box: " + watchdog->unexpected.join(" | ")));
    }

    // Destroys the window here, while the app state and the store it works with still exist,
    // instead of leaving it to the order in which members are destroyed.
    void cleanupTestCase() { window.reset(); }
};

// Supplies main() with the QApplication that widgets need. The .moc include below is required
// because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(OptionsWindowTest)
#include "OptionsWindowTest.moc"
